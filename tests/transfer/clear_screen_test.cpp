/*
 * Checks transfer::clearScreen, which sends the cleared preview as a single page followed by the
 * clock block. A fake port records the writes and a fake host adds its own marks, so the tests can
 * compare the whole order of events, the status texts and the beeps. The good path fixes the
 * complete script; the other tests cover the replies, a port left open, a line already held and
 * failures at different writes. The last test stands apart and checks the steps that redrawSteps
 * returns.
 */
#include "core/transfer/clear_screen.h"

#include "core/texts.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"
#include "tests/transfer/fake_host.h"

#include <gtest/gtest.h>

namespace
{

using sim::FakePort;
using testing_transfer::FakeHost;
using testing_transfer::script;
using transfer::LinkGuard;
using transfer::SendResult;
using Outcome = transfer::SendResult::Outcome;

class ClearScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A sign of 2 * 8 = 16 dots by 2 rows on a board with one colour plane, so the page is 2 *
        // 2 = 4 bytes and can be written out in the expected script. Of the parameters, 100
        // returns there as the wait after the address, 400 as the reply timer and 3 as the beeps.
        host.linkState.portNumber = 1;
        host.linkTexts.comset = QStringLiteral("9600,M");
        host.linkTexts.check = QStringLiteral("M");
        host.linkTexts.drux = QStringLiteral("9600");
        host.linkState.address = 3;
        host.params = { 100, 400, 2, 3, 16 };
        host.encode.boardType = 1;
        host.encode.scrlen = 2;
        host.encode.scrwid = 2;
    }

    SendResult clear() { return transfer::clearScreen(port, guard, host, host); }

    FakePort port;
    FakeHost host { port };
    LinkGuard guard;
};

TEST_F(ClearScreen, OnePageOfTheClearedPreviewAndTheClockBlock)
{
    // The cleared preview is the fake host's picture 0xA5: its first row gives a5 00, the second
    // 00 00. Before it go the page count 01 and one mode byte, 12.
    const SendResult r = clear();
    const QString s = QStringLiteral(" @9600,S,8,1");
    EXPECT_EQ(script(port),
        QStringList({
            "status LED屏幕清屏",
            "hourglass on",
            "settings 9600,M,8,1",
            "open 1",
            "write 03 @9600,M,8,1",
            "wait 100",
            "settings 9600,S,8,1",
            "write 55" + s,
            "write aa" + s,
            "write 01" + s,
            "write 12" + s, // no flash-erase wait, whatever bak1 says
            "clear preview",
            "pump",
            // What the preview holds once cleared: here its picture. The page's two rows
            // leave in one write.
            "write a5 00 00 00" + s,
            "write 02 00 01 02 00 03 00 07 03 01 04 00 05 00 09 00 00 00" + s,
            "clear input",
            "pump",
            "timer 400",
            "status 清屏OK!",
            "close",
            "settings 9600,M,8,1",
            "hourglass off",
        }));
    EXPECT_EQ(r.outcome, Outcome::Sent);
    EXPECT_EQ(r.beeps, 3);
}

TEST_F(ClearScreen, ReplyTexts)
{
    // The third byte of the reply appears as the number in the status, even when the reply is not
    // a good one. With no bytes at all the text has no number.
    const struct {
        const char *bytes;
        QString status;
    } cases[] = {
        { "55aa01", QStringLiteral(" 1#清屏OK,返回OK!") },
        { "010203", QStringLiteral(" 3#清屏OK,返回誤碼!") },
        { "", QStringLiteral("清屏OK!") },
    };
    for (const auto &c : cases) {
        FakePort p;
        FakeHost h(p);
        h.linkState = host.linkState;
        h.encode = host.encode;
        p.scriptReply(QByteArray::fromHex(c.bytes), 0);
        EXPECT_EQ(transfer::clearScreen(p, guard, h, h).status, c.status) << c.bytes;
    }
}

