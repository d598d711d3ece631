/*
 * Checks the text functions of the timing table: telling entries from notes by length, splitting
 * and joining lines, the due test against a given time, and switching entries off and on. blocked
 * turns one line off; unblock works on the whole table, from a given line number on, and can also
 * make entries due at once. Times are passed in, so nothing here depends on the real clock.
 */
#include "core/timing/timing_line.h"
#include "core/timing/timing_texts.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

// 2 January 2024 is a Tuesday.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    // January 2024 starts on a Monday, so days 1 to 7 are also the weekday numbers used in the
    // lines.
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second));
}

QString table(const QStringList &lines)
{
    QString t;
    // The last line ends with CR LF too, and an empty list gives an empty string.
    for (const QString &l : lines)
        t += l + QStringLiteral("\r\n");
    return t;
}

// Length alone decides, as a row of 38 "x" counts: the fixed columns end with the "/" at 37, so an
// entry has at least one character behind it.
TEST(TimingLine, SampleLinesAreEntries)
{
    EXPECT_EQ(texts::timingSampleLine.size(), 46);
    EXPECT_TRUE(timing::isEntry(texts::timingSampleLine));
    EXPECT_EQ(texts::timingDesignLines.at(1).size(), 40);
    EXPECT_TRUE(timing::isEntry(QString(38, QLatin1Char('x'))));
    EXPECT_FALSE(timing::isEntry(QString(37, QLatin1Char('x'))));
}

TEST(TimingLine, SplitAndJoinKeepTheText)
{
    const QStringList texts = { "", "A", "A\r\n", "A\r\n\r\nB", "A\nB\r\n", "A\rB" };
    for (const QString &t : texts)
        EXPECT_EQ(timing::joinTable(timing::splitTable(t)), t);
    // The empty piece after the last CR LF stands for that line end; without it joinTable could
    // not give back the same text.
    EXPECT_EQ(timing::splitTable("A\r\nB\r\n"), QStringList({ "A", "B", "" }));
    // Only CR LF ends a line.
    EXPECT_EQ(timing::splitTable("A\nB"), QStringList({ "A\nB" }));
}

