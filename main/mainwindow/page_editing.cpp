#include "core/files/programfolder.h"
#include "core/layout/page_picture.h"
#include "forms/dialogs.h"
#include "forms/pointer.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

using pagerec::PageRecord;

// The page editing commands work on page records only; the text of the pages stays in the
// editor. Each refuses while the page walk is busy, which would write the walk's page under
// another page's number.

void Form1::COPYNEXT_Click()
{
    if (walkBusy())
        return;
    forms::showHourglass();
    pageFromScrollBar();
    const int page = VScroll2.value();
    if (const auto record = desk.readRecord(page)) {
        desk.pagerec = *record;
        showRecord(*record, desk::RecordControls::All);
        desk.setFile.copyToFollowing(page, desk.pagerec);
    }
    forms::showNormalPointer();
    setStatus(texts::copiedToFollowing);
}

void Form1::DRTP_Click()
{
    if (walkBusy())
        return;
    forms::FileDialogRequest request;
    request.title = texts::pictureTitle;
    request.filter = texts::pictureFilter;
    request.filterIndex = 1;
    request.fileName = PPATH + texts::picturePreset;
    const std::optional<QString> chosen = forms::dialogs().openFile(request);
    if (!chosen)
        return;
    const layout::ChosenPicture picture = layout::choosePicture(PPATH, *chosen);
    if (picture.choice == layout::ChosenPicture::Choice::Cancelled)
        return;
    // The page loader finds a page's picture in the program folder only.
    if (picture.choice == layout::ChosenPicture::Choice::Refused) {
        forms::msgBox(texts::mustBeInFolder);
        return;
    }
    Picture1.canvas().loadPicture(*chosen);
    Picture1.refresh();
    pageFromScrollBar();
    desk.tmpname = picture.fileName;
    LabBMP.setCaption(desk.tmpname);
    desk.pagerec.setBmpName(picture.bmpName);
    desk.writeRecord(VScroll2.value());
}

// Without CLR.BMP the preview stays without picture; the page still gets the blank picture's
// name, which the page loader finds once the file is there.
void Form1::QKTP_Click()
{
    if (walkBusy())
        return;
    Picture1.canvas().cls();
    if (const auto blank = files::findFileNoCase(PPATH, texts::blankPicture))
        Picture1.canvas().loadPicture(*blank);
    else
        Picture1.canvas().clearPicture();
    Picture1.refresh();
    LabBMP.setCaption(texts::blankPicture);
    desk.pagerec.setBmpName(QStringLiteral("CLR"));
    desk.writeRecord(VScroll2.value());
    setStatus(texts::blankPictureSize);
}

// Every record from the current page to the file's last one moves one place up; the new page
// after the current one starts as its copy.
void Form1::MNUCRM_Click()
{
    if (walkBusy() || !desk.setFile.isOpen())
        return;
    forms::showHourglass();
    pageFromScrollBar();
    const int page = VScroll2.value();
    desk.setFile.insertRecord(page);
    if (const auto record = desk.setFile.read(page))
        desk.pagerec = *record;
    forms::showNormalPointer();
}

// Every record after the current page, up to the file's last one, moves one place down.
void Form1::MNUCSM_Click()
{
    if (walkBusy() || !desk.setFile.isOpen())
        return;
    forms::showHourglass();
    pageFromScrollBar();
    desk.setFile.deleteRecord(VScroll2.value());
    pageFromScrollBar();
    if (const auto record = desk.setFile.read(VScroll2.value())) {
        desk.pagerec = *record;
        showRecord(*record, desk::RecordControls::Lists);
    }
    forms::showNormalPointer();
}
