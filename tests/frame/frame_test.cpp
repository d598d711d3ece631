/*
 * Checks the exact order of settings changes, opens, writes and closes that starts, ends and
 * closes a frame. The fake port records each operation as text, and each write carries the
 * settings in force at that moment. The wait callback adds its mark to the same record, so one
 * list comparison fixes both order and parity. On an ordinary link the sequence is settings, open,
 * address byte, then for mark parity a wait and a switch to space, an optional preamble and the
 * header. A fixed link follows its own order, with the port closed and reopened between the steps.
 */
#include "core/frame/frame.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using sim::FakePort;
using sim::PortEvent;

QStringList script(const FakePort &port)
{
    return sim::portScript(port);
}

frame::Wait recordingWait(FakePort &port)
{
    // Records the wait instead of sleeping, so the tests take no time. The port is captured by
    // reference and must outlive the callback.
    return [&port](int ms) { port.mark(QStringLiteral("wait %1").arg(ms)); };
}

// The comset text gives the settings for the address byte and drux the rate for the data after a
// switch to space. The address is a double, so that tests can pass values that are no byte.
frame::Link link(const QString &comset, const QString &check, double address, bool preamble,
    const QString &drux = QStringLiteral("9600"))
{
    return frame::controllerLink(
        { comset, check, drux }, 2, QStringLiteral("/sign/"), address, preamble);
}

QStringList preambleWrites(const QString &settings)
{
    QStringList out;
    // Ten pairs, each byte as a write of its own, because the port records writes one by one.
    for (int i = 0; i < 10; ++i)
        out << QStringLiteral("write 55 @") + settings << QStringLiteral("write aa @") + settings;
    return out;
}

TEST(OpenFrame, MarkParitySendsAddressThenWaitsAndSwitchesToSpace)
{
    FakePort port;
    ASSERT_TRUE(frame::openFrame(
        port, link("9600,M", "M", 5, false), frame::PageTransfer, recordingWait(port))
                    .ok());
    // With eight data bits, mark parity sets the ninth bit and space parity clears it, so only the
    // address byte goes out with that bit set. The wait must therefore stand between the address
    // and the switch.
    EXPECT_EQ(script(port),
        QStringList({ "settings 9600,M,8,1", "open 2", "write 05 @9600,M,8,1", "wait 100",
            "settings 9600,S,8,1", "write 55 @9600,S,8,1", "write aa @9600,S,8,1" }));
    EXPECT_EQ(port.programFolder(), QStringLiteral("/sign/"));
}

TEST(OpenFrame, LowerCaseMarkSwitchesToo)
{
    FakePort port;
    ASSERT_TRUE(frame::openFrame(
        port, link("9600,m", "m", 1, false), frame::AttributeBlock, recordingWait(port))
                    .ok());
    // The lower-case letter is recorded as a capital, and the header's second byte follows the
    // block type: ab here, aa for a page transfer.
    EXPECT_EQ(script(port),
        QStringList({ "settings 9600,M,8,1", "open 2", "write 01 @9600,M,8,1", "wait 100",
            "settings 9600,S,8,1", "write 55 @9600,S,8,1", "write ab @9600,S,8,1" }));
}

TEST(OpenFrame, OtherParityLettersKeepTheAddressSettingsAndDoNotWait)
{
    for (const char *letter : { "N", "E", "O", "S", "n" }) {
        SCOPED_TRACE(letter);
        FakePort port;
        // The rate differs from the 9600 that link() puts into drux. Finding 19200 on every write
        // shows that drux plays no part when there is no switch.
        const QString comset = QStringLiteral("19200,") + letter;
        ASSERT_TRUE(frame::openFrame(
            port, link(comset, letter, 7, false), frame::PageTransfer, recordingWait(port))
                        .ok());
        // The expected text goes through the same parsing as the link, so that "n" is compared in
        // the form the port records.
        const QString in = serial::PortSettings::parse(comset + ",8,1")->toString();
        EXPECT_EQ(script(port),
            QStringList({ "settings " + in, "open 2", "write 07 @" + in, "write 55 @" + in,
                "write aa @" + in }));
    }
}

