/*
 * Runs a form timer's blocking wait on the live event loop and checks what ends it: its own tick,
 * a disable from elsewhere, a second wait on the same timer, or quitting. While wait() blocks the
 * test body, a zero-delay single shot queued beforehand acts from inside the wait. The result is
 * true after a tick or a disable and false once quitting is set. That flag outlives a test, so the
 * fixture clears it in TearDown.
 */
#include "forms/events.h"
#include "forms/formtimer.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// A wait that never ends would hang the suite; the watchdog ends it through the quitting
// state and fails the test instead.
struct TimerTest : ::testing::Test {
    forms::FormTimer timer { nullptr, QStringLiteral("Timer1") };
    QTimer watchdog;
    bool watchdogFired = false;
    int ticks = 0;

    void SetUp() override
    {
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            watchdogFired = true;
            forms::setQuitting(true);
        });
        // Far shorter than the hour-long waits below, so one that misses its early ending trips
        // the watchdog instead of running on.
        watchdog.start(20000);
    }
    void TearDown() override
    {
        EXPECT_FALSE(watchdogFired) << "a wait did not end";
        forms::setQuitting(false);
    }
    // A window's tick handler: it disables its timer.
    void disableOnTick()
    {
        QObject::connect(&timer, &forms::FormTimer::tick, [this] {
            ++ticks;
            timer.setEnabled(false);
        });
    }
};

TEST_F(TimerTest, WaitEndsWhenTheTickHandlerDisablesTheTimer)
{
    disableOnTick();
    EXPECT_TRUE(timer.wait(5));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 5);
}

TEST_F(TimerTest, WaitEndsAtTheTickEvenWhenTheHandlerLeavesTheTimerOn)
{
    // This handler only counts, so the disabled state checked below comes from the wait itself.
    QObject::connect(&timer, &forms::FormTimer::tick, [this] { ++ticks; });
    EXPECT_TRUE(timer.wait(5));
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.enabled());
}

TEST_F(TimerTest, WaitEndsAtOnceWhenAnotherCommandDisablesTheTimer)
{
    disableOnTick();
    QTimer::singleShot(0, [this] { timer.setEnabled(false); });
    // An hour cannot elapse here, so zero ticks shows that the disable ended the wait.
    EXPECT_TRUE(timer.wait(3600 * 1000));
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, ANestedWaitTakesTheTimerOverAndEndsTheOuterWait)
{
    disableOnTick();
    bool innerEnded = false;
    QTimer::singleShot(0, [&] {
        // Runs inside the outer wait; its 5 ms replace the hour, and the single tick ends both
        // waits.
        timer.wait(5);
        innerEnded = true;
    });
    EXPECT_TRUE(timer.wait(3600 * 1000));
    EXPECT_TRUE(innerEnded);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, QuittingEndsAWait)
{
    disableOnTick();
    QTimer::singleShot(0, [] { forms::setQuitting(true); });
    EXPECT_FALSE(timer.wait(3600 * 1000));
    EXPECT_FALSE(timer.enabled());
    EXPECT_FALSE(timer.wait(5)) << "no wait starts while quitting";
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, AWaitOfNoTimeDoesNotWait)
{
    disableOnTick();
    for (int ms : { 0, -100 }) {
        EXPECT_TRUE(timer.wait(ms));
        EXPECT_FALSE(timer.enabled());
    }
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, AnIntervalOfZeroNeverTicks)
{
    QObject::connect(&timer, &forms::FormTimer::tick, [this] { ++ticks; });
    timer.setInterval(0);
    timer.setEnabled(true);
    forms::FormTimer other;
    QObject::connect(&other, &forms::FormTimer::tick, [&] { other.setEnabled(false); });
    // Keeps the event loop running for 20 ms, in which the enabled zero-interval timer has its
    // chance to tick.
    other.wait(20);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(timer.enabled());
}

// The quit request of a closing last window reaches the waits long before aboutToQuit, which
// only comes when the main loop returns. Runs in a child process, which really quits.
TEST(QuitDeathTest, ClosingTheLastWindowEndsARunningWait)
{
    // This style runs the test binary anew for the child instead of carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QWidget window;
            window.show();
            forms::FormTimer timer;
            bool waitResult = true;
            bool quittingSeen = false;
            QTimer::singleShot(30000, [] { std::exit(2); }); // the wait did not end
            QTimer::singleShot(0, [&] {
                // Queued from within a callback, so the close comes only once the wait below is
                // processing events.
                QTimer::singleShot(0, [&] { window.close(); });
                waitResult = timer.wait(3600 * 1000);
                quittingSeen = forms::quitting();
            });
            QApplication::exec();
            std::exit(!waitResult && quittingSeen ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
