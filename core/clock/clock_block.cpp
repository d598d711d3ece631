/*
 * Packs one clock reading and three settings into a fixed block of bytes and hands it to the
 * serial port in one write; the clock is read just before the block is built.
 */
#include "core/clock/clock_block.h"

#include "core/lang/numbers.h"

namespace clockblock
{
namespace
{

// A value that gives no byte leaves the 0 the block starts with.
char byteOrZero(double v)
{
    return char(lang::toByte(v).value_or(0));
}

// Fills from the last digit back, so short numbers get leading zeros: 7 in two places becomes the
// bytes 0 and 7, plain values and not characters.
void putDigits(QByteArray &block, int at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        block[at + i] = char(value % 10);
        value /= 10;
    }
}

} // namespace

QByteArray clockBlock(const QDateTime &now, const ClockParams &params)
{
    QByteArray block(kClockBlockSize, '\0');
    const QDate d = now.date();
    const QTime t = now.time();
    putDigits(block, 0, d.year(), 4);
    putDigits(block, 4, d.month(), 2);
    putDigits(block, 6, d.day(), 2);
    block[8] = char(d.dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
    putDigits(block, 9, t.hour(), 2);
    putDigits(block, 11, t.minute(), 2);
    putDigits(block, 13, t.second(), 2);
    block[15] = byteOrZero(params.text2);
    block[16] = byteOrZero(params.clock12);
    block[17] = byteOrZero(params.clocklang);
    return block;
}

QDateTime systemClock()
{
    return QDateTime::currentDateTime();
}

serial::Status SENDCLOCK(serial::SerialPort &port, const ClockParams &params, const Clock &clock)
{
    return port.write(clockBlock(clock(), params));
}

} // namespace clockblock