// Hours and minutes become one minute of the day and seconds are ignored: 08:30 is 510 and
// 08:29:59 still 509. A passed time stays due until the day ends.
TEST(TimingLine, DueTest)
{
    struct Case {
        const char *line;
        QDateTime now;
        bool due;
    };
    const Case cases[] = {
        // Weekday 8 is every day; the minute has come or has passed.
        { "Y_8_08:30/256_016_1/SEND    /001~002/01,", at(2, 8, 29, 59), false },
        { "Y_8_08:30/256_016_1/SEND    /001~002/01,", at(2, 8, 30), true },
        { "Y_8_08:30/256_016_1/SEND    /001~002/01,", at(6, 23, 59), true },
        // Tuesday is 2, Sunday 7, Monday 1.
        { "Y_2_08:30/256_016_1/SEND    /001~002/01,", at(2, 9, 0), true },
        { "Y_3_08:30/256_016_1/SEND    /001~002/01,", at(2, 9, 0), false },
        { "Y_7_00:00/256_016_1/SEND    /001~002/01,", at(7, 0, 0), true },
        { "Y_1_00:00/256_016_1/SEND    /001~002/01,", at(1, 0, 0), true },
        { "Y_1_00:00/256_016_1/SEND    /001~002/01,", at(7, 23, 59), false },
        // Weekdays that are no day never match.
        { "Y_0_00:00/256_016_1/SEND    /001~002/01,", at(2, 12, 0), false },
        { "Y_9_00:00/256_016_1/SEND    /001~002/01,", at(2, 12, 0), false },
        { "Y_x_00:00/256_016_1/SEND    /001~002/01,", at(2, 12, 0), false },
        // 24:00 is minute 1440, after every minute of a day.
        { "Y_8_24:00/256_016_1/SEND    /001~002/01,", at(2, 23, 59, 59), false },
        // A minute field above 59 adds to the hour: 08:75 is 09:15.
        { "Y_8_08:75/256_016_1/SEND    /001~002/01,", at(2, 9, 14), false },
        { "Y_8_08:75/256_016_1/SEND    /001~002/01,", at(2, 9, 15), true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::isDue(c.line, c.now), c.due)
            << c.line << " " << c.now.toString().toStdString();
}

TEST(TimingLine, OnlyUpperCaseYIsActive)
{
    EXPECT_TRUE(timing::isActive("Y_8_08:30/256_016_1/SEND    /001~002/01,"));
    EXPECT_FALSE(timing::isActive("y_8_08:30/256_016_1/SEND    /001~002/01,"));
    EXPECT_FALSE(timing::isActive("N_8_08:30/256_016_1/SEND    /001~002/01,"));
    EXPECT_FALSE(timing::isActive(""));
}

TEST(TimingLine, BlockedTurnsTheFlagOnly)
{
    EXPECT_EQ(timing::blocked("Y_8_08:30/256_016_1/SEND    /001~002/01,"),
        "N_8_08:30/256_016_1/SEND    /001~002/01,");
}

// first is the line number, counted from 1 and kept as text because an empty one leaves the flags
// alone while "abc" counts as 1. dueNow sets weekday 8 and 00:00.
struct UnblockCase {
    const char *name;
    QStringList before;
    const char *first;
    bool dueNow;
    QStringList after;
};

// The kY lines are the kN lines with the flag turned. All six are 38 characters or longer, so they
// count as entries; kShort does not.
const QString kN1 = "N_1_08:30/256_016_1/SEND    /001~002/01,";
const QString kN2 = "N_3_09:00/256_016_1/SEND    /003~003/00,";
const QString kN3 = "N_5_11:30/256_016_1/SEND    /004~006/04,05,";
const QString kY1 = "Y_1_08:30/256_016_1/SEND    /001~002/01,";
const QString kY2 = "Y_3_09:00/256_016_1/SEND    /003~003/00,";
const QString kY3 = "Y_5_11:30/256_016_1/SEND    /004~006/04,05,";
const QString kShort = "short note";

TEST(TimingLine, Unblock)
{
    const UnblockCase cases[] = {
        { "from line 2, on their own days", { kN1, kN2, kN3 }, "2", false, { kN1, kY2, kY3 } },
        { "from line 1, due now", { kN1, kN2, kN3 }, "1", true,
            { "Y_8_00:00/256_016_1/SEND    /001~002/01,",
                "Y_8_00:00/256_016_1/SEND    /003~003/00,",
                "Y_8_00:00/256_016_1/SEND    /004~006/04,05," } },
        { "no line number, due now: flags stay", { kN1, kY2 }, "", true,
            { "N_8_00:00/256_016_1/SEND    /001~002/01,",
                "Y_8_00:00/256_016_1/SEND    /003~003/00," } },
        { "0 counts as 1", { kN1, kN2 }, "0", false, { kY1, kY2 } },
        { "no number counts as 1", { kN1, kN2 }, "abc", false, { kY1, kY2 } },
        { "line numbers count short lines", { kShort, kN1, kN2 }, "3", false,
            { kShort, kN1, kY2 } },
        // The lines behind a short or blank line stay in the table.
        { "short line kept, entries behind it changed", { kN1, kShort, kN2, kN3 }, "1", false,
            { kY1, kShort, kY2, kY3 } },
        { "blank line kept, entries behind it changed", { kN1, "", "   ", kN2 }, "1", false,
            { kY1, "", "   ", kY2 } },
        { "beyond the last line: nothing changes", { kN1, kN2 }, "7", false, { kN1, kN2 } },
    };
    for (const UnblockCase &c : cases)
        EXPECT_EQ(timing::unblock(table(c.before), c.first, c.dueNow), table(c.after)) << c.name;
}

// The tail has no line end and must not get one, as nothing is rewritten. In the next test an
// unblock that does run adds it.
TEST(TimingLine, UnblockCancelledWithoutLineChangesNothing)
{
    const QString t = table({ kN1, kShort, "" }) + "tail without end";
    EXPECT_EQ(timing::unblock(t, "", false), t);
}

TEST(TimingLine, UnblockEndsTheTableWithCrLf)
{
    EXPECT_EQ(timing::unblock(kN1, "1", false), kY1 + "\r\n");
    // An empty table stays empty instead of gaining a blank line.
    EXPECT_EQ(timing::unblock("", "1", false), "");
}

} // namespace
