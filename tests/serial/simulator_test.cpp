/*
 * Tests the simulated sign controller in two layers: first its decoders on byte strings written by
 * hand, then the running simulator over a pseudo-terminal. decodeStream reads page transfers,
 * whose size follows from the SignGeometry it is given. decodeBlocks reads the other commands as
 * well and takes a TableLayout and the positions of input clears, because some blocks do not carry
 * their own length. The fixture tests start the simulator, open its link as port 1, send bytes and
 * then wait with a timeout, since decoding and replies happen on the simulator's thread.
 */
#include "tests/sim/transfer_decoder.h"

#include "core/encode/encoders.h"
#include "core/frame/frame.h"
#include "core/serial/posix_serial_port.h"
#include "tests/sim/controller_simulator.h"
#include "tests/support/print_qstring.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using sim::DecodedBlock;
using sim::DecodedFrame;
using sim::Plane;
using sim::SignGeometry;
using sim::TableLayout;

QByteArray hex(const char *h)
{
    // fromHex skips characters that are no hex digits, so the spaces in the strings below only
    // group the bytes into fields.
    return QByteArray::fromHex(h);
}

// Eighteen bytes with one decimal digit in each: 02 00 01 02 reads as the year 2012, 00 03 as
// March, 00 07 as the 7th, 03 as the weekday and 01 04 as 14 hours.
const QByteArray kClock = hex("020001020003000703010400050009000001");

// Board type 1, 16 x 2: each page two rows of two bytes.
TEST(DecodeStream, APageTransferWithoutPreamble)
{
    // Address 05, the header 55 AA, a count of 02 pages, one mode byte for each page, then four
    // bytes a page and the clock.
    const QByteArray stream = hex("05 55aa 02 1211 8001 0000 ffff 00ff") + kClock;
    const QList<DecodedFrame> frames = sim::decodeStream(stream, { 1, 16, 2 });
    ASSERT_EQ(frames.size(), 1);
    const DecodedFrame &f = frames[0];
    EXPECT_TRUE(f.complete);
    EXPECT_EQ(f.address, 5);
    EXPECT_FALSE(f.preamble);
    EXPECT_EQ(f.command, 0xAA);
    EXPECT_EQ(f.pageCount, 2);
    EXPECT_EQ(f.modes, hex("1211"));
    ASSERT_EQ(f.pages.size(), 2);
    EXPECT_EQ(f.pages[0].row(Plane::Red, 0), hex("8001"));
    // The highest bit of a row's first byte is the leftmost dot. In 80 01 that lights dot 0 and
    // dot 15 and leaves the fourteen between them dark.
    EXPECT_TRUE(f.pages[0].lit(Plane::Red, 0, 0));
    EXPECT_TRUE(f.pages[0].lit(Plane::Red, 15, 0));
    EXPECT_FALSE(f.pages[0].lit(Plane::Red, 1, 0));
    EXPECT_FALSE(f.pages[0].lit(Plane::Green, 0, 0));
    EXPECT_EQ(f.pages[1].row(Plane::Red, 1), hex("00ff"));
    const sim::ClockReading c = f.clockReading();
    EXPECT_EQ(c.year, 2012);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 7);
    EXPECT_EQ(c.weekday, 3);
    EXPECT_EQ(c.hour, 14);
    EXPECT_EQ(c.minute, 5);
    EXPECT_EQ(c.second, 9);
    EXPECT_EQ(c.clocklang, 1);
}

TEST(DecodeStream, PreambleAndTwoTransfersBackToBack)
{
    // Of the eleven 55 AA pairs ten are the preamble and the last is the command header itself.
    // The 01 after them is the page count and 10 the mode.
    const QByteArray one = hex("01") + hex("55aa").repeated(11) + hex("01 10 ffff ffff") + kClock;
    const QByteArray two = hex("02 55aa 01 33 0000 0000") + kClock;
    // No separator lies between the two transfers; the second is found only because the geometry
    // gives the exact length of the first.
    const QList<DecodedFrame> frames = sim::decodeStream(one + two, { 3, 16, 2 });
    ASSERT_EQ(frames.size(), 2);
    EXPECT_TRUE(frames[0].preamble);
    EXPECT_EQ(frames[0].modes, hex("10"));
    EXPECT_FALSE(frames[1].preamble);
    EXPECT_EQ(frames[1].address, 2);
    EXPECT_TRUE(frames[1].complete);
}

