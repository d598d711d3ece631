// The settings window's timing table: the run on a fake clock, with the main window's
// scheduled send answering each hand-over (the folder has no text file, so nothing is sent),
// and the table's commands.
#include "core/lang/textfile.h"
#include "core/timing/timing_texts.h"
#include "tests/main/window_fixture.h"

#include <QTimer>

namespace
{

// A Tuesday.
const QDate kTuesday(2024, 3, 5);

QString table(const QStringList &lines)
{
    return lines.join(textfile::lineEnd) + textfile::lineEnd;
}

class TimingRun : public WindowTest
{
protected:
    Form2Probe &settings()
    {
        Form1Probe &w = start();
        Form2Probe &f = w.form2();
        QObject::connect(&f.SEND, &forms::TextBox::changed, [this, &w, &f] {
            if (f.SEND.text() == texts::handOverSend) {
                fired.append(w.status());
                if (duringHandOver)
                    duringHandOver();
            }
        });
        return f;
    }

    // Starts the run at `now`; it stops at its first pause between passes.
    void runAt(Form2Probe &f, const QDateTime &now)
    {
        f.setTimingClock([now] { return now; });
        QTimer::singleShot(0, &f, [&f] {
            if (f.timingRunning())
                f.Command15.click();
        });
        f.Command15.click();
        EXPECT_FALSE(f.timingRunning());
        EXPECT_EQ(f.Command15.backColor(), 255u);
    }

