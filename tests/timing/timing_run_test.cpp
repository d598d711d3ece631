/*
 * Checks one pass over the timing table and the loop that repeats it. nextFiring picks the entry
 * to send, markFired blocks it afterwards, and runTimingTable joins the two with the window behind
 * RunHost: it reads the table, hands an entry over, writes the table back and waits. FakeWindow
 * plays that window with a simulated clock, so hours of running take no real time. The table can
 * change during a hand-over, so an entry is found again by its text.
 */
#include "core/timing/timing_line.h"
#include "core/timing/timing_run.h"
#include "core/timing/timing_texts.h"
#include "tests/support/print_qstring.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

// 2 January 2024 is a Tuesday.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second));
}

QString table(const QStringList &lines)
{
    QString t;
    for (const QString &l : lines)
        t += l + QStringLiteral("\r\n");
    return t;
}

// Weekday 8 makes both valid on any day, so the tests turn on the clock time alone.
const QString kAt1130 = "Y_8_11:30/256_016_1/SEND    /004~006/04,05,";
const QString kAt0900 = "Y_8_09:00/256_016_1/SEND    /003~003/00,";

// At 09:05 kAt0900 is due and kAt1130 is not. Firing holds the line index, counted from 0, and the
// line's text. Notes, blocked lines and lines not yet due are passed over, but a blank line ends
// the search.
TEST(TimingPass, FirstDueEntryInTableOrder)
{
    struct Case {
        const char *name;
        QStringList lines;
        std::optional<timing::Firing> firing;
    };
    const QString blockedLine = timing::blocked(kAt0900);
    const Case cases[] = {
        { "later line due, earlier not", { kAt1130, kAt0900 }, timing::Firing { 1, kAt0900 } },
        { "short line passed over", { "note", kAt0900 }, timing::Firing { 1, kAt0900 } },
        { "blocked line passed over", { blockedLine, kAt0900 }, timing::Firing { 1, kAt0900 } },
        { "lower-case y never fires", { "y" + kAt0900.mid(1) }, std::nullopt },
        { "weekday 9 never fires", { "Y_9" + kAt0900.mid(3) }, std::nullopt },
        { "24:00 never fires", { "Y_8_24:00" + kAt0900.mid(9) }, std::nullopt },
        { "nothing after a blank line", { kAt1130, "", kAt0900 }, std::nullopt },
        { "nothing after a line of blanks", { kAt1130, "    ", kAt0900 }, std::nullopt },
        { "38 blanks are an entry, not the end", { QString(38, ' '), kAt0900 },
            timing::Firing { 1, kAt0900 } },
        { "empty table", {}, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::nextFiring(table(c.lines), at(2, 9, 5)), c.firing) << c.name;
}

TEST(TimingPass, LastLineWithoutLineEndFires)
{
    EXPECT_EQ(
        timing::nextFiring("note\r\n" + kAt0900, at(2, 9, 5)), (timing::Firing { 1, kAt0900 }));
}

TEST(TimingPass, MarkFiredFindsTheLineAgain)
{
    const timing::Firing fired { 1, kAt0900 };
    const QString blockedLine = timing::blocked(kAt0900);
    struct Case {
        const char *name;
        QString now;
        std::optional<QString> after;
    };
    const Case cases[] = {
        { "in place", table({ kAt1130, kAt0900, "x" }), table({ kAt1130, blockedLine, "x" }) },
        { "moved down by an inserted line", table({ "new", kAt1130, kAt0900 }),
            table({ "new", kAt1130, blockedLine }) },
        { "moved up", table({ kAt0900 }), table({ blockedLine }) },
        { "deleted", table({ kAt1130 }), std::nullopt },
        { "edited", table({ kAt1130, kAt0900 + "06," }), std::nullopt },
        { "already blocked by hand", table({ kAt1130, blockedLine }), std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::markFired(c.now, fired), c.after) << c.name;
}

// The settings window with a clock that each pause moves on by a second.
class FakeWindow : public timing::RunHost
{
public:
    QString text;
    QDateTime clock;
    QDateTime stopAt;
    bool stop = false;
    QStringList handed; // entry @ hh:mm:ss
    int pauses = 0;
    // Lets a test change the table or request a stop while an entry is being handed over.
    std::function<void(FakeWindow &)> duringHandOver;

    QString table() override { return text; }
    void setTable(const QString &t) override { text = t; }
    QDateTime now() override { return clock; }
    bool stopRequested() override { return stop; }
    void handOver(const QString &entry) override
    {
        handed.append(entry + " @" + clock.toString("hh:mm:ss"));
        // A run that fires without end would never reach its stop time.
        if (handed.size() > 100)
            stop = true;
        if (duringHandOver)
            duringHandOver(*this);
    }
    void waitForNextPass() override
    {
        ++pauses;
        // During a run the clock moves only here, so entries with the same time stamp were handed
        // over without a pause between them.
        clock = clock.addSecs(1);
        if (clock >= stopAt)
            stop = true;
    }
};

// At 10:00 the first two lines are already past their time and go at once; the third waits for
// 11:30. A fired line stays due for the rest of the day, so blocking it is what stops it from
// going again.
TEST(TimingRun, DefaultTableFromTuesdayTen)
{
    FakeWindow w;
    w.text = table(texts::timingDesignLines);
    w.clock = at(2, 10, 0);
    w.stopAt = at(2, 12, 0);
    timing::runTimingTable(w);
    const QStringList &d = texts::timingDesignLines;
    EXPECT_EQ(w.handed,
        QStringList({ d.at(0) + " @10:00:00", d.at(1) + " @10:00:00", d.at(2) + " @11:30:00" }));
    EXPECT_EQ(w.text,
        table({ timing::blocked(d.at(0)), timing::blocked(d.at(1)), timing::blocked(d.at(2)) }));
}

TEST(TimingRun, OnlyTheDueLineFiresAndTheOtherStaysInFront)
{
    FakeWindow w;
    w.text = table({ kAt1130, kAt0900 });
    w.clock = at(2, 9, 5);
    w.stopAt = at(2, 9, 10);
    timing::runTimingTable(w);
    EXPECT_EQ(w.handed, QStringList({ kAt0900 + " @09:05:00" }));
    EXPECT_EQ(w.text, table({ kAt1130, timing::blocked(kAt0900) }));
}

TEST(TimingRun, ShortLineInFrontIsWrittenBackUnchanged)
{
    FakeWindow w;
    // table() ends with CR LF, so the extra one makes a blank line. The text behind it has no line
    // end and must come back the same.
    w.text = table({ "a note of the operator", kAt0900 }) + "\r\nafter the blank line";
    w.clock = at(3, 9, 0);
    w.stopAt = at(3, 9, 1);
    timing::runTimingTable(w);
    EXPECT_EQ(w.handed.size(), 1);
    EXPECT_EQ(w.text,
        table({ "a note of the operator", timing::blocked(kAt0900) }) + "\r\nafter the blank line");
}

TEST(TimingRun, StopDuringHandOverBlocksTheLineAndEnds)
{
    FakeWindow w;
    // The second entry has the same time and is due as well, but must keep its Y: the stop is seen
    // before another hand-over, while the entry just sent is still blocked.
    w.text = table({ kAt0900, kAt0900.left(9) + "/256_016_1/SEND    /005~005/00," });
    w.clock = at(2, 9, 0);
    w.stopAt = at(2, 10, 0);
    w.duringHandOver = [](FakeWindow &f) { f.stop = true; };
    timing::runTimingTable(w);
    EXPECT_EQ(w.handed, QStringList({ kAt0900 + " @09:00:00" }));
    EXPECT_TRUE(w.text.startsWith(timing::blocked(kAt0900) + "\r\nY_"));
    EXPECT_EQ(w.pauses, 0);
}

TEST(TimingRun, EditsDuringHandOverSurvive)
{
    FakeWindow w;
    w.text = table({ kAt0900, kAt1130 });
    w.clock = at(2, 9, 0);
    w.stopAt = at(2, 9, 1);
    w.duringHandOver = [](FakeWindow &f) {
        if (f.handed.size() == 1)
            f.text = table({ "typed above", kAt0900, kAt1130 + "06," });
    };
    timing::runTimingTable(w);
    EXPECT_EQ(w.handed.size(), 1);
    EXPECT_EQ(w.text, table({ "typed above", timing::blocked(kAt0900), kAt1130 + "06," }));
}

TEST(TimingRun, LineDeletedDuringHandOverChangesNothing)
{
    FakeWindow w;
    w.text = table({ kAt0900, kAt1130 });
    w.clock = at(2, 9, 0);
    w.stopAt = at(2, 9, 1);
    // With its text gone there is nothing to block, and the old table must not be written over the
    // edit.
    w.duringHandOver = [](FakeWindow &f) { f.text = table({ kAt1130 }); };
    timing::runTimingTable(w);
    EXPECT_EQ(w.handed.size(), 1);
    EXPECT_EQ(w.text, table({ kAt1130 }));
}

TEST(TimingRun, StoppedBeforeStartFiresNothing)
{
    FakeWindow w;
    w.text = table({ kAt0900 });
    w.clock = at(2, 9, 0);
    w.stop = true;
    timing::runTimingTable(w);
    EXPECT_TRUE(w.handed.isEmpty());
    EXPECT_EQ(w.text, table({ kAt0900 }));
}

// Due now sets weekday 8 and 00:00, so all three entries are due at midnight whatever their own
// days were. Once each is blocked, none is left to fire.
TEST(TimingRun, UnblockedDueNowFiresOneAfterAnother)
{
    FakeWindow w;
    const QStringList d = texts::timingDesignLines;
    w.text = timing::unblock(
        table({ timing::blocked(d.at(0)), timing::blocked(d.at(1)), timing::blocked(d.at(2)) }),
        "1", true);
    w.clock = at(4, 0, 0);
    w.stopAt = at(4, 0, 1);
    timing::runTimingTable(w);
    ASSERT_EQ(w.handed.size(), 3);
    EXPECT_TRUE(w.handed.at(2).contains("/004~006/04,05, @00:00:00"));
    EXPECT_EQ(timing::nextFiring(w.text, w.clock), std::nullopt);
}

// A table longer than a 16-bit count can hold works as any other.
TEST(TimingRun, TableOfMoreThan32767Characters)
{
    QStringList lines;
    // Each line is 40 characters plus CR LF, so 800 blocked lines fill 33600 and the active entry
    // starts beyond 32767.
    for (int i = 0; i < 800; ++i)
        lines.append(timing::blocked(kAt0900));
    lines.append(kAt0900);
    lines.append(kAt1130);
    FakeWindow w;
    w.text = table(lines);
    ASSERT_GE(w.text.size(), 32768);
    w.clock = at(2, 9, 0);
    w.stopAt = at(2, 9, 1);
    timing::runTimingTable(w);
    EXPECT_EQ(w.handed, QStringList({ kAt0900 + " @09:00:00" }));
    lines[800] = timing::blocked(kAt0900);
    EXPECT_EQ(w.text, table(lines));
}

} // namespace