TEST(DecodeStream, EveryCutOfTheStreamIsIncomplete)
{
    const QByteArray stream
        = hex("01") + hex("55aa").repeated(11) + hex("01 10 ffff ffff") + kClock;
    // Starts at the empty stream and stops one byte short of the whole. A cut that yields no frame
    // at all passes too, so the check after the loop shows that the full stream does complete.
    for (qsizetype n = 0; n < stream.size(); ++n) {
        SCOPED_TRACE(n);
        for (const DecodedFrame &f : sim::decodeStream(stream.left(n), { 1, 16, 2 }))
            EXPECT_FALSE(f.complete);
    }
    EXPECT_TRUE(sim::decodeStream(stream, { 1, 16, 2 }).value(0).complete);
}

TEST(DecodeStream, OtherCommandsKeepTheirPayload)
{
    // Only AA is a page transfer to decodeStream. Another command keeps its bytes undecoded and
    // never counts as complete.
    const QList<DecodedFrame> frames = sim::decodeStream(hex("03 55cc 0102030405"), { 1, 16, 2 });
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].command, 0xCC);
    EXPECT_EQ(frames[0].payload, hex("0102030405"));
    EXPECT_FALSE(frames[0].complete);
}

TEST(DecodeStream, ABoardTypeWithoutBitmapHasTheClockAfterTheModes)
{
    const QList<DecodedFrame> frames
        = sim::decodeStream(hex("01 55aa 02 1212") + kClock, { 11, 16, 2 });
    ASSERT_EQ(frames.size(), 1);
    EXPECT_TRUE(frames[0].complete);
    EXPECT_TRUE(frames[0].pages.isEmpty());
    // With no bitmap for board type 11, the clock has to start right behind the two mode bytes;
    // expecting bitmap bytes there would swallow it.
    EXPECT_EQ(frames[0].clock, kClock);
}

// The encoders and the decoder are written apart; a page encoded for a board type and decoded
// for it must give back the dots of the picture.
TEST(DecodeStream, ReadsBackWhatTheEncodersWriteForEveryBoardType)
{
    const int length = 20, height = 32; // 20 dots: three bytes a row, the last one padding
    // Every colour value is either 0 or 200, and each channel follows a different pattern, so
    // swapped planes or shifted dots show up as wrong dots.
    QImage img(length, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < length; ++x)
            img.setPixel(x, y,
                qRgb((x * 7 + y) % 3 ? 200 : 0, (x + y * 5) % 4 ? 0 : 200, (x ^ y) & 1 ? 200 : 0));
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        encode::EncodeParams p;
        p.boardType = type;
        // The length is given in units of eight dots, so 20 dots are 2.5.
        p.scrlen = length / 8.0;
        p.scrwid = height;
        const auto rows = encode::encodePage(img, p);
        ASSERT_TRUE(rows.has_value());
        // One page for address 7 with a single mode byte; the encoded rows and the clock follow
        // just as a sender would put them.
        QByteArray stream = hex("07 55aa 01 11");
        for (const QByteArray &r : *rows)
            stream += r;
        stream += kClock;
        const QList<DecodedFrame> frames = sim::decodeStream(stream, { type, length, height });
        ASSERT_EQ(frames.size(), 1);
        ASSERT_TRUE(frames[0].complete);
        const sim::DecodedPage &page = frames[0].pages.value(0);
        // Green is compared for types 0, 2, 5, 7, 9 and 10; for the others only the red plane is
        // looked at.
        const bool colour = type != 1 && type != 3 && type != 4 && type != 6 && type != 8;
        int carried = 0;
        for (int y = 0; y < height; ++y) {
            if (page.row(Plane::Red, y).isEmpty())
                continue; // boards of 24 rows do not carry rows 24..31
            ++carried;
            for (int x = 0; x < 16; ++x) { // dots 16..19 are never sent
                const QRgb c = img.pixel(x, y);
                // The threshold only has to separate 0 from 200, the two values the picture uses.
                ASSERT_EQ(page.lit(Plane::Red, x, y), qRed(c) > 40) << x << "," << y;
                if (colour) {
                    ASSERT_EQ(page.lit(Plane::Green, x, y), qGreen(c) > 40) << x << "," << y;
                }
                if (type == 10) {
                    ASSERT_EQ(page.lit(Plane::Blue, x, y), qBlue(c) > 40) << x << "," << y;
                }
            }
        }
        // Guards the skip above: without this count a decoder that returned no rows at all would
        // pass. Types 6 and 7 must carry 24 rows, the others all 32.
        EXPECT_EQ(carried, type == 6 || type == 7 ? 24 : 32);
    }
}