TEST(OpenFrame, PreambleGoesBetweenTheSwitchAndTheHeader)
{
    FakePort port;
    ASSERT_TRUE(frame::openFrame(
        port, link("9600,M", "M", 0, true), frame::PageTransfer, recordingWait(port))
                    .ok());
    // Ten pairs come from the preamble and one from the page header, which makes the eleven
    // counted below.
    const QStringList expected = QStringList({ "settings 9600,M,8,1", "open 2",
                                     "write 00 @9600,M,8,1", "wait 100", "settings 9600,S,8,1" })
        + preambleWrites("9600,S,8,1")
        + QStringList({ "write 55 @9600,S,8,1", "write aa @9600,S,8,1" });
    EXPECT_EQ(script(port), expected);
    // A page transfer with the preamble starts 55 AA eleven times after the address.
    EXPECT_EQ(port.written(), QByteArray::fromHex("00") + QByteArray::fromHex("55aa").repeated(11));
}

TEST(OpenFrame, AnOpenPortIsClosedFirst)
{
    FakePort port;
    ASSERT_TRUE(port.open(2, "/sign/").ok());
    port.clearRecord();
    // The empty wait callback is allowed here because parity N never reaches the wait.
    ASSERT_TRUE(frame::openFrame(port, link("9600,N", "N", 3, false), frame::ZoneBlock, {}).ok());
    EXPECT_EQ(script(port).mid(0, 3), QStringList({ "settings 9600,N,8,1", "close", "open 2" }));
}

TEST(AddressByte, RoundsHalvesToEvenAndRefusesWhatIsNoByte)
{
    // The range is checked after rounding, not before. So 255.4 becomes 255 and passes, while
    // 255.5 rounds to the even 256 and is refused; -0.5 rounds to zero and passes, while -0.6
    // becomes -1 and is refused.
    const struct {
        double cod;
        int byte; // -1: none
    } cases[] = { { 0, 0 }, { 5, 5 }, { 2.5, 2 }, { 3.5, 4 }, { 255, 255 }, { 255.4, 255 },
        { 255.5, -1 }, { 256, -1 }, { -0.5, 0 }, { -0.6, -1 }, { -1, -1 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cod);
        const std::optional<quint8> b = frame::addressByte(c.cod);
        if (c.byte < 0)
            EXPECT_FALSE(b.has_value());
        else
            EXPECT_EQ(b, std::optional<quint8>(quint8(c.byte)));
    }
}

TEST(OpenFrame, AnAddressThatIsNoByteFailsAfterTheOpenWithNothingSent)
{
    FakePort port;
    const serial::Status s = frame::openFrame(
        port, link("9600,M", "M", 256, false), frame::PageTransfer, recordingWait(port));
    EXPECT_FALSE(s.ok());
    // The address is judged only once the port is open, so this failure leaves an open port for
    // the caller to close.
    EXPECT_EQ(script(port), QStringList({ "settings 9600,M,8,1", "open 2" }));
    EXPECT_TRUE(port.isOpen()); // the sender's failure path closes it
}

TEST(OpenFrame, FailuresEndTheFrameAndAreReturned)
{
    {
        SCOPED_TRACE("port cannot be opened");
        FakePort port;
        port.refuseOpen("busy");
        const serial::Status s = frame::openFrame(
            port, link("9600,M", "M", 1, false), frame::PageTransfer, recordingWait(port));
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message(), QStringLiteral("busy"));
        EXPECT_EQ(port.written(), QByteArray());
    }
    {
        SCOPED_TRACE("address settings that the texts do not give: the port is not touched");
        FakePort port;
        EXPECT_FALSE(frame::openFrame(
            port, link("9600,X", "X", 1, false), frame::PageTransfer, recordingWait(port))
                         .ok());
        EXPECT_EQ(script(port), QStringList());
    }
    {
        SCOPED_TRACE("data settings that the texts do not give: no address byte goes out");
        FakePort port;
        // The rate is spelt with two letters O, so only the settings for the switch are unusable.
        // Both settings are worked out before the port is touched, or the address would go out
        // with no data able to follow.
        const frame::Link l = link("9600,M", "M", 1, false, QStringLiteral("96OO"));
        EXPECT_FALSE(frame::openFrame(port, l, frame::PageTransfer, recordingWait(port)).ok());
        EXPECT_EQ(script(port), QStringList());
    }
    {
        SCOPED_TRACE("settings the device refuses");
        FakePort port;
        port.refuseSettings();
        EXPECT_FALSE(frame::openFrame(
            port, link("9600,M", "M", 1, false), frame::PageTransfer, recordingWait(port))
                         .ok());
        // A refused setting ends the frame before the open is tried.
        EXPECT_EQ(script(port), QStringList({ "settings 9600,M,8,1 FAILED" }));
    }
    {
        SCOPED_TRACE("a write fails");
        FakePort port;
        // Writes are counted from zero: number 0 is the address and succeeds, number 1 is the
        // first preamble byte and fails. Four events in all show that nothing is tried after it.
        port.failWritesFrom(1);
        EXPECT_FALSE(
            frame::openFrame(port, link("9600,N", "N", 1, true), frame::PageTransfer, {}).ok());
        EXPECT_EQ(port.written(), QByteArray::fromHex("01"));
        EXPECT_EQ(port.events().size(), 4); // settings, open, address, the failed write
    }
}

