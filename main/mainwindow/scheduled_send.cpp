#include "core/lang/numbers.h"
#include "core/texts.h"
#include "core/timing/line_transfers.h"
#include "core/timing/scheduled_entry.h"
#include "core/timing/timing_texts.h"
#include "core/timing/unsaved_text.h"
#include "forms/dialogs.h"
#include "forms/eventwait.h"
#include "main/mainwindow/send_host.h"
#include "main/settings/form2.h"

void Form1::SEND_Change()
{
    if (SEND.text() == texts::handOverSend)
        SENDTIMED();
}

void Form1::answerScheduledSend()
{
    SEND.setText(texts::handOverDone);
    settingsWindow().answerScheduledSend();
}

void Form1::SENDTIMED()
{
    const timing::ScheduledEntry entry = timing::parseEntry(Text1.text());
    if (!timing::hasPageRange(entry)) {
        answerScheduledSend();
        return;
    }
    const auto files = timing::entryFiles(PPATH, entry.stem);
    if (!files) {
        answerScheduledSend();
        return;
    }
    // Another sender, or the whole-text refresh, has the line or the page walk: the entry
    // waits for it instead of pulling the port from under it.
    if (!forms::waitUntil([this] { return !m_linkGuard.busy() && !walkBusy(); }))
        return;
    if (const auto refusal = timing::entryRefusal(entry, session.link.lineSettings())) {
        setStatus(*refusal);
        answerScheduledSend();
        return;
    }
    // The entry's text replaces the editor's, and nobody need be at the screen: what the
    // operator typed is kept without a question or a window and without writing the play file,
    // and the entry goes out whatever became of it.
    QString keptNote;
    if (TXTCHANGE == 1)
        keptNote = timing::keptTextStatus(timing::keepUnsavedText(
            PPATH, stemFromCaption(), !m_textNotLoaded, Rich1.doc().toRtf()));
    const transfer::LinkGuard::Hold hold = m_linkGuard.take();
    layout::WalkBusy::Scope walking(&m_walkBusy);
    const Host::QuietEditor quiet(*this);

    // The sign: its handlers run even when the texts stay the same.
    const auto setAndRun = [](forms::TextBox &box, const QString &text, auto handler) {
        if (box.text() == text)
            handler();
        else
            box.setText(text);
    };
    setAndRun(TextLEN, entry.signLength, [this] { TextLEN_Change(); });
    setAndRun(TextWID, entry.signHeight, [this] { TextWID_Change(); });
    Combo3.setListIndex(entry.boardType);
    Combo3_Change();
    setTextFileLabel(texts::stemPrefix + entry.stem);
    session.textname = entry.stem;

    m_textNotLoaded = !Rich1.doc().loadFile(files->text).ok;
    TXTCHANGE = 0;
    pageState.curpage = 1;
    desk.setFile.close();
    desk.setFile.open(files->pageSettings);

    const int first = int(entry.firstPage);
    const int last = int(entry.lastPage);
    bool failed = false;
    for (const QString &group : entry.addresses) {
        pageState.curpage = first;
        VScroll2.setValue(first);
        cy.setText(QString::number(first));
        pageState.f2_flag = 0;
        REFRESHALL();
        if (automaticLayout())
            pageState.curpage = first;
        timing::RangeTransfer request;
        request.firstPage = first;
        request.lastPage = last;
        request.address = timing::addressValue(group);
        request.pageStatus = [group](int page) { return timing::pageStatus(group, page); };
        const transfer::SendResult result
            = timing::sendPageRange(*m_port, *m_services, *m_host, request);
        pageState.curpage = last + 1;
        forms::beep(result.beeps);
        if (result.outcome != transfer::SendResult::Outcome::Sent) {
            failed = true;
            break;
        }
    }
    answerScheduledSend();
    // A failure stays in the status line, so the operator sees why the signs missed the entry,
    // and so does where the operator's text went when it is not in its own file.
    if (!failed)
        setStatus(keptNote);
    else if (!keptNote.isEmpty())
        setStatus(status() + QStringLiteral("  ") + keptNote);
}
