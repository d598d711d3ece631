#include "core/frame/reply.h"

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

Reply awaitReply(serial::SerialPort &port, int waitMs, const ReplyTimer &timer)
{
    timer.start(waitMs);
    for (;;) {
        if (port.inBufferCount() >= 3)
            return judgeReply(port.readAll());
        if (!timer.running())
            return Reply();
        timer.pump();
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
