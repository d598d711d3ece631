/*
 * Pins the byte layout of the clock block and the way it is sent. The block has 18 bytes: four
 * year digits, two each for month and day, the weekday, two each for hour, minute and second, then
 * Text2, the 12-hour flag and the language. The first tests build blocks from fixed times, and the
 * last two pass a clock function and a fake port to the sender.
 */
#include "core/clock/clock_block.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using clockblock::ClockParams;

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TEST(ClockBlock, DigitsWeekdayAndFlags)
{
    // Wednesday 7 March 2012, 14:05:09, Text2 "0", 24-hour display, English.
    const QByteArray block = clockblock::clockBlock(at(2012, 3, 7, 14, 5, 9), { 0, 0, 1 });
    EXPECT_EQ(block, QByteArray::fromHex("020001020003000703010400050009000001"));
}

TEST(ClockBlock, WeekdayCountsFromSunday)
{
    const struct {
        QDate date;
        int weekday;
    } cases[] = { { QDate(2012, 3, 4), 0 }, { QDate(2012, 3, 5), 1 }, { QDate(2012, 3, 10), 6 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        // Byte 8 follows the eight date digits. Sunday is 0 and Saturday 6, whereas
        // QDate::dayOfWeek() gives 7 for Sunday.
        EXPECT_EQ(clockblock::clockBlock(QDateTime(c.date, QTime(0, 0)), {})[8], char(c.weekday));
    }
}

TEST(ClockBlock, TwelveHourDisplayKeepsTheTwentyFourHourDigits)
{
    const QByteArray block = clockblock::clockBlock(at(2012, 3, 7, 14, 5, 0), { 0, 1, 0 });
    // 14:05 still sends hour digits 1 and 4; the display choice shows up in byte 16 alone.
    EXPECT_EQ(block.mid(9, 2), QByteArray::fromHex("0104"));
    EXPECT_EQ(block[16], char(1));
}

TEST(ClockBlock, YearMonthDayDigits)
{
    EXPECT_EQ(clockblock::clockBlock(at(2009, 1, 1, 0, 0, 0), {}).left(8),
        QByteArray::fromHex("0200000900010001"));
}

TEST(ClockBlock, Text2ValueAsOneByte)
{
    const struct {
        double value;
        // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Rounding comes
        // before the range check: 255.5 becomes 256, which does not fit and gives 0.
        int byte;
    } cases[] = { { 0, 0 }, { 2.5, 2 }, { 3.5, 4 }, { 255, 255 }, { 255.5, 0 }, { 300, 0 },
        { -0.5, 0 }, { -1, 0 }, { 17.2, 17 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ClockParams p;
        p.text2 = c.value;
        // The cast is needed where char is signed, since 255 would otherwise compare as -1.
        EXPECT_EQ(quint8(clockblock::clockBlock(at(2012, 3, 7, 14, 5, 9), p)[15]), c.byte);
    }
}

TEST(SendClock, OneReadingOfTheClockForDateAndTime)
{
    // The block is built from one reading: a clock that moves on at every reading would
    // otherwise mix the day before midnight with the time after it.
    int readings = 0;
    const clockblock::Clock ticking = [&readings] {
        return readings++ == 0 ? at(2012, 3, 7, 23, 59, 59) : at(2012, 3, 8, 0, 0, 0);
    };
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    ASSERT_TRUE(clockblock::SENDCLOCK(port, {}, ticking).ok());
    EXPECT_EQ(readings, 1);
    // The whole block must go out in a single write.
    ASSERT_EQ(port.writes().size(), 1);
    EXPECT_EQ(port.written(), QByteArray::fromHex("020001020003000703020305090509000000"));
}

TEST(SendClock, AFailedWriteIsReported)
{
    sim::FakePort port; // never opened
    const serial::Status s
        = clockblock::SENDCLOCK(port, {}, [] { return at(2012, 3, 7, 14, 5, 9); });
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(port.writeCount(), 0);
}

} // namespace
