/*
 * Checks how a sign's answer is awaited, judged and put into words. The wait starts the window's
 * timer and pumps events until three bytes are in the buffer or the timer has stopped, then hands
 * what it read to the judging step. That yields a kind and an address, from which the status text
 * is built. Time is counted in pumps, so no test depends on the clock.
 */
#include "core/frame/reply.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using frame::Reply;
using Kind = frame::Reply::Kind;

TEST(JudgeReply, TheThirdByteIsTheAddressWhateverTheFirstTwo)
{
    // Only 55 aa in front makes a good reply, yet the address is taken from the third byte even
    // when those two are wrong. Bytes after the third are ignored, and fewer than three give no
    // reply with address 0.
    const struct {
        const char *hex;
        Kind kind;
        int address;
    } cases[] = {
        { "55aa07", Kind::Good, 7 },
        { "000007", Kind::Wrong, 7 },
        { "55ab01", Kind::Wrong, 1 },
        { "55aa05ffff", Kind::Good, 5 },
        { "55aa", Kind::None, 0 },
        { "", Kind::None, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        const Reply r = frame::judgeReply(QByteArray::fromHex(c.hex));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.address, c.address);
    }
}

TEST(ReplyStatus, NumberWithLeadingBlankThenTheSendersText)
{
    // The sender's own table of texts decides the wording around the number. Without a reply the
    // number is left out.
    EXPECT_EQ(
        frame::replyStatus({ Kind::Good, 7 }, texts::sendReply), QStringLiteral(" 7號屏 返回OK!"));
    EXPECT_EQ(frame::replyStatus({ Kind::Wrong, 7 }, texts::sendReply),
        QStringLiteral(" 7號屏 返回誤碼!"));
    EXPECT_EQ(frame::replyStatus({ Kind::None, 0 }, texts::sendReply), QStringLiteral("發送完成!"));
    EXPECT_EQ(frame::replyStatus({ Kind::Good, 5 }, texts::autoReply),
        QStringLiteral(" 5#LED：RETURN OK！"));
    EXPECT_EQ(
        frame::replyStatus({ Kind::None, 0 }, texts::autoReply), QStringLiteral("NO RETURN！"));
}

// A window whose timer stops after a given number of pumps.
struct CountingTimer : services::QuietServices {
    int startedWith = -1;
    int pumps = 0;
    int pumpsUntilTick = 0;
    sim::FakePort *port = nullptr;
    // Pumps are numbered from 1, so -1 never matches and the port pointer may stay null when
    // nothing is to be delivered.
    int deliverAtPump = -1;
    QByteArray deliver;

    void startTimer(int ms) override { startedWith = ms; }
    // With the default of zero pumps the timer counts as stopped from the start.
    bool timerRunning() override { return pumps < pumpsUntilTick; }
    void pump() override
    {
        ++pumps;
        if (pumps == deliverAtPump)
            port->receive(deliver);
    }
    services::WindowServices &timer() { return *this; }
};

TEST(AwaitReply, ReadsAllOnceThreeBytesHaveCome)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    CountingTimer t;
    t.port = &port;
    t.pumpsUntilTick = 50;
    // The bytes come on the third of 50 possible pumps, so a count of 3 shows that the wait ends
    // on arrival.
    t.deliverAtPump = 3;
    t.deliver = QByteArray::fromHex("55aa0207");
    const Reply r = frame::awaitReply(port, 400, t.timer());
    EXPECT_EQ(r, (Reply { Kind::Good, 2 }));
    EXPECT_EQ(t.startedWith, 400);
    EXPECT_EQ(t.pumps, 3);
    EXPECT_EQ(port.inBufferCount(), 0); // the fourth byte was read and dropped
}

TEST(AwaitReply, FewerThanThreeBytesWithinTheWaitIsNoReply)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    // Two bytes are one short, so the wait uses up all five pumps.
    port.receive(QByteArray::fromHex("55aa"));
    CountingTimer t;
    t.pumpsUntilTick = 5;
    EXPECT_EQ(frame::awaitReply(port, 500, t.timer()).kind, Kind::None);
    EXPECT_EQ(t.pumps, 5);
}

TEST(AwaitReply, BytesAlreadyThereCount)
{
    // The automatic sender does not clear its input: a reply that came before the wait counts.
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    port.receive(QByteArray::fromHex("000009"));
    // This timer never runs, so the reply is found without a single pump.
    CountingTimer t;
    EXPECT_EQ(frame::awaitReply(port, 500, t.timer()), (Reply { Kind::Wrong, 9 }));
}

TEST(FakePortReplies, AScriptedReplySurvivesAClearRightAfterTheLastWrite)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    // The 2 is the number of the write that releases the reply: nothing is there after "a", and
    // after "b" all three bytes come through despite the clear.
    port.scriptReply(QByteArray::fromHex("55aa01"), 2);
    ASSERT_TRUE(port.write("a").ok());
    EXPECT_EQ(port.inBufferCount(), 0);
    ASSERT_TRUE(port.write("b").ok());
    port.clearInput();
    EXPECT_EQ(port.inBufferCount(), 3);
    EXPECT_EQ(port.readAll(), QByteArray::fromHex("55aa01"));
}

} // namespace
