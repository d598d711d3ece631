#pragma once
// The controller reply: three bytes 0x55, 0xAA, n, n being the answering controller's address.
#include "core/serial/serial_port.h"
#include "core/services/window_services.h"
#include "core/texts.h"

#include <QByteArray>
#include <QString>

namespace frame
{

struct Reply {
    enum class Kind { None, Good, Wrong };
    Kind kind = Kind::None;
    quint8 address = 0; // the third byte, also for a wrong reply

    bool operator==(const Reply &o) const { return kind == o.kind && address == o.address; }
};

// Fewer than three bytes are no reply; 0x55 0xAA first is a good one, anything else a wrong
// one. Bytes after the third are dropped.
Reply judgeReply(const QByteArray &received);

// The reply wait: the line drained first, so the wait counts from the last byte out; then the
// window's timer started with `waitMs` and the port's received bytes tested until three or
// more have come (all are read, the first three judged) or the timer has stopped (its tick,
// anyone disabling it, the program ending); events run between the tests. A wait of 0 ms or
// less looks at the input once, since a timer given no interval never ticks. The timer is left
// running after a reply, as the senders leave it. Does not clear the input first: the senders
// of page data do that themselves before, the others not at all.
Reply awaitReply(serial::SerialPort &port, int waitMs, services::WindowServices &window);

// The sender's status text for the reply: " 7" & good or wrong, or none.
QString replyStatus(const Reply &reply, const texts::ReplyTexts &texts);

} // namespace frame