TEST(EndMarker, ClosesReopensWithTheAddressSettingsAndSendsFE)
{
    FakePort port;
    ASSERT_TRUE(frame::openFrame(
        port, link("9600,M", "M", 4, false), frame::FontDownload, recordingWait(port))
                    .ok());
    // The opened frame has left the port in space parity. Clearing the record leaves just the end
    // marker's steps, which must bring back mark parity before the fe goes out.
    port.clearRecord();
    ASSERT_TRUE(frame::sendEndMarker(port, link("9600,M", "M", 4, false)).ok());
    EXPECT_EQ(script(port),
        QStringList({ "close", "settings 9600,M,8,1", "open 2", "write fe @9600,M,8,1" }));
}

TEST(CloseFrame, ClosesAndLeavesTheGivenSettings)
{
    FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    frame::closeFrame(port, link("9600,M", "M", 1, false));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.settings().toString(), QStringLiteral("9600,M,8,1"));

    // A closed port is not closed again; settings the texts do not give are passed over.
    port.clearRecord();
    frame::closeFrame(port, link("x", "M", 1, false));
    EXPECT_EQ(script(port), QStringList());
    EXPECT_EQ(port.settings().toString(), QStringLiteral("9600,M,8,1"));
}

TEST(FixedFrame, MarkForTheAddressSpaceAfterReopeningNoPreambleNoWait)
{
    FakePort port;
    ASSERT_TRUE(port.open(3, "/sign/").ok()); // an open port is no reason to refuse
    port.clearRecord();
    const frame::Link l = frame::fixedLink(QStringLiteral("9600"), 3, QStringLiteral("/sign/"), 6);
    ASSERT_TRUE(frame::openFrame(port, l, frame::PageTransfer, recordingWait(port)).ok());
    // Unlike the ordinary link, the settings follow the first open, the change to space happens
    // while the port is closed, and a last close and open follow the header. Although a wait
    // callback is given, no wait appears.
    EXPECT_EQ(script(port),
        QStringList({ "close", "open 3", "settings 9600,M,8,1", "write 06 @9600,M,8,1", "close",
            "settings 9600,S,8,1", "open 3", "write 55 @9600,S,8,1", "write aa @9600,S,8,1",
            "close", "open 3" }));
    EXPECT_TRUE(port.isOpen());

    port.clearRecord();
    frame::closeFrame(port, l);
    EXPECT_EQ(script(port), QStringList({ "close", "settings 9600,M,8,1" }));
}

TEST(FixedFrame, FailuresAreReturned)
{
    frame::Link l = frame::fixedLink(QStringLiteral("9600"), 1, QString(), 300);
    FakePort port;
    // The address 300 is no byte, so the frame stops after the settings. This port starts closed,
    // so no close is recorded first.
    EXPECT_FALSE(frame::openFrame(port, l, frame::PageTransfer, {}).ok());
    EXPECT_EQ(script(port), QStringList({ "open 1", "settings 9600,M,8,1" }));

    FakePort refused;
    refused.refuseOpen();
    // A valid address leaves the refused open as the one cause of the next failure.
    l.address = 1;
    EXPECT_FALSE(frame::openFrame(refused, l, frame::PageTransfer, {}).ok());
    EXPECT_EQ(refused.written(), QByteArray());
}

} // namespace
