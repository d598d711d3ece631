#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/playfile/line_rules.h"
#include "core/tables/tables.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

#include <QFileInfo>

using pagerec::PageRecord;

namespace
{

// The page a text in the page box names: a whole number from 1 to 9999, blanks around it
// allowed. Fractions are refused like any other text that is no page number.
std::optional<int> wholePage(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return std::nullopt;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int page = t.toInt();
    if (page < pagerec::kFirstPage || page > pagerec::kLastPage)
        return std::nullopt;
    return page;
}

std::optional<int> pageOf(double page)
{
    const double r = lang::roundHalfEven(page);
    if (!(r >= pagerec::kFirstPage && r <= pagerec::kLastPage))
        return std::nullopt;
    return int(r);
}

} // namespace

int Form1::recordPage() const
{
    return pageOf(pageState.curpage).value_or(1);
}

bool Form1::writePageRecord()
{
    const std::optional<int> page = pageOf(pageState.curpage);
    return page && desk.writeRecord(*page);
}

// The one place a record is shown in the page controls. Each control's handler writes the
// record back as it takes its field.
void Form1::showRecord(const PageRecord &record, desk::RecordControls controls)
{
    Combo1.setListIndex(record.modeIndex());
    Combo2.setListIndex(record.speedIndex());
    switch (controls) {
    case desk::RecordControls::Lists:
        return;
    case desk::RecordControls::ListsAndBands:
        COLOR3.setText(record.bands());
        return;
    case desk::RecordControls::All:
        xqd.setText(record.xorg());
        yqd.setText(record.yorg());
        xxx.setText(record.xgap());
        yyy.setText(record.ygap());
        COLOR3.setText(record.bands());
        return;
    }
}

void Form1::showPictureName(const QString &name)
{
    LabBMP.setCaption(name);
}

void Form1::moveScrollBar(int page)
{
    VScroll2.setValue(page);
}

// Opens the page-settings file of the current text and shows the current page. A page number
// that names no page is taken as page 1. When the file cannot be opened or its record read,
// the text is loaded all the same, so that no later save writes another text over it.
bool Form1::READPLAY()
{
    desk.setFile.close();
    desk.setFile.openForStem(PPATH, session.textname);
    if (!pageOf(pageState.curpage)) {
        cy.setText(QStringLiteral("1"));
        pageState.curpage = 1;
    }
    desk::LoadSteps steps;
    // A picture that cannot be loaded leaves the one the preview had.
    steps.clearPicture = false;
    steps.missing = desk::MissingRecord::Stop;
    const std::optional<PageRecord> record = desk.load(recordPage(), PPATH, *this, steps);
    loadTextOfStem();
    if (!record) {
        // With no record in the controls, no page control may write to the file.
        desk.setFile.close();
        return false;
    }
    DRAWCURRENTPAGE();
    return true;
}

// Loads the stem's text file into the editor. A stem that is no plain name of the program
// folder names no file.
bool Form1::loadTextOfStem()
{
    m_textRefusal.clear();
    const auto path = playfile::stemFilePath(PPATH, session.textname, QStringLiteral(".RTF"));
    if (!path || !QFileInfo::exists(*path))
        return false;
    const richtext::LoadResult loaded = Rich1.doc().loadFile(*path);
    if (!loaded.ok) {
        m_textRefusal = loaded.error;
        setStatus(texts::textNotLoaded + m_textRefusal);
        return false;
    }
    return true;
}

void Form1::setStatusAfterLoad(const QString &text)
{
    setStatus(m_textRefusal.isEmpty()
            ? text
            : text + QStringLiteral("  ") + texts::textNotLoaded + m_textRefusal);
}

// The page loader: makes the scroll bar's page current. A record that cannot be read is not
// shown, so the page controls cannot write another page's settings into this page.
void Form1::VScroll2_Change()
{
    pageState.prevpage = pageState.curpage;
    const int page = VScroll2.value();
    cy.setText(QString::number(page));
    pageState.curpage = page;
    desk::LoadSteps steps;
    steps.missing = desk::MissingRecord::NoPicture;
    desk.load(page, PPATH, *this, steps);
    pageState.look_flag = 255;
    DRAWMOVEDPAGE();
}