    QStringList fired;
    std::function<void()> duringHandOver;
};

TEST_F(TimingRun, DefaultTableFiresTheDueLinesInTurnAndBlocksEach)
{
    Form2Probe &f = settings();
    runAt(f, QDateTime(kTuesday, QTime(10, 0)));
    EXPECT_EQ(fired, QStringList({ texts::timingDesignLines[0], texts::timingDesignLines[1] }));
    EXPECT_EQ(f.TIMING.text(),
        table({ QStringLiteral("N_8_08:30/256_016_1/SEND    /001~002/01,02,03,"),
            QStringLiteral("N_8_09:00/256_016_1/SEND    /003~003/00,"),
            texts::timingDesignLines[2] }));
    EXPECT_EQ(f.SEND.text(), texts::handOverDone);
    EXPECT_EQ(window->SEND.text(), texts::handOverDone);

    fired.clear();
    runAt(f, QDateTime(kTuesday, QTime(11, 30)));
    EXPECT_EQ(fired, QStringList({ texts::timingDesignLines[2] }));
    EXPECT_TRUE(f.TIMING.text().contains(QStringLiteral("N_8_11:30")));
}

TEST_F(TimingRun, OnlyTheDueLineFiresAndChanges)
{
    struct Case {
        const char *name;
        QStringList lines;
        QTime at;
        QStringList fires;
        QStringList after;
    };
    const QString late = QStringLiteral("Y_2_11:30/256_016_1/SEND    /001~001/01,");
    const QString early = QStringLiteral("Y_2_09:00/256_016_1/SEND    /001~001/02,");
    const QString earlyN = QStringLiteral("N_2_09:00/256_016_1/SEND    /001~001/02,");
    const QString lower = QStringLiteral("y_8_00:00/256_016_1/SEND    /001~001/01,");
    const QString day0 = QStringLiteral("Y_0_00:00/256_016_1/SEND    /001~001/01,");
    const QString day9 = QStringLiteral("Y_9_00:00/256_016_1/SEND    /001~001/01,");
    const QString midnight = QStringLiteral("Y_8_24:00/256_016_1/SEND    /001~001/01,");
    const QString wednesday = QStringLiteral("Y_3_00:00/256_016_1/SEND    /001~001/01,");
    const QString shortLine = QStringLiteral("note: lines below");
    const Case cases[] = {
        { "later line first", { late, early }, QTime(9, 5), { early }, { late, earlyN } },
        { "never due", { lower, day0, day9, midnight, wednesday }, QTime(23, 59), {},
            { lower, day0, day9, midnight, wednesday } },
        { "after a blank line", { QStringLiteral("   "), early }, QTime(9, 5), {},
            { QStringLiteral("   "), early } },
        { "short line before", { shortLine, early }, QTime(9, 0), { early },
            { shortLine, earlyN } },
        { "a minute early", { early }, QTime(8, 59, 59), {}, { early } },
    };
    Form2Probe &f = settings();
    for (const Case &c : cases) {
        fired.clear();
        f.TIMING.setText(table(c.lines));
        runAt(f, QDateTime(kTuesday, c.at));
        EXPECT_EQ(fired, c.fires) << c.name;
        EXPECT_EQ(f.TIMING.text(), table(c.after)) << c.name;
    }
}

TEST_F(TimingRun, EditDuringTheHandOverSurvives)
{
    Form2Probe &f = settings();
    const QString added = QStringLiteral("typed while the entry went out");
    duringHandOver = [&] {
        if (fired.size() == 1)
            f.TIMING.setText(f.TIMING.text() + added + textfile::lineEnd);
    };
    f.TIMING.setText(table({ QStringLiteral("Y_8_09:00/256_016_1/SEND    /003~003/00,") }));
    runAt(f, QDateTime(kTuesday, QTime(10, 0)));
    EXPECT_EQ(f.TIMING.text(),
        table({ QStringLiteral("N_8_09:00/256_016_1/SEND    /003~003/00,"), added }));
}

TEST_F(TimingRun, StopDuringAHandOverEndsAfterIt)
{
    Form2Probe &f = settings();
    duringHandOver = [&] { f.Command15.click(); };
    f.setTimingClock([] { return QDateTime(kTuesday, QTime(10, 0)); });
    f.Command15.click();
    EXPECT_FALSE(f.timingRunning());
    EXPECT_EQ(fired, QStringList({ texts::timingDesignLines[0] }));
    EXPECT_TRUE(f.TIMING.text().startsWith(QStringLiteral("N_8_08:30")));
    EXPECT_TRUE(f.TIMING.text().contains(texts::timingDesignLines[1]));
    EXPECT_EQ(f.Command15.caption(), texts::timingStart);
    EXPECT_EQ(f.Frame3.caption(), texts::timingFrameStopped);
}

using TimingTable = TimingRun;

TEST_F(TimingTable, UnblockCases)
{
    const QString n1 = QStringLiteral("N_1_08:30/256_016_1/SEND    /001~002/01,");
    const QString n2 = QStringLiteral("N_2_09:15/256_016_1/SEND    /003~003/00,");
    const QString n3 = QStringLiteral("N_3_11:45/256_016_1/SEND    /004~006/04,");
    const QString shortLine = QStringLiteral("short");
    struct Case {
        const char *name;
        const char *first; // nullptr: the input box cancelled
        bool ok;
        QStringList before;
        QStringList after;
    };
    const Case cases[] = {
        { "from line 2, own times", "2", false, { n1, n2, n3 },
            { n1, QStringLiteral("Y_2_09:15/256_016_1/SEND    /003~003/00,"),
                QStringLiteral("Y_3_11:45/256_016_1/SEND    /004~006/04,") } },
        { "from line 1, due now", "1", true, { n1, n2 },
            { QStringLiteral("Y_8_00:00/256_016_1/SEND    /001~002/01,"),
                QStringLiteral("Y_8_00:00/256_016_1/SEND    /003~003/00,") } },
        { "line 0 counts as 1", "0", false, { n1 },
            { QStringLiteral("Y_1_08:30/256_016_1/SEND    /001~002/01,") } },
        { "no line, due now: flags stay", nullptr, true, { n1 },
            { QStringLiteral("N_8_00:00/256_016_1/SEND    /001~002/01,") } },
        { "short line kept with the lines after it", "1", false, { n1, shortLine, n2 },
            { QStringLiteral("Y_1_08:30/256_016_1/SEND    /001~002/01,"), shortLine,
                QStringLiteral("Y_2_09:15/256_016_1/SEND    /003~003/00,") } },
        { "cancel twice: nothing", nullptr, false, { n1, n2 }, { n1, n2 } },
    };
    Form2Probe &f = settings();
    for (const Case &c : cases) {
        f.TIMING.setText(table(c.before));
        if (c.first)
            dialogs.answerInput(QString::fromUtf8(c.first));
        else
            dialogs.cancelInput();
        if (c.ok)
            dialogs.answerOk();
        else
            dialogs.answerCancel();
        f.Command14.click();
        EXPECT_EQ(f.TIMING.text(), table(c.after)) << c.name;
    }
    const auto &q = dialogs.asked().back();
    EXPECT_EQ(q.prompt, texts::unblockQuestion);
    EXPECT_EQ(q.title, texts::unblockQuestionTitle);
    EXPECT_EQ(q.buttons, forms::MessageButtons::OkCancel);
}

TEST_F(TimingTable, SaveThenLoadGivesTheSameTable)
{
    Form2Probe &f = settings();
    const QString text = table({ texts::timingDesignLines[0], QStringLiteral("中文 note") });
    f.TIMING.setText(text);
    dialogs.answerSaveFile(path(QStringLiteral("WEEK")));
    f.Command12.click();
    EXPECT_EQ(contents(QStringLiteral("WEEK.TIM")), cp::encode(text));
    f.Command16.click();
    EXPECT_EQ(f.TIMING.text(), texts::timingSampleLine + textfile::lineEnd);
    dialogs.answerOpenFile(path(QStringLiteral("WEEK.TIM")));
    f.Command13.click();
    EXPECT_EQ(f.TIMING.text(), text);
    // Cancel: the table stays, without a beep.
    const int beeps = dialogs.beeps();
    dialogs.cancelOpenFile();
    f.Command13.click();
    EXPECT_EQ(f.TIMING.text(), text);
    EXPECT_EQ(dialogs.beeps(), beeps);
}

TEST_F(TimingTable, MenuShowsTheFrameWithTimeTim)
{
    const QString text = table({ texts::timingDesignLines[2] });
    put(QStringLiteral("time.tim"), cp::encode(text));
    Form1Probe &w = start();
    w.SZDSFSB.click();
    EXPECT_EQ(w.form2().TIMING.text(), text);
    EXPECT_TRUE(w.form2().isVisible());
}

TEST_F(TimingTable, HelpShowsItsSixLines)
{
    Form2Probe &f = settings();
    f.Label12_Click();
    const auto &q = dialogs.asked().back();
    EXPECT_EQ(q.title, texts::timingHelpTitle);
    EXPECT_EQ(q.prompt, texts::timingHelpLines.join(textfile::lineEnd) + textfile::lineEnd);
}

} // namespace
