#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/layout/page_text.h"
#include "core/serial/port_settings.h"
#include "core/texts.h"
#include "core/timing/line_transfers.h"
#include "core/timing/sync_play.h"
#include "core/timing/timing_texts.h"
#include "core/transfer/sender.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/eventwait.h"
#include "main/mainwindow/send_host.h"

// A start-up in the middle of a play would close the port under the page being sent and hide
// "停止" while the play goes on.
bool Form1::refuseReloadWhileBusy()
{
    if (sync_flag == 0 && !m_linkGuard.busy())
        return false;
    forms::beep(transfer::refuseBusy(*m_services).beeps);
    return true;
}

void Form1::TZBF_Click()
{
    sync_flag = 0;
    TZBF.setVisible(false);
    // A page being sent goes out to its end; only the wait for the next one ends at once.
    if (m_syncTriggerWait)
        Timer1.setEnabled(false);
}

void Form1::TBBF_Click()
{
    if (sync_flag != 0)
        return;
    if (m_linkGuard.busy() || m_port->isOpen()) {
        transfer::refuseBusy(*m_services);
        forms::beep(transfer::kBusyBeeps);
        return;
    }
    const QString interval = forms::inputBox(
        texts::syncIntervalPrompt, texts::syncIntervalTitle, texts::syncIntervalDefault);
    if (lang::trim(interval).isEmpty())
        return;
    sync_secs = lang::val(interval);
    const QString length
        = forms::inputBox(texts::syncLengthPrompt, texts::syncLengthTitle, session.sign.HP.text());
    if (lang::trim(length).isEmpty())
        return;
    if (lang::val(length) != session.sign.HP.value()) {
        session.sign.HP = lang::trim(length);
        saveplay2();
    }
    const double hp = session.sign.HP.value();
    std::optional<QString> refusal = timing::syncPlayRefusal({ sync_secs, hp, session.link.COD });
    if (!refusal && hp != 0
        && !serial::PortSettings::parse(timing::horizontalSignSettings(session.link.DRUX())))
        refusal = texts::refuseSettings;
    if (refusal) {
        forms::msgBox(*refusal);
        return;
    }

    Picture1.setFocus();
    TZBF.setVisible(true);
    setStatus(texts::syncStarting);
    sync_flag = 255;
    const int lastPage = qMax(1, int(lang::roundHalfEven(pageState.curpage)));
    key_flag = 0;
    syncGoToPageOne();
    for (;;) {
        setStatus(timing::syncReadyStatus(int(pageState.curpage)));
        const quint8 mode = timing::syncModeValue(desk.pagerec);
        if (!syncWaitForTrigger())
            break;
        key_flag = 0;
        // Each page waits for a sender that holds the line to finish.
        if (!forms::waitUntil([this] { return !m_linkGuard.busy() || sync_flag == 0; })
            || sync_flag == 0)
            break;
        syncSendPage(mode, lastPage);
        VScroll2.setValue(VScroll2.value() + 1);
        if (pageState.curpage > lastPage)
            syncGoToPageOne();
    }
    if (m_port->isOpen())
        m_port->close();
    m_services->setHourglass(false);
    sync_flag = 0;
    TZBF.setVisible(false);
}

// Page 1 in the preview with its text before it is sent.
void Form1::syncGoToPageOne()
{
    pageState.curpage = 1;
    VScroll2.setValue(1);
    if (!automaticLayout()) {
        desk.walk.startpos = 1;
        desk.drawManualPage(1, pageParams());
        Picture1.refresh();
    }
    cy.setText(QString::number(VScroll2.value()));
    pageState.curpage = VScroll2.value();
    desk.walk.startpos = 1;
}

bool Form1::syncWaitForTrigger()
{
    m_syncTriggerWait = true;
    if (sync_secs == 0) {
        forms::waitUntil([this] { return key_flag != 0 || sync_flag == 0; });
    } else {
        m_services->wait(transfer::timerInterval(sync_secs * 1000));
    }
    m_syncTriggerWait = false;
    return sync_flag != 0 && !forms::quitting() && !m_ended;
}

void Form1::syncSendPage(quint8 modeValue, int lastPage)
{
    const transfer::LinkGuard::Hold hold = m_linkGuard.take();
    const int page = int(pageState.curpage);
    m_services->setHourglass(true);
    // The manual page drawing collects no characters; the second sign is to show this page.
    if (!automaticLayout()) {
        layout::RichPageText text(desk.text());
        desk.FSTXT = timing::manualPageCharacters(text, desk.walk.startpos);
    }
    const double hp = session.sign.HP.value();
    if (hp != 0) {
        // Centred in a copy: a page sent again without being drawn again keeps its width.
        const QString centred = timing::centredText(desk.FSTXT, hp);
        const auto settings
            = serial::PortSettings::parse(timing::horizontalSignSettings(session.link.DRUX()));
        const auto frame = timing::horizontalSignFrame(session.link.COD, modeValue, centred);
        if (settings && frame)
            timing::sendHorizontalSign(*m_port, *settings, PPATH, session.link.portNumber, *frame);
    }
    setStatus(timing::syncSendingStatus(page, lastPage));
    const transfer::SendResult result
        = timing::sendOnePage(*m_port, *m_services, *m_host, modeValue, Picture1.canvas().image());
    m_services->setHourglass(false);
    // A page that did not go out keeps the reason in the status line.
    if (result.outcome == transfer::SendResult::Outcome::Sent)
        setStatus(timing::syncDoneStatus(page));
}