TEST_F(ClearScreen, AnOpenPortIsClosedFirst)
{
    ASSERT_TRUE(port.open(1, QString()).ok());
    // Drops the opening above from the record, so that what remains comes from clearScreen alone.
    // The port is closed after the new settings are given and before it is opened again.
    port.clearRecord();
    EXPECT_EQ(clear().outcome, Outcome::Sent);
    EXPECT_EQ(script(port).mid(1, 4),
        QStringList({ "hourglass on", "settings 9600,M,8,1", "close", "open 1" }));
}

TEST_F(ClearScreen, RefusedWhileAnotherSenderHoldsTheLine)
{
    // The hold needs a name: a temporary would be gone at the end of the line and the guard free
    // again. The refusal leaves a status and nothing else, not even an hourglass mark.
    const LinkGuard::Hold transferRunning = guard.take();
    const SendResult r = clear();
    EXPECT_EQ(r.outcome, Outcome::Busy);
    EXPECT_EQ(r.beeps, 2);
    EXPECT_EQ(script(port), QStringList({ "status 串口被占用!" }));
}

TEST_F(ClearScreen, FailuresAndRefusals)
{
    // Writes count from 0: address, 55, aa, page count and mode byte are 0 to 4, the bitmap is 5
    // and the clock block 6. Both refusals come from values that are checked before the port is
    // opened.
    const struct {
        const char *what;
        std::function<void(FakePort &, FakeHost &)> set;
        Outcome outcome;
        QString status;
    } cases[] = {
        { "port missing", [](FakePort &p, FakeHost &) { p.refuseOpen(); }, Outcome::PortFailed,
            texts::clearPortError },
        { "frame write", [](FakePort &p, FakeHost &) { p.failWritesFrom(0); }, Outcome::PortFailed,
            texts::clearPortError },
        // Once the frame is open, a failing write is a lost line, not a port to choose anew.
        { "bitmap write", [](FakePort &p, FakeHost &) { p.failWritesFrom(5); }, Outcome::PortFailed,
            texts::lineLost },
        { "clock write", [](FakePort &p, FakeHost &) { p.failWritesFrom(6); }, Outcome::PortFailed,
            texts::lineLost },
        { "no board type", [](FakePort &, FakeHost &h) { h.encode.boardType = -1; },
            Outcome::Refused, texts::refuseNoBoard },
        { "address 256", [](FakePort &, FakeHost &h) { h.linkState.address = 256; },
            Outcome::Refused, texts::refuseAddress },
    };
    for (const auto &c : cases) {
        FakePort p;
        FakeHost h(p);
        h.linkState = host.linkState;
        h.encode = host.encode;
        c.set(p, h);
        const SendResult r = transfer::clearScreen(p, guard, h, h);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.beeps, 0) << c.what;
        EXPECT_FALSE(p.isOpen()) << c.what;
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(p.openCount(), 0) << c.what;
            EXPECT_TRUE(p.writes().isEmpty()) << c.what;
        }
        // The input is emptied only after a complete send, so a send that broke off must not show
        // it.
        EXPECT_FALSE(script(p).contains("clear input")) << c.what;
        EXPECT_FALSE(guard.busy());
    }
}

// The bar moves one step away and back, so the last value is always the starting one. It goes up
// first, 5 to 6 to 5, except at 9999, where it goes down to 9998 and returns.
TEST(RedrawSteps, TheBarEndsWhereItStood)
{
    EXPECT_EQ(transfer::redrawSteps(5), QList<int>({ 6, 5 }));
    EXPECT_EQ(transfer::redrawSteps(1), QList<int>({ 2, 1 }));
    EXPECT_EQ(transfer::redrawSteps(9998), QList<int>({ 9999, 9998 }));
    EXPECT_EQ(transfer::redrawSteps(9999), QList<int>({ 9998, 9999 }));
}

} // namespace