// Every keystroke moves the page: typing "12" goes to page 1 and then to page 12. A text that
// is no page number becomes page 1, so the box never stays empty.
void Form1::cy_Change()
{
    const QString text = cy.text();
    session.page = text;
    if (text == QLatin1String("0")) {
        cy.setText(QStringLiteral("1"));
        return;
    }
    pageState.curpage = lang::val(text);
    if (const std::optional<int> page = wholePage(text)) {
        VScroll2.setValue(*page);
        return;
    }
    cy.setText(QStringLiteral("1"));
    pageState.curpage = 1;
    VScroll2.setValue(1);
}

void Form1::Combo1_LostFocus()
{
    const int index = Combo1.listIndex();
    if (index < 0)
        return;
    pageState.curpage = lang::val(cy.text());
    desk.pagerec.setModeIndex(index);
    writePageRecord();
}

void Form1::Combo2_LostFocus()
{
    const int index = Combo2.listIndex();
    if (index < 0)
        return;
    pageState.curpage = lang::val(cy.text());
    desk.pagerec.setSpeedIndex(index);
    writePageRecord();
}

// An emptied box writes nothing: the stored value stays (a blank is no empty box).
void Form1::pageBoxChanged(const forms::TextBox &box, pagerec::Field field)
{
    if (box.text().isEmpty())
        return;
    desk.pagerec.setText(field, box.text());
    writePageRecord();
}

void Form1::XQD_Change()
{
    pageBoxChanged(xqd, pagerec::kXorg);
}

void Form1::yqd_Change()
{
    pageBoxChanged(yqd, pagerec::kYorg);
}

void Form1::xxx_Change()
{
    pageBoxChanged(xxx, pagerec::kXgap);
}

void Form1::yyy_Change()
{
    pageBoxChanged(yyy, pagerec::kYgap);
}

void Form1::COLOR3_Change()
{
    if (lang::trim(COLOR3.text()).isEmpty()) {
        COLOR3.setText(QStringLiteral("00"));
        return;
    }
    desk.pagerec.setBands(COLOR3.text());
    writePageRecord();
    RGYCOLOR();
}

void Form1::PH_Change()
{
    session.link.PH = PH.text();
    session.link.COD = lang::val(session.link.PH);
}

void Form1::MULTIMODES()
{
    Combo1.clear();
    for (const QString &t : tables::modeListA())
        Combo1.addItem(t);
}

void Form1::LINEMODES()
{
    Combo1.clear();
    for (const QString &t : tables::modeListB())
        Combo1.addItem(t);
}

// A board-type change keeps the page's display-mode index, which then names the entry at that
// place of the other list.
void Form1::Combo3_LostFocus()
{
    const int board = Combo3.listIndex();
    if (board < 0) {
        Combo3.setListIndex(1);
        return;
    }
    pageState.modeidx = Combo1.listIndex();
    const auto list = tables::modeListForBoardType(board);
    if (!list)
        return;
    if (*list == tables::ModeList::A)
        MULTIMODES();
    else
        LINEMODES();
    Combo1.setListIndex(pageState.modeidx);
}

// READPLAY's last step: automatic layout draws the page from the stem's page-start file (from
// the start of the text when there is none); manual layout finds the page the scroll bar shows
// from the start of the text and draws it.
void Form1::DRAWCURRENTPAGE()
{
    desk.drawFromStart(recordPage(), VScroll2.value(), PPATH, session.textname, pageParams());
    Picture1.refresh();
}

// The page loader's last step: automatic layout draws the page from the page-start table;
// manual layout steps one page from where the drawing stands when prevpage and curpage differ,
// and draws nothing when they are equal.
void Form1::DRAWMOVEDPAGE()
{
    const layout::LoadedPageDrawing drawn
        = desk.drawAfterMove(int(lang::roundHalfEven(pageState.prevpage)),
            int(lang::roundHalfEven(pageState.curpage)), pageParams());
    if (drawn.curpageToFirst)
        pageState.curpage = 1;
    Picture1.refresh();
}

// Recolours the drawn page with the current page's red/yellow/green bands.
void Form1::RGYCOLOR()
{
    desk.applyBands(bands());
    Picture1.refresh();
}

void Form1::Combo1_Change()
{
    Combo1_LostFocus();
}

void Form1::Combo1_Click()
{
    Combo1_LostFocus();
}

void Form1::Combo2_Change()
{
    Combo2_LostFocus();
}

void Form1::Combo2_Click()
{
    Combo2_LostFocus();
}

void Form1::Combo3_Change()
{
    Combo3_LostFocus();
}

void Form1::Label4_Click()
{
    RGYCOLOR();
}
