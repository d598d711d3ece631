#pragma once
// The 18-byte clock block that ends every page transfer and sets the controller's clock:
// year, month, day, weekday, hour, minute and second as single digit values 0..9, then the
// Text2 value, the 12/24-hour flag and the clock-language flag.
#include "core/serial/serial_port.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>

namespace clockblock
{

constexpr int kClockBlockSize = 18;

struct ClockParams {
    double text2 = 0; // AAA: the number at the start of Text2's text
    double clock12 = 0; // 1 = 12-hour display, 0 = 24-hour
    double clocklang = 0; // 1 = English, 0 = Chinese
};

// Date, weekday (0 = Sunday .. 6 = Saturday) and time all come from the one reading `now`,
// so a block built at midnight cannot pair one day's date with the next day's time. The hour
// is always on the 24-hour clock. A value that gives no byte (halves to even, 0..255) is 0.
QByteArray clockBlock(const QDateTime &now, const ClockParams &params);

// The PC's clock; tests give their own.
using Clock = std::function<QDateTime()>;
QDateTime systemClock();

// Writes the clock block, read from `clock` once, in one write, and returns the write's
// outcome (a failed write is the caller's to report).
serial::Status SENDCLOCK(
    serial::SerialPort &port, const ClockParams &params, const Clock &clock = systemClock);

} // namespace clockblock
