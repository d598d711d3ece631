#include "core/lang/numbers.h"
#include "core/layout/auto_layout.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "main/mainwindow/send_host.h"
#include "main/texts.h"

#include <QEvent>

using pagerec::PageRecord;

void Form1::pageFromScrollBar()
{
    cy.setText(QString::number(VScroll2.value()));
    pageState.curpage = VScroll2.value();
}

void Form1::saveStartTable()
{
    if (const auto path = layout::pageStartFilePath(PPATH, stemFromCaption()))
        desk.starttab.save(*path);
}

// In manual layout a refresh finds page n from the empty lines of the text, draws it and
// recolours it.
void Form1::drawManualPage(int n)
{
    desk.drawManualPage(n, pageParams());
    Picture1.refresh();
}

// Page n's record read fresh and shown in the two lists and the bands box before a layout.
// Their handlers write the record back and may touch the buffer, so the record read is kept.
std::optional<PageRecord> Form1::recordBeforeLayout(int n)
{
    const std::optional<PageRecord> record = desk.readRecord(n);
    if (record) {
        desk.pagerec = *record;
        showRecord(*record, desk::RecordControls::ListsAndBands);
    }
    return record;
}

// After the layout, the record kept goes back into the controls. Their handlers write the
// record of curpage, which a layout may have moved (the scheduled send sets it to 1): the
// record put back is page n's and goes to page n.
void Form1::putRecordBack(int n, const std::optional<PageRecord> &record)
{
    if (!record)
        return;
    const double kept = pageState.curpage;
    pageState.curpage = n;
    desk.pagerec = *record;
    showRecord(*record, desk::RecordControls::All);
    desk.writeRecord(n);
    pageState.curpage = kept;
}

void Form1::SHOWPAGE()
{
    forms::beep();
    const int n = VScroll2.value();
    if (!automaticLayout()) {
        drawManualPage(n);
        return;
    }
    layout::RichPageText text(Rich1.doc());
    const std::optional<PageRecord> record = recordBeforeLayout(n);
    desk.walk.startpos = desk.starttab.pageStart(n);
    if (show_flag == 0) {
        const layout::LayoutPageResult laid = layout::layoutPage(
            text, Picture1.canvas(), drawParams(), desk.starttab,
            [this](int p) { return desk.readRecord(p); }, recordPage(), n);
        pageState.curpage = laid.page;
        desk.walk.startpos = desk.starttab.pageStart(n);
    }
    putRecordBack(n, record);
    desk.loadPicture(PPATH, *this, true);
    desk.drawAutoPage(pageParams());
    if (show_flag == 0)
        saveStartTable();
    RGYCOLOR();
}

void Form1::REFRESHPAGE()
{
    if (walkBusy())
        return;
    show_flag = 0;
    SHOWPAGE();
}

void Form1::CKDQM_Click()
{
    if (walkBusy())
        return;
    show_flag = 255;
    SHOWPAGE();
}

// F2 lets events run while it lays out, so that Esc can stop it; the scheduled send's refresh
// lets none run and starts from page 1 without a question.
void Form1::REFRESHALL()
{
    forms::beep();
    const int n = VScroll2.value();
    if (!automaticLayout()) {
        drawManualPage(n);
        return;
    }
    layout::RichPageText text(Rich1.doc());
    const std::optional<PageRecord> record = recordBeforeLayout(n);
    const bool interactive = pageState.f2_flag == 255;
    std::optional<QString> answer;
    if (interactive)
        answer = forms::inputBox(texts::refreshAllPrompt(cy.text()), texts::refreshAllTitle,
            lang::cstr(pageState.curpage));
    else
        pageState.curpage = 1;

    layout::LayoutAllHooks hooks;
    hooks.window = m_services.get();
    hooks.pumpEvents = interactive;
    hooks.showPreview = [this] { Picture1.refresh(); };
    hooks.busy = &m_walkBusy;
    stop_flag = 0;
    const layout::LayoutAllResult laid = layout::layoutAll(
        text, Picture1.canvas(), drawParams(), desk.starttab,
        [this](int p) { return desk.readRecord(p); }, answer, n, hooks);
    stop_flag = 0;
    if (m_ended)
        return;
    if (laid.end == layout::LayoutAllResult::End::Refused) {
        setStatus(texts::refreshPageRefused);
        return;
    }
    desk.walk.startpos = desk.starttab.pageStart(n);
    putRecordBack(n, record);
    desk.drawAutoPage(pageParams());
    saveStartTable();
    RGYCOLOR();
}

void Form1::QWSX_Click()
{
    if (walkBusy())
        return;
    pageState.f2_flag = 255;
    REFRESHALL();
    pageState.f2_flag = 0;
}

void Form1::MNUPXS_Click()
{
    if (walkBusy())
        return;
    VScroll2.setValue(1);
    pageFromScrollBar();
}

void Form1::Label12_Click()
{
    QWidget *preview = Picture1.widget();
    const double left = lang::roundHalfEven(lang::val(Text3.text()));
    preview->move(int(qBound(-1e6, left, 1e6)), preview->y());
}

void Form1::Label14_Click()
{
    QWidget *preview = Picture1.widget();
    preview->move(0, preview->y());
}

// The user's own input only: the send's and the refresh's page steps set these controls from
// code, which passes.
bool Form1::refusedWhileWalking(QObject *watched, QEvent *event) const
{
    if (!walkBusy() || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    const QWidget *w = static_cast<const QWidget *>(watched);
    for (const forms::Control *c : std::initializer_list<const forms::Control *> {
             &cy, &VScroll2, &Combo1, &Combo2, &xqd, &yqd, &xxx, &yyy, &COLOR3, &Rich1 }) {
        const QWidget *guarded = c->widget();
        if (w == guarded || guarded->isAncestorOf(w))
            return true;
    }
    return false;
}

void Form1::Label3_DblClick()
{
    CKDQM_Click();
}
