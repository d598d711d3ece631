#include "tests/sim/transfer_decoder.h"

#include "core/encode/encoders.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using sim::DecodedFrame;
using sim::Plane;
using sim::SignGeometry;

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

const QByteArray kClock = hex("020001020003000703010400050009000001");

// Board type 1, 16 x 2: each page two rows of two bytes.
TEST(DecodeStream, APageTransferWithoutPreamble)
{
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
    const QByteArray one = hex("01") + hex("55aa").repeated(11) + hex("01 10 ffff ffff") + kClock;
    const QByteArray two = hex("02 55aa 01 33 0000 0000") + kClock;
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
    for (qsizetype n = 0; n < stream.size(); ++n) {
        SCOPED_TRACE(n);
        for (const DecodedFrame &f : sim::decodeStream(stream.left(n), { 1, 16, 2 }))
            EXPECT_FALSE(f.complete);
    }
    EXPECT_TRUE(sim::decodeStream(stream, { 1, 16, 2 }).value(0).complete);
}

TEST(DecodeStream, OtherCommandsKeepTheirPayload)
{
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
    EXPECT_EQ(frames[0].clock, kClock);
}

// The encoders and the decoder are written apart; a page encoded for a board type and decoded
// for it must give back the dots of the picture.
TEST(DecodeStream, ReadsBackWhatTheEncodersWriteForEveryBoardType)
{
    const int length = 20, height = 32; // 20 dots: three bytes a row, the last one padding
    QImage img(length, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < length; ++x)
            img.setPixel(x, y,
                qRgb((x * 7 + y) % 3 ? 200 : 0, (x + y * 5) % 4 ? 0 : 200, (x ^ y) & 1 ? 200 : 0));
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        encode::EncodeParams p;
        p.boardType = type;
        p.scrlen = length / 8.0;
        p.scrwid = height;
        const auto rows = encode::encodePage(img, p);
        ASSERT_TRUE(rows.has_value());
        QByteArray stream = hex("07 55aa 01 11");
        for (const QByteArray &r : *rows)
            stream += r;
        stream += kClock;
        const QList<DecodedFrame> frames = sim::decodeStream(stream, { type, length, height });
        ASSERT_EQ(frames.size(), 1);
        ASSERT_TRUE(frames[0].complete);
        const sim::DecodedPage &page = frames[0].pages.value(0);
        const bool colour = type != 1 && type != 3 && type != 4 && type != 6 && type != 8;
        int carried = 0;
        for (int y = 0; y < height; ++y) {
            if (page.row(Plane::Red, y).isEmpty())
                continue; // boards of 24 rows do not carry rows 24..31
            ++carried;
            for (int x = 0; x < 16; ++x) { // dots 16..19 are never sent
                const QRgb c = img.pixel(x, y);
                ASSERT_EQ(page.lit(Plane::Red, x, y), qRed(c) > 40) << x << "," << y;
                if (colour) {
                    ASSERT_EQ(page.lit(Plane::Green, x, y), qGreen(c) > 40) << x << "," << y;
                }
                if (type == 10) {
                    ASSERT_EQ(page.lit(Plane::Blue, x, y), qBlue(c) > 40) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(carried, type == 6 || type == 7 ? 24 : 32);
    }
}

} // namespace