// ---- the settings window's blocks ----------------------------------------------------------

const QByteArray kPreamble = hex("55aa").repeated(10);

// None of these blocks states its length; the decoder knows 12 payload bytes for AB, 10 for CC, 14
// for A5 and none for EE. A wrong size for one would misplace the start of the next.
TEST(DecodeBlocks, FixedLengthBlocksFollowEachOther)
{
    const QByteArray stream = hex("01 55ab 1e2000021010 0a0100020000") // attribute block
        + hex("02 55cc 1e20 0010 0810 0810 1610") // zone block
        + hex("03") + kPreamble + hex("55a5 0000 0200 0600 0a00 0f00 1600 1b00") // positions
        + hex("04 55ee"); // read-back
    const QList<DecodedBlock> blocks = sim::decodeBlocks(stream, {}, {});
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0].command, 0xAB);
    EXPECT_EQ(blocks[0].payload, hex("1e2000021010 0a0100020000"));
    EXPECT_EQ(blocks[1].command, 0xCC);
    EXPECT_EQ(blocks[1].address, 2);
    EXPECT_EQ(blocks[1].payload, hex("1e20 0010 0810 0810 1610"));
    EXPECT_EQ(blocks[2].command, 0xA5);
    EXPECT_TRUE(blocks[2].preamble);
    EXPECT_EQ(blocks[2].payload, hex("0000 0200 0600 0a00 0f00 1600 1b00"));
    EXPECT_EQ(blocks[3].command, 0xEE);
    EXPECT_TRUE(blocks[3].payload.isEmpty());
    for (const DecodedBlock &b : blocks)
        EXPECT_TRUE(b.finished) << int(b.command);
    // Lengths count the whole block: 1 address, 2 header and 12 payload bytes make 15. The
    // positions add a preamble of 20 bytes: 1 + 20 + 2 + 14 is 37.
    EXPECT_EQ(blocks[0].length, 15);
    EXPECT_EQ(blocks[2].length, 37);
}

TEST(DecodeBlocks, AShortBlockIsUnfinishedAndLast)
{
    const QList<DecodedBlock> blocks
        = sim::decodeBlocks(hex("01 55ab 1e2000021010 0a01000200"), {}, {});
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].finished);
    // One byte short of the twelve; what has arrived is kept in the payload, but the block is not
    // finished.
    EXPECT_EQ(blocks[0].payload.size(), 11);
}

