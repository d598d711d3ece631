#pragma once
// The controller reply: three bytes 0x55, 0xAA, n, n being the answering controller's address.
#include "core/serial/serial_port.h"
#include "core/texts.h"

#include <QByteArray>
#include <QString>
#include <functional>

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

// The window timer as the reply wait uses it: started for the wait, asked whether it still
// runs (it stops at its tick, when anyone disables it, or when the program quits), and events
// pumped once between the tests.
struct ReplyTimer {
    std::function<void(int ms)> start;
    std::function<bool()> running;
    std::function<void()> pump;
};

// Starts the timer with `waitMs` and tests the port's received bytes until three or more have
// come (all are read, the first three judged) or the timer has stopped. The timer is left
// running after a reply, as the senders leave it. Does not clear the input first: the senders
// of page data do that themselves before, the others not at all.
Reply awaitReply(serial::SerialPort &port, int waitMs, const ReplyTimer &timer);

// The sender's status text for the reply: " 7" & good or wrong, or none.
QString replyStatus(const Reply &reply, const texts::ReplyTexts &texts);

} // namespace frame
