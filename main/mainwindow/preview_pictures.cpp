/*
 * Saves the preview as a bitmap under PPATH, either as it is shown or by way of the three colour
 * thresholds, and ties the file to the current page. Both commands stop while a page walk is busy,
 * ask for a stem and save. Only a successful save reaches savedPictureToRecord, which updates the
 * page record and the window and puts the normal pointer back.
 */
#include "core/drawing/drawing_texts.h"
#include "core/drawing/page_bmp.h"
#include "core/lang/numbers.h"
#include "forms/dialogs.h"
#include "forms/pointer.h"
#include "main/mainwindow/form1.h"

namespace
{

// The stem the operator gives, or nothing after Cancel or a refused stem (the refusal shown).
std::optional<QString> askBmpStem(int page)
{
    const QString stem
        = forms::inputBox(texts::bmpNamePrompt, texts::bmpNameTitle, drawing::defaultBmpStem(page));
    if (stem.isEmpty())
        return std::nullopt;
    if (const std::optional<QString> refusal = drawing::bmpStemRefusal(stem)) {
        forms::msgBox(*refusal);
        return std::nullopt;
    }
    return stem;
}

} // namespace

void Form1::BCTP_Click()
{
    if (walkBusy())
        return;
    const std::optional<QString> stem = askBmpStem(VScroll2.value());
    if (!stem)
        return;
    QString error;
    if (!drawing::saveShownBmp(Picture1.canvas(), PPATH, *stem, &error)) {
        forms::msgBox(error);
        return;
    }
    forms::showHourglass();
    savedPictureToRecord(*stem);
}

void Form1::BCTP1_Click()
{
    if (walkBusy())
        return;
    const std::optional<QString> stem = askBmpStem(VScroll2.value());
    if (!stem)
        return;
    forms::showHourglass();
    const session::Thresholds &t = session.thresholds;
    const drawing::Thresholds thresholds { t.min_r.value(), t.min_g.value(), t.min_b.value() };
    QString error;
    if (!drawing::saveThresholdBmp(
            Picture1.canvas(), PPATH, *stem, thresholds, session.options.swap_flag == 1, &error)) {
        // The hourglass is already up here, so this path must restore the pointer itself before
        // the message waits for an answer.
        forms::showNormalPointer();
        forms::msgBox(error);
        return;
    }
    savedPictureToRecord(*stem);
}

// The preview keeps what it shows; the page loader loads the new picture next time.
void Form1::savedPictureToRecord(const QString &stem)
{
    pageFromScrollBar();
    desk.tmpname = drawing::bmpFileName(stem);
    LabBMP.setCaption(desk.tmpname);
    // The record takes the bare stem, while tmpname holds the file name built from it; set it
    // before writeRecord stores the record.
    desk.pagerec.setBmpName(stem);
    desk.writeRecord(VScroll2.value());
    setStatus(texts::bmpSavedStatus + PPATH + desk.tmpname);
    forms::showNormalPointer();
}
