/*
 * Carries one send from its checks to its closed port, keeping the outcome in a single result. The
 * link and the encode settings are taken first, because the preflight and the opening of the frame
 * read those copies. Bitmaps, clock block and waits then follow on the open port, each passing its
 * status through one check that closes the port on failure and returns false, at which the caller
 * has to end the send. A send that gets through ends in the reply wait, and one that is
 * interrupted ends in the stop; both close the port by the same route.
 */
#include "core/transfer/sender.h"

#include "core/lang/numbers.h"
#include "core/transfer/preflight.h"

#include <climits>

namespace transfer
{

SendResult refuseBusy(services::WindowServices &window)
{
    SendResult r;
    r.outcome = SendResult::Outcome::Busy;
    r.status = texts::portBusy;
    r.beeps = kBusyBeeps;
    window.showStatus(r.status);
    return r;
}

int timerInterval(double ms)
{
    const double r = lang::roundHalfEven(ms);
    // Written as a negation so that a NaN also gives 0, which it would not with r <= 0.
    if (!(r > 0))
        return 0;
    return r >= INT_MAX ? INT_MAX : int(r);
}

Sender::Sender(serial::SerialPort &port, services::WindowServices &window, SendHost &host,
    QString failureText, QString lineLostText)
    : m_port(port)
    , m_window(window)
    , m_host(host)
    , m_failureText(std::move(failureText))
    , m_lineLostText(std::move(lineLostText))
{
}

void Sender::takeFixedState()
{
    m_link = m_host.link();
    m_fixed = m_host.encodeParams();
}

bool Sender::preflight(int pageCount, bool flashWaits)
{
    Preflight p;
    p.pageCount = pageCount;
    p.address = m_link.address;
    p.boardType = m_fixed.boardType;
    p.lastBoardType = m_fixed.lastBoardType;
    p.scrlen = m_fixed.scrlen;
    p.settings << m_link.addressSettings;
    // The second settings count only for a link that switches parity; otherwise unusable ones do
    // not refuse the send.
    if (m_link.switchesParity)
        p.settings << m_link.dataSettings;
    // Without flash waits both fields stay 0 and pass. With them, bak1 = 3 is checked as 300 ms
    // and bak2 = 2 as 2000 ms.
    if (flashWaits) {
        const SendParams params = m_host.sendParams();
        p.eraseWaitMs = params.bak1 * 100;
        p.writeWaitMs = params.bak2 * 1000;
    }
    if (const std::optional<QString> why = preflightRefusal(p)) {
        m_result.outcome = SendResult::Outcome::Refused;
        show(*why);
        return false;
    }
    return true;
}

bool Sender::openFrame(quint8 command)
{
    // The flag is still false while the check runs, so a failure during the opening shows the
    // failure text and not the line-lost text.
    m_frameOpen
        = check(frame::openFrame(m_port, m_link, command, [this](int ms) { m_window.wait(ms); }));
    return m_frameOpen;
}

void takeFailurePath(serial::SerialPort &port, services::WindowServices &window, SendResult &result,
    const QString &failureText, const serial::Status &status)
{
    // No beeps, and the settings stay as the failure left them.
    result.outcome = SendResult::Outcome::PortFailed;
    result.failure = status.message();
    result.beeps = 0;
    result.status = failureText;
    window.showStatus(failureText);
    if (port.isOpen())
        port.close();
    window.setHourglass(false);
}

bool Sender::check(const serial::Status &status)
{
    if (status.ok())
        return true;
    takeFailurePath(
        m_port, m_window, m_result, m_frameOpen ? m_lineLostText : m_failureText, status);
    m_frameOpen = false;
    return false;
}

bool Sender::sendBitmap(const QImage &picture)
{
    // The encoder lets pending events run first; an inverse or swap chosen then already holds
    // for this page.
    m_window.pump();
    encode::EncodeParams params = m_host.encodeParams();
    params.boardType = m_fixed.boardType;
    params.lastBoardType = m_fixed.lastBoardType;
    params.scrlen = m_fixed.scrlen;
    params.scrwid = m_fixed.scrwid;
    return check(encode::sendPage(m_port, picture, params));
}

bool Sender::sendClock()
{
    return check(
        clockblock::SENDCLOCK(m_port, m_host.clockParams(), [this] { return m_window.now(); }));
}

bool Sender::pumpAndWait(double ms)
{
    m_window.pump();
    const int interval = timerInterval(ms);
    // A wait of 0.5 ms rounds to 0 and returns here without draining the line; 1.5 ms becomes 2.
    if (interval == 0)
        return true;
    return check(frame::drainAndWait(m_port, interval, [this](int w) { m_window.wait(w); }));
}

void Sender::close()
{
    frame::closeFrame(m_port, m_host.link());
    m_frameOpen = false;
    m_window.setHourglass(false);
}

void Sender::finish(const texts::ReplyTexts &replyTexts, int beeps)
{
    // The reply is awaited before the close because it arrives on this same port. The outcome is
    // Sent whatever the reply says; only the status text tells the replies apart.
    m_result.reply = frame::awaitReply(m_port, timerInterval(m_host.sendParams().hcys), m_window);
    show(frame::replyStatus(m_result.reply, replyTexts));
    close();
    m_result.outcome = SendResult::Outcome::Sent;
    m_result.beeps = beeps;
}

void Sender::show(const QString &text)
{
    m_result.status = text;
    m_window.showStatus(text);
}

void Sender::stop()
{
    close();
    m_result.outcome = SendResult::Outcome::Stopped;
    m_result.beeps = kDoneBeeps;
}

} // namespace transfer
