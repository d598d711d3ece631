#include "core/frame/reply.h"

#include <QThread>

namespace frame
{

Reply judgeReply(const QByteArray &received)
{
    Reply r;
    if (received.size() < 3)
        return r;
    r.address = quint8(received[2]);
    r.kind = (quint8(received[0]) == 0x55 && quint8(received[1]) == 0xAA) ? Reply::Kind::Good
                                                                          : Reply::Kind::Wrong;
    return r;
}

Reply awaitReply(serial::SerialPort &port, int waitMs, services::WindowServices &window)
{
    // A line that cannot be drained has failed already; what has arrived is still judged.
    (void)port.drain();
    if (waitMs > 0)
        window.startTimer(waitMs);
    for (;;) {
        if (port.inBufferCount() >= 3)
            return judgeReply(port.readAll());
        if (waitMs <= 0 || !window.timerRunning())
            return Reply();
        window.pump();
        // The port is no event source: the count is polled, and a short pause keeps the poll
        // from taking a whole processor.
        QThread::msleep(1);
    }
}

QString replyStatus(const Reply &reply, const texts::ReplyTexts &texts)
{
    switch (reply.kind) {
    case Reply::Kind::Good:
        return QStringLiteral(" %1").arg(reply.address) + texts.good;
    case Reply::Kind::Wrong:
        return QStringLiteral(" %1").arg(reply.address) + texts.wrong;
    case Reply::Kind::None:
        break;
    }
    return texts.none;
}

} // namespace frame