TEST(DecodeBlocks, TheFontDownloadEndsWithTheEndMarker)
{
    // After the header come the font code 10, a length of three bytes with the highest first, here
    // 5, and the data.
    const QByteArray font = hex("01") + kPreamble + hex("555a 10 000005 0102030405");
    QList<DecodedBlock> blocks = sim::decodeBlocks(font, {}, {});
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].finished); // the end marker is not in yet
    EXPECT_EQ(blocks[0].fontLength, 5);
    blocks = sim::decodeBlocks(font + hex("fe 02 55ee"), {}, {});
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_TRUE(blocks[0].finished);
    EXPECT_TRUE(blocks[0].endMarker);
    EXPECT_EQ(blocks[0].fontCode, 0x10);
    EXPECT_EQ(blocks[0].fontData, hex("0102030405"));
    EXPECT_EQ(blocks[0].payload, hex("10 000005 0102030405"));
    EXPECT_EQ(blocks[1].command, 0xEE);

    // A font of length 0 still needs its end marker before it counts as finished.
    blocks = sim::decodeBlocks(hex("01") + kPreamble + hex("555a 20 000000 fe"), {}, {});
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks[0].finished);
    EXPECT_TRUE(blocks[0].endMarker);
    EXPECT_EQ(blocks[0].fontLength, 0);
    EXPECT_TRUE(blocks[0].fontData.isEmpty());

    // A download stopped by the operator: fewer bytes than announced, no end marker.
    blocks = sim::decodeBlocks(
        hex("01") + kPreamble + hex("555a 10 011170") + QByteArray(2000, 'x'), {}, {});
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].finished);
    // 01 11 70 is 1 * 65536 + 17 * 256 + 112 = 70000.
    EXPECT_EQ(blocks[0].fontLength, 70000);
    EXPECT_EQ(blocks[0].fontData.size(), 2000);
}

TEST(DecodeBlocks, SegmentTablesInBothForms)
{
    QByteArray one;
    // Record k holds the byte k twice, so the last of the hundred reads as the pair 100, 100. The
    // default layout expects this narrow form, one byte for each number.
    for (int k = 1; k <= 100; ++k)
        one += char(k) + QByteArray(1, char(k));
    QList<DecodedBlock> blocks = sim::decodeBlocks(hex("01 55bb") + one + hex("02 55ee"), {}, {});
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_TRUE(blocks[0].finished);
    ASSERT_EQ(blocks[0].segments.size(), 100);
    EXPECT_EQ(blocks[0].segments[99], qMakePair(100, 100));
    EXPECT_TRUE(blocks[1].finished);

    TableLayout wide;
    wide.segments = 2;
    // Wide numbers take two bytes, the high one first: 00 C8 is 200 and 01 2C is 300.
    wide.widePages = true;
    blocks = sim::decodeBlocks(hex("01 55bb 0001 0002 00c8 012c"), {}, wide);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks[0].finished);
    EXPECT_EQ(blocks[0].segments, (QList<QPair<int, int>> { { 1, 2 }, { 200, 300 } }));

    TableLayout none;
    none.segments = 0;
    // With no segments to wait for, the table is finished by its header alone.
    blocks = sim::decodeBlocks(hex("01 55bb"), {}, none);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks[0].finished);
}

TEST(DecodeBlocks, TheTimingTableHasAHundredRecordsAndTheEndMarker)
{
    TableLayout timing;
    timing.kind = TableLayout::Kind::Timing;
    // The first record differs from the 99 after it, so a shift or a wrong order in the split
    // shows. At 11 bytes each, the records fill 1100 bytes before the marker.
    const QByteArray first = hex("0000000300000001000001");
    const QByteArray rest = hex("0002040600000001000001").repeated(99);
    QList<DecodedBlock> blocks = sim::decodeBlocks(hex("01 55bb") + first + rest, {}, timing);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].finished);
    blocks = sim::decodeBlocks(hex("01 55bb") + first + rest + hex("fe"), {}, timing);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_TRUE(blocks[0].finished);
    EXPECT_TRUE(blocks[0].endMarker);
    ASSERT_EQ(blocks[0].timingRecords.size(), 100);
    EXPECT_EQ(blocks[0].timingRecords[0], first);
    EXPECT_EQ(blocks[0].timingRecords[99], hex("0002040600000001000001"));
}

