/*
 * Checks the pieces of a synchronised play one by one: the centred text, the byte frame for the
 * horizontal sign, the mode value read from a page record, the refusals at the start and the
 * status texts. These are compared as plain values; the last test sends a ready frame through a
 * fake port, which records the writes, their settings and the opening. The bytes of Chinese text
 * depend on a shared code page, so the fixture sets CP950 before a test and puts the former one
 * back afterwards.
 */
#include "core/lang/codepage.h"
#include "core/texts.h"
#include "core/timing/line_transfers.h"
#include "core/timing/sync_play.h"
#include "core/timing/timing_texts.h"
#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

class SyncPlay : public ::testing::Test
{
protected:
    void SetUp() override { cp::setSystemCodePage("CP950"); }
    void TearDown() override { cp::setSystemCodePage(m_saved); }
    // Read while the fixture is built, which is before SetUp runs, so it holds the page from
    // before CP950. TearDown therefore also undoes a test that switches to another page itself.
    QString m_saved = cp::systemCodePage();
};

TEST_F(SyncPlay, Centring)
{
    struct Case {
        QString text;
        double hp;
        QString centred;
    };
    // 中文AB counts by its bytes in CP950, 2 + 2 + 1 + 1 = 6. With hp 10 the difference is 4 and
    // half of it goes in front as blanks; with 7 the half blank is dropped. A text longer than hp,
    // as with 5, comes back uncut.
    const Case cases[] = {
        { QStringLiteral("中文AB"), 10, QStringLiteral("  中文AB") },
        { QStringLiteral("中文AB"), 5, QStringLiteral("中文AB") },
        { QStringLiteral("中文AB"), 6, QStringLiteral("中文AB") },
        { QStringLiteral("中文AB"), 7, QStringLiteral("中文AB") },
        { QStringLiteral("中文AB"), 8, QStringLiteral(" 中文AB") },
        // Half-even rounding of the difference first: 3.5 -> 4 -> 2 blanks, 2.5 -> 2 -> 1.
        { QStringLiteral("AB"), 5.5, QStringLiteral("  AB") },
        { QStringLiteral("AB"), 4.5, QStringLiteral(" AB") },
        { QString(), 4, QStringLiteral("  ") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::centredText(c.text, c.hp), c.centred) << c.hp;
}

TEST_F(SyncPlay, HorizontalSignFrame)
{
    const QString text = timing::centredText(QStringLiteral("中文AB"), 10);
    QByteArray expected("1");
    for (int i = 0; i < 10; ++i)
        expected += "\x55\xAA";
    expected += "\x55\xDD\x31";
    expected += "\x33\x32\x31"; // speed 3, mode 2, then the line
    // The two blanks come from the centring above, 中 and 文 take two bytes each in CP950, and a
    // carriage return ends the frame.
    expected += "\x20\x20\xA4\xA4\xA4\xE5\x41\x42\x0D";
    EXPECT_EQ(timing::horizontalSignFrame(1, 0x32, text), expected);
}

TEST_F(SyncPlay, HorizontalSignFrameInGbk)
{
    cp::setSystemCodePage("GBK");
    const auto frame = timing::horizontalSignFrame(0, 0x11, QStringLiteral("中文"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->left(1), QByteArray("0"));
    // Position 21 skips the address character and the ten two-byte pairs, 1 + 10 * 2. The same two
    // characters now have their GBK bytes, so the code page is looked up when the frame is built.
    EXPECT_EQ(frame->mid(21), QByteArray("\x55\xDD\x31\x31\x31\x31\xD6\xD0\xCE\xC4\x0D"));
}

TEST_F(SyncPlay, AddressCharacterMustBeAByte)
{
    // The address is sent as the character 48 places above it: 207 + 48 = 255 still fits a byte,
    // 208 would need 256 and gives no frame. A fraction is accepted, and 2.5 becomes '2', not '3'.
    EXPECT_EQ(timing::horizontalSignFrame(207, 0x11, "A")->at(0), char(0xFF));
    EXPECT_EQ(timing::horizontalSignFrame(208, 0x11, "A"), std::nullopt);
    EXPECT_EQ(timing::horizontalSignFrame(2.5, 0x11, "A")->at(0), '2');
}

TEST_F(SyncPlay, ModeValueOfTheRecord)
{
    struct Case {
        QByteArray bytes;
        quint8 value;
    };
    // The first byte gives the low half of the value and the second the high half, so 32 33 reads
    // as 0x32. The length is passed along because a zero byte would otherwise end the literal.
    const Case cases[] = {
        { QByteArray("\x32\x33", 2), 0x32 },
        { QByteArray("\x30\x30", 2), 0x00 },
        { QByteArray("\x3F\x3F", 2), 0xFF },
        // Never written: both bytes count as "1".
        { QByteArray(30, '\0'), 0x11 },
        { QByteArray("\x00\x34", 2), 0x41 },
        { QByteArray("\x35\x00", 2), 0x15 },
        // Bytes that give no byte are announced as 0x10, as the other senders do.
        { QByteArray("\x30\x50", 2), 0x10 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::syncModeValue(pagerec::PageRecord::fromBytes(c.bytes)), c.value)
            << c.bytes.toHex().toStdString();
}

TEST_F(SyncPlay, NeverWrittenRecordGivesCharactersOne)
{
    const quint8 v = timing::syncModeValue(pagerec::PageRecord());
    // Position 24 follows the address, the 20 bytes of pairs and the three bytes 55 DD 31; the
    // speed and mode characters stand there.
    EXPECT_EQ(timing::horizontalSignFrame(1, v, "")->mid(24, 2), QByteArray("11"));
}

TEST_F(SyncPlay, RefusedAtTheStart)
{
    struct Case {
        timing::SyncPlayStart start;
        std::optional<QString> refusal;
    };
    // Interval and length may run from 0 to 255, and a fraction inside that range is accepted. The
    // address has two limits: 0 to 255 in general, and 207 as soon as a length other than 0 brings
    // in the second sign, whose address character must fit a byte.
    const Case cases[] = {
        { { 0, 0, 1 }, std::nullopt },
        { { 2.5, 10, 1 }, std::nullopt },
        { { 255, 255, 207 }, std::nullopt },
        { { 255.5, 0, 1 }, texts::refuseSyncInterval },
        { { -1, 0, 1 }, texts::refuseSyncInterval },
        { { 1, 256, 1 }, texts::refuseSyncLength },
        { { 1, -2, 1 }, texts::refuseSyncLength },
        { { 1, 0, 256 }, texts::refuseAddress },
        { { 1, 0, -1 }, texts::refuseAddress },
        // Without a second sign its address character does not matter.
        { { 1, 0, 255 }, std::nullopt },
        { { 1, 10, 208 }, texts::refuseSyncAddress },
    };
    for (const Case &c : cases)
        EXPECT_EQ(timing::syncPlayRefusal(c.start), c.refusal)
            << c.start.interval << " " << c.start.hp << " " << c.start.cod;
}

TEST_F(SyncPlay, StatusTexts)
{
    EXPECT_EQ(timing::syncReadyStatus(1), QStringLiteral("準備: 1"));
    EXPECT_EQ(timing::syncSendingStatus(1, 5), QStringLiteral("發送: 1/ 5"));
    EXPECT_EQ(timing::syncDoneStatus(1), QStringLiteral("發送: 1 OK!"));
    EXPECT_EQ(timing::horizontalSignSettings("9600"), "9600,n,8,1");
}

// The second sign's frame goes out with the settings it is given, one write a byte, on the port
// opened for it, which is closed again at the end.
TEST_F(SyncPlay, HorizontalSignFrameOnThePort)
{
    const serial::PortSettings noParity { 9600, serial::Parity::None, 8, 1 };
    const QByteArray frame = QByteArray::fromHex("31 55aa 55dd31 3131 31 41 0d");
    sim::FakePort port;
    EXPECT_TRUE(timing::sendHorizontalSign(port, noParity, QStringLiteral("/sign/"), 2, frame));
    EXPECT_EQ(port.written(), frame);
    const QList<sim::PortEvent> writes = port.writes();
    // As many writes as bytes, together with the equal content above, means that no write carried
    // two bytes.
    ASSERT_EQ(writes.size(), frame.size());
    for (const sim::PortEvent &w : writes)
        EXPECT_EQ(w.settings, noParity);
    EXPECT_EQ(port.openCount(), 1);
    EXPECT_EQ(port.portNumber(), 2);
    EXPECT_EQ(port.programFolder(), QStringLiteral("/sign/"));
    EXPECT_FALSE(port.isOpen());

    sim::FakePort busy;
    // A port that cannot be opened must give false without a single write, and must not be left
    // open.
    busy.refuseOpen();
    EXPECT_FALSE(timing::sendHorizontalSign(busy, noParity, QStringLiteral("/sign/"), 2, frame));
    EXPECT_EQ(busy.writeCount(), 0);
    EXPECT_FALSE(busy.isOpen());
}

} // namespace
