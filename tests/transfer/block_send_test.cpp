/*
 * Runs transfer::sendBlock, and once the BlockSend beneath it, against a fake port and a fake host
 * and checks what reaches the line and in which order. The host writes its status, hourglass and
 * wait marks into the port's own record, so script() gives one sequence of both sides to compare.
 * The tests go from the full good path through preamble, end marker and reply to refusals before
 * the port is opened and failures after that. LinkGuard is checked along the way: the line is held
 * during a send and has to be free again whichever way the send ends.
 */
#include "core/transfer/block_send.h"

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
using transfer::BlockOptions;
using transfer::LinkGuard;
using transfer::SendResult;
using Outcome = transfer::SendResult::Outcome;

// GoogleTest builds a new fixture for each test, so no record or hold carries over. The host is
// built on the port and must stay declared after it.
class BlockSendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.linkState.portNumber = 2;
        host.linkState.address = 1;
        options.sendingText = QStringLiteral("sending");
        options.sentText = QStringLiteral("sent");
        options.doneBeeps = 3;
    }

    // The parity switch's pause is the main window's; it goes into the record as its own mark.
    SendResult send(const blocks::Payload &payload, quint8 command = 0xAB)
    {
        // The pause is handed in as a function, so it shows up as "main wait 100" where the host's
        // own wait would have left "wait 100".
        return transfer::sendBlock(
            port, guard, host, host.link(),
            [this](int ms) { port.mark(QStringLiteral("main wait %1").arg(ms)); }, command, payload,
            options);
    }

    FakePort port;
    FakeHost host { port };
    LinkGuard guard;
    BlockOptions options;
};

TEST_F(BlockSendTest, FrameThenPayloadOneByteAWrite)
{
    const SendResult r = send(QByteArray::fromHex("1e20"));
    // A write is recorded with the settings in force at that moment. The address byte must leave
    // with mark parity and the frame and payload with space parity, so the switch has to fall
    // between them.
    const QString s = QStringLiteral(" @9600,S,8,1");
    EXPECT_EQ(script(port),
        QStringList({
            "status sending",
            "hourglass on",
            "settings 9600,M,8,1",
            "open 2",
            "write 01 @9600,M,8,1",
            "main wait 100",
            "settings 9600,S,8,1",
            "write 55" + s,
            "write ab" + s,
            "write 1e" + s,
            "write 20" + s,
            "clear input",
            "close",
            "settings 9600,M,8,1",
            "status sent",
            "hourglass off",
        }));
    EXPECT_EQ(r.outcome, Outcome::Sent);
    EXPECT_EQ(r.beeps, 3);
    // The hold ends with the call; otherwise the next sender would be told that the port is busy.
    EXPECT_FALSE(guard.busy());
}

TEST_F(BlockSendTest, PreambleWhenTheLinkAsksAndNoSwitchWithoutMarkParity)
{
    // With parity "N" there is nothing to switch.
    host.linkTexts = { QStringLiteral("4800,N"), QStringLiteral("N"), QStringLiteral("4800") };
    host.linkState.preamble = true;
    EXPECT_EQ(send(QByteArray::fromHex("07"), 0xCC).outcome, Outcome::Sent);
    // 24 bytes in all: the address, ten pairs 55 aa, then 55, the command cc and the payload 07.
    QByteArray expected("\x01");
    for (int i = 0; i < 10; ++i)
        expected += QByteArray::fromHex("55aa");
    expected += QByteArray::fromHex("55cc07");
    EXPECT_EQ(port.written(), expected);
    for (const sim::PortEvent &w : port.writes())
        EXPECT_EQ(w.settings.parity, serial::Parity::None);
}

TEST_F(BlockSendTest, EndMarkerOnTheReopenedPortWithTheAddressSettings)
{
    options.endMarker = true;
    options.doneBeeps = 0;
    EXPECT_EQ(send(QByteArray::fromHex("10"), 0x5A).outcome, Outcome::Sent);
    // Ten entries come before the close: status, hourglass, settings, open, address, pause,
    // settings, 55, command and one payload byte. A longer payload would move the tail by one
    // entry a byte.
    const QStringList tail = script(port).mid(10, 5);
    EXPECT_EQ(tail,
        QStringList(
            { "close", "settings 9600,M,8,1", "open 2", "write fe @9600,M,8,1", "clear input" }));
}

TEST_F(BlockSendTest, ReplyAwaitedWhenAsked)
{
    // Must be set before the send. The 5 in the status is the reply's third byte, not the address
    // 1 that the frame went to.
    options.replyWaitMs = 400;
    options.replyTexts
        = { QStringLiteral("good"), QStringLiteral("wrong"), QStringLiteral("none") };
    options.sentText.clear();
    port.scriptReply(QByteArray::fromHex("55aa05"), 0);
    const SendResult r = send(QByteArray::fromHex("01"), 0xBB);
    EXPECT_EQ(r.status, QStringLiteral(" 5good"));
    EXPECT_EQ(r.reply.kind, frame::Reply::Kind::Good);
}