TEST(DecodeBlocks, DigitCodesEndWhereTheSenderClearedItsInput)
{
    const QByteArray stream = hex("01 55dd 00010203 01 55dd 02 55ee");
    // The clears lie at stream offsets 7 and 10. The first block's payload starts at 3 and ends at
    // 7; the second header ends at 10, exactly where the next clear is, which leaves it no
    // payload.
    QList<DecodedBlock> blocks = sim::decodeBlocks(stream, {}, {}, { 7, 10 });
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_TRUE(blocks[0].finished);
    EXPECT_EQ(blocks[0].payload, hex("00010203"));
    EXPECT_TRUE(blocks[1].finished); // an empty SM sends the header alone
    EXPECT_TRUE(blocks[1].payload.isEmpty());
    EXPECT_EQ(blocks[2].command, 0xEE);

    // With no clear known the end of the digits cannot be told, so the block stays open and takes
    // all that follows, later headers included.
    blocks = sim::decodeBlocks(stream, {}, {});
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].finished);
    EXPECT_EQ(blocks[0].payload, stream.mid(3));
}

TEST(DecodeBlocks, PageTransfersBeforeAndAfterBlocks)
{
    const QByteArray transfer = hex("05 55aa 01 12 8001 0000") + kClock;
    const QByteArray zone = hex("02 55cc 1e20 0010 0810 0810 1610");
    // The transfer is 1 + 2 + 1 + 1 + 4 + 18 = 27 bytes long, and the last zone block is found
    // only if decodeBlocks moves on by just that much.
    const QList<DecodedBlock> blocks = sim::decodeBlocks(zone + transfer + zone, { 1, 16, 2 }, {});
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0].command, 0xCC);
    EXPECT_EQ(blocks[1].command, 0xAA);
    EXPECT_TRUE(blocks[1].finished);
    EXPECT_TRUE(blocks[1].transfer.complete);
    EXPECT_EQ(blocks[1].transfer.pages.value(0).row(Plane::Red, 0), hex("8001"));
    EXPECT_EQ(blocks[1].length, transfer.size());
    EXPECT_TRUE(blocks[2].finished);
}

TEST(DecodeBlocks, AnUnknownCommandTakesTheRest)
{
    const QList<DecodedBlock> blocks = sim::decodeBlocks(hex("01 5577 010203 01 55ee"), {}, {});
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_FALSE(blocks[0].finished);
    // The length of an unknown command is not known either, so even the valid header inside the
    // rest is not searched for.
    EXPECT_EQ(blocks[0].payload, hex("010203 01 55ee"));
}

// ---- the simulator on a pseudo-terminal ------------------------------------------------------

class SimulatorBlocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/";
        controller = std::make_unique<sim::ControllerSimulator>(folder);
        if (!controller->start())
            GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();
        // The port is opened last, because the link it resolves exists only once the simulator has
        // started.
        ASSERT_TRUE(port.setSettings({ 9600, serial::Parity::None, 8, 1 }).ok());
        ASSERT_TRUE(port.open(1, folder).ok());
    }

    void send(const QByteArray &bytes)
    {
        // Bytes go out one at a time, so the simulator may see a block in many pieces. A failed
        // ASSERT leaves only this helper, not the test that called it.
        for (char c : bytes)
            ASSERT_TRUE(frame::writeByte(port, quint8(c)).ok());
    }

    QByteArray awaitInput(int count)
    {
        // On a timeout whatever has arrived is returned, so a missing reply shows as a failed
        // comparison in the test.
        const QDeadlineTimer deadline(5000);
        while (port.inBufferCount() < count && !deadline.hasExpired())
            std::this_thread::yield();
        return port.readAll();
    }

    // The port is declared last and therefore destroyed first, before the simulator and the folder
    // it was opened through.
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<sim::ControllerSimulator> controller;
    serial::PosixSerialPort port;
};

