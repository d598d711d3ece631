#include "core/fileread/bounded_read.h"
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
#include "main/texts.h"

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
    // The entry's text as it is stored, read before anything is switched: a text file that
    // cannot be read is passed over like one that is not there, so that no other text goes out
    // under the entry's name, and the status line says why.
    const files::ReadOutcome stored = files::readBounded(files->text, files::bound::kText);
    if (!stored.ok()) {
        answerScheduledSend();
        setStatus(texts::textNotLoaded + stored.error);
        return;
    }
    // Nobody need be at the screen: what the operator typed and did not save is the operator's
    // draft, kept in a recovery file without a question or a window, and neither written into
    // a text file nor sent. Where no recovery file can be written, the edits stay in the
    // editor and the entry is passed over.
    QString keptNote;
    if (TXTCHANGE == 1) {
        const timing::KeptText kept
            = timing::keepUnsavedText(PPATH, stemFromCaption(), Rich1.doc().toRtf());
        keptNote = timing::keptTextStatus(kept);
        if (!kept.kept) {
            answerScheduledSend();
            setStatus(keptNote);
            return;
        }
    }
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

    Rich1.doc().loadBytes(stored.bytes);
    m_textRefusal.clear();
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
