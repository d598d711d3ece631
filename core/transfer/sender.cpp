#include "core/transfer/sender.h"

#include "core/lang/numbers.h"
#include "core/transfer/preflight.h"

#include <climits>

namespace transfer
{

SendResult refuseBusy(SendHost &host)
{
    SendResult r;
    r.outcome = SendResult::Outcome::Busy;
    r.status = texts::portBusy;
    r.beeps = kBusyBeeps;
    host.showStatus(r.status);
    return r;
}

int timerInterval(double ms)
{
    const double r = vb::roundHalfEven(ms);
    if (!(r > 0))
        return 0;
    return r >= INT_MAX ? INT_MAX : int(r);
}

Sender::Sender(serial::SerialPort &port, SendHost &host, QString failureText)
    : m_port(port)
    , m_host(host)
    , m_failureText(std::move(failureText))
{
}

void Sender::takeFixedState()
{
    m_link = m_host.link();
    m_fixed = m_host.encodeParams();
}

bool Sender::preflight(int pageCount)
{
    Preflight p;
    p.pageCount = pageCount;
    p.address = m_link.address;
    p.boardType = m_fixed.boardType;
    p.lastBoardType = m_fixed.lastBoardType;
    p.scrlen = m_fixed.scrlen;
    p.settings << frame::addressSettings(m_link.comset);
    if (frame::switchesParity(m_link.check))
        p.settings << frame::dataSettings(m_link.drux);
    if (const std::optional<QString> why = preflightRefusal(p)) {
        m_result.outcome = SendResult::Outcome::Refused;
        show(*why);
        return false;
    }
    return true;
}

bool Sender::openFrame(quint8 command)
{
    return check(frame::openFrame(m_port, m_link, command, [this](int ms) { m_host.wait(ms); }));
}

bool Sender::check(const serial::Status &status)
{
    if (status.ok())
        return true;
    // The port failure path: no beeps, and the settings stay as the failure left them.
    m_result.outcome = SendResult::Outcome::PortFailed;
    m_result.failure = status.message();
    m_result.beeps = 0;
    show(m_failureText);
    if (m_port.isOpen())
        m_port.close();
    m_host.setHourglass(false);
    return false;
}

bool Sender::sendBitmap(const QImage &picture)
{
    // The encoder lets pending events run first; an inverse or swap chosen then already holds
    // for this page.
    m_host.pump();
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
        clockblock::SENDCLOCK(m_port, m_host.clockParams(), [this] { return m_host.now(); }));
}

void Sender::close()
{
    frame::closeFrame(m_port, frame::addressSettings(m_host.link().comset));
    m_host.setHourglass(false);
}

void Sender::finish(const texts::ReplyTexts &replyTexts, int beeps)
{
    const int interval = timerInterval(m_host.sendParams().hcys);
    frame::ReplyTimer timer { [this](int ms) { m_host.startTimer(ms); },
        [this] { return m_host.timerRunning(); }, [this] { m_host.pump(); } };
    if (interval == 0) // a window timer given no interval never ticks: look once, do not wait
        timer = { [](int) {}, [] { return false; }, [] {} };
    m_result.reply = frame::awaitReply(m_port, interval, timer);
    show(frame::replyStatus(m_result.reply, replyTexts));
    close();
    m_result.outcome = SendResult::Outcome::Sent;
    m_result.beeps = beeps;
}

void Sender::show(const QString &text)
{
    m_result.status = text;
    m_host.showStatus(text);
}

void Sender::stop()
{
    close();
    m_result.outcome = SendResult::Outcome::Stopped;
    m_result.beeps = kDoneBeeps;
}

} // namespace transfer