TEST_F(SimulatorBlocks, RecordsTheBlocksOfTheSendOfAllParameters)
{
    send(hex("01 55cc 1e20 0010 0810 0810 1610"));
    port.clearInput();
    send(hex("01 55ab 1e2000021010 0a0100020000"));
    port.clearInput();
    send(hex("01") + kPreamble + hex("55a5 0000 0200 0600 0a00 0f00 1600 1b00"));
    send(hex("01") + kPreamble + hex("555a 10 000003 aabbcc"));
    // The font is interrupted before its end marker. The simulator keeps the unfinished block
    // across the close, so the FE sent after reopening completes it.
    port.close();
    ASSERT_TRUE(port.open(1, folder).ok());
    send(hex("fe"));
    // Blocks are recorded in stream order and a new one starts only behind a finished one, so once
    // the font is in, the other three are in too.
    ASSERT_TRUE(controller->waitForBlocks(0x5A, 1, 5000));
    ASSERT_EQ(controller->finishedBlocks(0xCC).size(), 1);
    EXPECT_EQ(controller->finishedBlocks(0xCC)[0].payload, hex("1e20 0010 0810 0810 1610"));
    ASSERT_EQ(controller->finishedBlocks(0xAB).size(), 1);
    ASSERT_EQ(controller->finishedBlocks(0xA5).size(), 1);
    const DecodedBlock font = controller->finishedBlocks(0x5A).value(0);
    EXPECT_EQ(font.fontData, hex("aabbcc"));
    EXPECT_TRUE(font.endMarker);
    EXPECT_EQ(controller->blocks().size(), 4);
    EXPECT_EQ(controller->repliesSent(), 0); // none of them is answered
}

TEST_F(SimulatorBlocks, TheSegmentTableIsAnsweredWithoutAnInputClear)
{
    TableLayout three;
    three.segments = 3;
    controller->setTableLayout(three);
    // A set address replaces the one in the block: the table goes to 07, yet the reply names 09.
    controller->setAddress(9);
    send(hex("07 55bb 0101 0202 0303"));
    EXPECT_EQ(awaitInput(3), hex("55aa09"));
    ASSERT_EQ(controller->finishedBlocks(0xBB).size(), 1);
    EXPECT_EQ(controller->finishedBlocks(0xBB)[0].segments.size(), 3);
    EXPECT_EQ(controller->repliesSent(), 1);
}

TEST_F(SimulatorBlocks, TheReadBackIsAnsweredOnceTheSenderHasClearedItsInput)
{
    controller->setReadBackReply(hex("55aa0105"));
    send(hex("01 55ee"));
    // The wait has to come before the clear below. It makes sure the request is already recorded,
    // so that the clear counts as the one made for its answer.
    ASSERT_TRUE(controller->waitForBlocks(0xEE, 1, 5000));
    EXPECT_EQ(controller->readBacksAnswered(), 0);
    port.clearInput();
    EXPECT_EQ(awaitInput(4), hex("55aa0105"));
    EXPECT_EQ(controller->readBacksAnswered(), 1);
}

TEST_F(SimulatorBlocks, DigitCodesAreTakenUpToTheClear)
{
    send(hex("01 55dd 00010203"));
    port.clearInput();
    // The block has no length or end marker of its own; without the clear just made it would never
    // finish and this wait would time out.
    ASSERT_TRUE(controller->waitForBlocks(0xDD, 1, 5000));
    EXPECT_EQ(controller->finishedBlocks(0xDD)[0].payload, hex("00010203"));
}

TEST_F(SimulatorBlocks, APageTransferAfterABlockIsStillAnswered)
{
    // The geometry must be set before the transfer arrives, since it tells that one page of a 16 x
    // 2 board is four bytes.
    controller->setGeometry({ 1, 16, 2 });
    send(hex("02 55cc 1e20 0010 0810 0810 1610"));
    send(hex("05 55aa 01 12 8001 0000") + kClock);
    EXPECT_EQ(awaitInput(3), hex("55aa05"));
    ASSERT_EQ(controller->transfers().size(), 1);
    EXPECT_EQ(controller->transfers()[0].modes, hex("12"));
}

} // namespace
