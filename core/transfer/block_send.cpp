/*
 * Sends one framed block of bytes over the serial line and records how the send ended. A caller
 * runs begin first, then open, write and any waits, marker or reply, and last finish; sendBlock is
 * that order for a whole payload. Port failures in these steps pass through check, which runs the
 * failure path and gives the line back. The hold taken in begin lasts until finish, stop, refuse
 * or a failure releases it, and a step that returned false must be the last one called.
 */
#include "core/transfer/block_send.h"

#include "core/frame/reply.h"
#include "core/transfer/sender.h"

namespace transfer
{

BlockSend::BlockSend(serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window,
    frame::Link link, frame::Wait paritySwitchWait, QString failureText, QString lineLostText)
    : m_port(port)
    , m_guard(guard)
    , m_window(window)
    , m_link(std::move(link))
    , m_paritySwitchWait(std::move(paritySwitchWait))
    , m_failureText(std::move(failureText))
    , m_lineLostText(std::move(lineLostText))
{
    // An empty wait function falls back to this window's timer. The lambda keeps `this`, so the
    // object must stay where it was built; its copying is deleted.
    if (!m_paritySwitchWait)
        m_paritySwitchWait = [this](int ms) { m_window.wait(ms); };
}

bool BlockSend::begin()
{
    m_hold = m_guard.take();
    if (m_hold)
        return true;
    m_result = refuseBusy(m_window);
    return false;
}

void BlockSend::refuse(const QString &text)
{
    m_result.outcome = SendResult::Outcome::Refused;
    m_result.beeps = 0;
    show(text);
    m_hold.release();
}

void BlockSend::show(const QString &text)
{
    m_result.status = text;
    m_window.showStatus(text);
}

bool BlockSend::check(const serial::Status &status)
{
    if (status.ok())
        return true;
    // m_frameOpen picks the text, so it is read before it is reset: a failure while opening shows
    // the failure text, a later one the line-lost text.
    takeFailurePath(
        m_port, m_window, m_result, m_frameOpen ? m_lineLostText : m_failureText, status);
    m_frameOpen = false;
    m_hold.release();
    return false;
}

bool BlockSend::open(quint8 command, const QString &sendingText)
{
    if (!sendingText.isEmpty())
        show(sendingText);
    m_window.setHourglass(true);
    // An address that is no byte, or settings the line cannot carry, would end the frame
    // part-way with the port already opened, so nothing is opened for them.
    if (!frame::addressByte(m_link.address))
        return check(serial::Status::failure(
            QStringLiteral("address %1 is not a byte").arg(m_link.address)));
    // True only once the whole frame head is out, so an error inside openFrame still counts as a
    // failure to open.
    m_frameOpen = check(frame::openFrame(m_port, m_link, command, m_paritySwitchWait));
    return m_frameOpen;
}

bool BlockSend::write(const QByteArray &bytes)
{
    for (char b : bytes) {
        if (!check(frame::writeByte(m_port, quint8(b))))
            return false;
    }
    return true;
}

bool BlockSend::wait(int ms)
{
    // The window's answer comes back through `ended`, apart from the port status, because a
    // program that is closing ends as Stopped and not on the failure path.
    bool ended = false;
    if (!check(frame::drainAndWait(m_port, ms, [&](int w) { ended = !m_window.wait(w); })))
        return false;
    if (ended) {
        stop();
        return false;
    }
    return true;
}

bool BlockSend::endMarker()
{
    return check(frame::sendEndMarker(m_port, m_link));
}

bool BlockSend::awaitReply(int ms, const texts::ReplyTexts &replyTexts)
{
    // The reply is stored and shown but never ends the send: finish still follows and reports
    // Sent, so a caller that cares must look at result().reply.
    m_result.reply = frame::awaitReply(m_port, ms, m_window);
    show(frame::replyStatus(m_result.reply, replyTexts));
    return true;
}

void BlockSend::finish(const QString &sentText, int beeps)
{
    m_port.clearInput();
    frame::closeFrame(m_port, m_link);
    m_frameOpen = false;
    if (!sentText.isEmpty())
        show(sentText);
    m_window.setHourglass(false);
    m_result.outcome = SendResult::Outcome::Sent;
    m_result.beeps = beeps;
    m_hold.release();
}

void BlockSend::stop()
{
    // No text is shown here, so the last status stays on the screen.
    frame::closeFrame(m_port, m_link);
    m_frameOpen = false;
    m_window.setHourglass(false);
    m_result.outcome = SendResult::Outcome::Stopped;
    m_result.beeps = 0;
    m_hold.release();
}

SendResult sendBlock(serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window,
    const frame::Link &link, const frame::Wait &paritySwitchWait, quint8 command,
    const blocks::Payload &payload, const BlockOptions &options)
{
    BlockSend send(port, guard, window, link, paritySwitchWait);
    if (!send.begin())
        return send.result();
    // Tested after begin, so a busy line is reported before a bad value, and before open, so a
    // refused payload leaves the port alone.
    if (!payload.ok()) {
        send.refuse(payload.refusal().text);
        return send.result();
    }
    if (!send.open(command, options.sendingText) || !send.write(payload.value()))
        return send.result();
    if (options.endMarker && !send.endMarker())
        return send.result();
    if (options.replyWaitMs)
        send.awaitReply(*options.replyWaitMs, options.replyTexts);
    send.finish(options.sentText, options.doneBeeps);
    return send.result();
}

} // namespace transfer