// In these cases the send has to give up before the port is opened: openCount() stays 0, and the
// status still reaches the host.
TEST_F(BlockSendTest, RefusalsSendNothing)
{
    const struct {
        const char *what;
        std::function<void(FakePort &, FakeHost &, LinkGuard &, LinkGuard::Hold &)> set;
        blocks::Payload payload;
        Outcome outcome;
        QString status;
        int beeps;
    } cases[] = {
        { "line held",
            [](FakePort &, FakeHost &, LinkGuard &g, LinkGuard::Hold &h) { h = g.take(); },
            QByteArray("\x01"), Outcome::Busy, texts::portBusy, 2 },
        { "value gives no byte", [](FakePort &, FakeHost &, LinkGuard &, LinkGuard::Hold &) {},
            blocks::Refusal { QStringLiteral("XZY"), QStringLiteral("XZY bad") }, Outcome::Refused,
            QStringLiteral("XZY bad"), 0 },
        { "address 256",
            [](FakePort &, FakeHost &h, LinkGuard &, LinkGuard::Hold &) {
                h.linkState.address = 256;
            },
            QByteArray("\x01"), Outcome::PortFailed, texts::settingsPortError, 0 },
        { "baud the line cannot carry",
            [](FakePort &, FakeHost &h, LinkGuard &, LinkGuard::Hold &) {
                h.linkTexts.comset = QStringLiteral("abc,M");
            },
            QByteArray("\x01"), Outcome::PortFailed, texts::settingsPortError, 0 },
    };
    for (const auto &c : cases) {
        FakePort p;
        FakeHost h(p);
        LinkGuard g;
        // Lives outside the case's function, because a hold that ended there would free the line
        // before sendBlock is called.
        LinkGuard::Hold held;
        // Takes over the port number and address from SetUp() before the case spoils one of them;
        // the link texts stay at the host's defaults.
        h.linkState = host.linkState;
        c.set(p, h, g, held);
        const SendResult r = transfer::sendBlock(
            p, g, h, h.link(), [](int) {}, 0xAB, c.payload, options);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(h.status, c.status) << c.what;
        EXPECT_EQ(r.beeps, c.beeps) << c.what;
        EXPECT_EQ(p.openCount(), 0) << c.what;
        EXPECT_TRUE(p.writes().isEmpty()) << c.what;
        // Frees the line for the first case. In the others nothing was taken, and the check below
        // shows that the send itself left no hold.
        held.release();
        EXPECT_FALSE(g.busy()) << c.what;
    }
}

TEST_F(BlockSendTest, PortFailureClosesThePortAndSoundsNothing)
{
    // Writes count from 0: the address, 55, the command, then the payload. Failing from 1 hits the
    // frame and gives the port error; failing from 3 hits the first payload byte, when the line
    // already stood.
    const struct {
        const char *what;
        std::function<void(FakePort &)> set;
        QString status; // the line lost once the frame is open
    } cases[] = {
        { "port missing", [](FakePort &p) { p.refuseOpen(); }, texts::settingsPortError },
        { "header write", [](FakePort &p) { p.failWritesFrom(1); }, texts::settingsPortError },
        { "payload write", [](FakePort &p) { p.failWritesFrom(3); }, texts::lineLost },
    };
    for (const auto &c : cases) {
        FakePort p;
        FakeHost h(p);
        h.linkState = host.linkState;
        c.set(p);
        // The fixture's guard serves all three cases, so a hold left by one would turn the next
        // into Busy.
        const SendResult r = transfer::sendBlock(
            p, guard, h, h.link(), [](int) {}, 0xAB, QByteArray("\x01\x02"), options);
        EXPECT_EQ(r.outcome, Outcome::PortFailed) << c.what;
        EXPECT_EQ(h.status, c.status) << c.what;
        EXPECT_EQ(r.beeps, 0) << c.what;
        EXPECT_FALSE(p.isOpen()) << c.what;
        EXPECT_FALSE(guard.busy()) << c.what;
    }
}

TEST_F(BlockSendTest, TheSendHoldsTheLineWhileItWaits)
{
    bool heldDuringWait = false;
    host.onWait = [&](int) { heldDuringWait = guard.busy(); };
    // Without a pause function the parity switch waits through the host, so onWait sees both
    // waits. The flag keeps the answer of the last one, the 300 ms.
    transfer::BlockSend s(port, guard, host, host.link(), nullptr);
    ASSERT_TRUE(s.begin());
    ASSERT_TRUE(s.open(0x5A));
    ASSERT_TRUE(s.wait(300));
    s.finish(QString(), 0);
    EXPECT_TRUE(heldDuringWait);
    EXPECT_FALSE(guard.busy());
    // The parity switch without a wait of its own runs on the window's timer; every wait
    // counts from the drained line.
    const QStringList waits = testing_transfer::only(script(port), { "wait", "drain" });
    EXPECT_EQ(waits, QStringList({ "wait 100", "wait 300" }));
}

} // namespace
