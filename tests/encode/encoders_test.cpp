#include "core/encode/encoders.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace
{

using encode::EncodeParams;
using encode::Plane;
using encode::RowRef;

// A black page of the sign's size; dots are set with dot().
QImage page(int length, int height)
{
    QImage img(length, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

void dot(QImage &img, int x, int y, int r, int g, int b)
{
    img.setPixel(x, y, qRgb(r, g, b));
}

EncodeParams params(int boardType, int length, int height)
{
    EncodeParams p;
    p.boardType = boardType;
    p.scrlen = length / 8.0;
    p.scrwid = height;
    p.minR = p.minG = p.minB = 40;
    return p;
}

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

TEST(SplitColor, PartsOfTheCanvasColour)
{
    const struct {
        qint32 color;
        bool swap;
        encode::ColorParts parts;
    } cases[] = {
        { 0x00000000, false, { 0, 0, 0 } },
        { 0x00FFFFFF, false, { 255, 255, 255 } },
        { 0x00030201, false, { 1, 2, 3 } },
        { 0x00030201, true, { 2, 1, 3 } },
        // Outside the picture: red -1 (green -1 with the swap), so no threshold of 0 lights it.
        { -1, false, { -1, 0, 0 } },
        { -1, true, { 0, -1, 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(encode::SPLITCOLOR(c.color, c.swap), c.parts);
    }
}

TEST(DotColor, RedInTheLowByteAndMinusOneOutside)
{
    QImage img = page(4, 2);
    dot(img, 1, 1, 0x11, 0x22, 0x33);
    EXPECT_EQ(encode::dotColor(img, 1, 1), 0x332211);
    EXPECT_EQ(encode::dotColor(img, 4, 0), -1);
    EXPECT_EQ(encode::dotColor(img, 0, 2), -1);
    EXPECT_EQ(encode::dotColor(img, -1, 0), -1);
}

TEST(RowGeometry, BytesWrittenAndBytesFilled)
{
    const struct {
        int length;
        int n; // -1: no row can be sized
        int w;
    } cases[] = {
        { 256, 32, 32 },
        { 100, 13, 12 },
        { 92, 11, 11 },
        { 108, 13, 13 },
        { 4, 1, 0 },
        { 8, 1, 1 },
        { 3, -1, 0 },
        { 0, -1, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const std::optional<int> n = encode::rowBytes(c.length / 8.0);
        EXPECT_EQ(n.value_or(-1), c.n);
        EXPECT_EQ(encode::filledBytes(c.length / 8.0), c.w);
    }
}

TEST(BoardTable, EncoderByBoardType)
{
    using L = encode::Layout;
    const L main[] = { L::Color, L::Mono, L::ColorRows, L::Mono, L::MonoHalves, L::ColorHalves,
        L::Mono, L::ColorRows, L::Mono, L::ColorRows, L::Rgb };
    for (int t = 0; t <= 10; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(encode::layoutFor(t), main[t]);
        // The automatic sender's table is the same up to 9 and has no full-colour board.
        EXPECT_EQ(encode::layoutFor(t, encode::kLastAutoBoardType), t == 10 ? L::None : main[t]);
    }
    EXPECT_EQ(encode::layoutFor(-1), L::None);
    EXPECT_EQ(encode::layoutFor(11), L::None);
}

QList<RowRef> rows(std::initializer_list<std::pair<Plane, int>> list)
{
    QList<RowRef> out;
    for (const auto &p : list)
        out.append({ p.first, p.second });
    return out;
}

TEST(RowOrder, WireOrderOfEveryBoardType)
{
    const Plane R = Plane::Red, G = Plane::Green, B = Plane::Blue;
    EXPECT_EQ(encode::rowOrder(params(0, 8, 2)), rows({ { R, 0 }, { R, 1 }, { G, 0 }, { G, 1 } }));
    EXPECT_EQ(encode::rowOrder(params(1, 8, 3)), rows({ { R, 0 }, { R, 1 }, { R, 2 } }));
    EXPECT_EQ(encode::rowOrder(params(2, 8, 2)), rows({ { R, 0 }, { G, 0 }, { R, 1 }, { G, 1 } }));
    EXPECT_EQ(encode::rowOrder(params(3, 8, 1)), rows({ { R, 0 } }));
    // Half rows: the second of a pair 16 rows below the first, whatever the height; 17 or 15
    // dots high count as 16 and 14.
    EXPECT_EQ(
        encode::rowOrder(params(4, 8, 5)), rows({ { R, 0 }, { R, 16 }, { R, 1 }, { R, 17 } }));
    EXPECT_EQ(encode::rowOrder(params(4, 8, 17)).size(), 16);
    EXPECT_EQ(encode::rowOrder(params(4, 8, 15)).size(), 14);
    EXPECT_EQ(
        encode::rowOrder(params(5, 8, 2)), rows({ { R, 0 }, { R, 16 }, { G, 0 }, { G, 16 } }));
    EXPECT_EQ(encode::rowOrder(params(10, 8, 1)), rows({ { R, 0 }, { G, 0 }, { B, 0 } }));
    EXPECT_EQ(encode::rowOrder(params(11, 8, 16)), QList<RowRef>());
    EXPECT_EQ(encode::rowOrder(params(-1, 8, 16)), QList<RowRef>());
}

TEST(RowOrder, FixedHeightBoardsSendTheirRowsWhateverTheSign)
{
    const struct {
        int type;
        int rows;
    } cases[] = { { 6, 24 }, { 7, 48 }, { 8, 32 }, { 9, 64 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(encode::rowOrder(params(c.type, 8, 16)).size(), c.rows);
        EXPECT_EQ(encode::rowOrder(params(c.type, 8, 0)).size(), c.rows);
    }
    // Height 0: no rows for the boards that follow the height.
    for (int t : { 0, 1, 2, 3, 4, 5, 10 })
        EXPECT_EQ(encode::rowOrder(params(t, 8, 0)).size(), 0) << t;
}

TEST(EncodeRow, LeftmostDotIsBitSevenAndTheThresholdIsExclusive)
{
    QImage img = page(16, 1);
    dot(img, 0, 0, 41, 0, 0); // lit
    dot(img, 1, 0, 40, 0, 0); // equal: dark
    dot(img, 7, 0, 255, 0, 0); // lit
    dot(img, 8, 0, 0, 200, 0); // green only
    dot(img, 15, 0, 0, 0, 41); // blue only
    const EncodeParams p = params(10, 16, 1);
    EXPECT_EQ(encode::encodeRow(img, 0, Plane::Red, p, 2), hex("8100"));
    EXPECT_EQ(encode::encodeRow(img, 0, Plane::Green, p, 2), hex("0080"));
    EXPECT_EQ(encode::encodeRow(img, 0, Plane::Blue, p, 2), hex("0001"));
}

// The row as the dot-by-dot rule makes it: every dot read (-1 outside the picture), split and
// tested against the plane's minimum.
QByteArray rowByTheRule(const QImage &img, int y, Plane plane, const EncodeParams &p, int n)
{
    QByteArray row(n, '\0');
    int x = 0;
    for (int k = 0; k < std::min(encode::filledBytes(p.scrlen), n); ++k) {
        int byte = 0;
        for (int bit = 128; bit > 0; bit /= 2, ++x) {
            const encode::ColorParts c = encode::SPLITCOLOR(encode::dotColor(img, x, y), p.swap);
            const int part = plane == Plane::Red ? c.r : plane == Plane::Green ? c.g : c.b;
            const double minimum = plane == Plane::Red ? p.minR
                : plane == Plane::Green                ? p.minG
                                                       : p.minB;
            if (part > minimum)
                byte += bit;
        }
        row[k] = char(p.inverse ? 255 - byte : byte);
    }
    return row;
}

// Pictures of every kind and size against signs longer, shorter and higher than they are, with
// minimums below 0 (a dot outside the picture lights then), at the edges of 0..255 and beyond.
TEST(EncodeRow, IsTheDotByDotRuleForAnyPictureAndMinimum)
{
    std::mt19937 random(7);
    const QImage::Format formats[] = { QImage::Format_RGB32, QImage::Format_ARGB32,
        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888, QImage::Format_Indexed8 };
    const double minimums[] = { -2, -1, -0.5, 0, 39.5, 40, 127, 254, 255, 256 };
    int checked = 0;
    for (const QImage::Format format : formats) {
        for (const int width : { 1, 7, 16, 37 }) {
            QImage img(width, 5, QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < width; ++x)
                    img.setPixel(x, y,
                        qRgb(int(random() % 256), int(random() % 256),
                            random() % 4 == 0 ? 255 : int(random() % 256)));
            if (format == QImage::Format_Indexed8)
                img = img.convertToFormat(format, Qt::ThresholdDither);
            else
                img = img.convertToFormat(format);
            for (int round = 0; round < 12; ++round) {
                EncodeParams p = params(10, 8 + int(random() % 48), 5);
                p.scrlen += random() % 2 == 0 ? 0 : 0.5;
                p.minR = minimums[random() % std::size(minimums)];
                p.minG = minimums[random() % std::size(minimums)];
                p.minB = minimums[random() % std::size(minimums)];
                p.swap = random() % 2 == 1;
                p.inverse = random() % 2 == 1;
                const int n = *encode::rowBytes(p.scrlen);
                for (const int y : { -1, 0, 2, 4, 5 })
                    for (const Plane plane : { Plane::Red, Plane::Green, Plane::Blue }) {
                        ASSERT_EQ(encode::encodeRow(img, y, plane, p, n),
                            rowByTheRule(img, y, plane, p, n))
                            << "format " << format << " width " << width << " row " << y
                            << " plane " << int(plane) << " length " << p.scrlen * 8;
                        ++checked;
                    }
            }
        }
    }
    EXPECT_EQ(checked, 5 * 4 * 12 * 5 * 3);
}

TEST(EncodeRow, ThresholdZeroLightsAnyPartFromOne)
{
    // A minimum text starting with a letter reads as 0.
    QImage img = page(8, 1);
    dot(img, 3, 0, 1, 0, 0);
    EncodeParams p = params(1, 8, 1);
    p.minR = 0;
    EXPECT_EQ(encode::encodeRow(img, 0, Plane::Red, p, 1), hex("10"));
}

TEST(EncodeRow, ALengthNoMultipleOfEightDropsTheLastDots)
{
    // 100 dots: 12 filled bytes of dots 0..95 and a 13th byte 0x00; dots 96..99 never go.
    QImage img(100, 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    EncodeParams p = params(1, 100, 1);
    QByteArray expected(12, char(0xFF));
    expected.append('\0');
    EXPECT_EQ(encode::encodePage(img, p), std::optional<QList<QByteArray>>({ expected }));

    // With inverse colours the padding byte stays 0x00.
    img.fill(Qt::black);
    p.inverse = true;
    EXPECT_EQ(encode::encodePage(img, p), std::optional<QList<QByteArray>>({ expected }));

    // 92 dots: 11 bytes, all filled; dots 88..91 never go.
    QImage narrow(92, 1, QImage::Format_RGB32);
    narrow.fill(Qt::black);
    for (int x = 88; x < 92; ++x)
        dot(narrow, x, 0, 255, 0, 0);
    EXPECT_EQ(encode::encodePage(narrow, params(1, 92, 1)),
        std::optional<QList<QByteArray>>({ QByteArray(11, '\0') }));

    // 4 dots: one byte, no dot in it, with or without inverse colours.
    QImage tiny(4, 1, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    EncodeParams t = params(1, 4, 1);
    EXPECT_EQ(encode::encodePage(tiny, t), std::optional<QList<QByteArray>>({ hex("00") }));
    t.inverse = true;
    EXPECT_EQ(encode::encodePage(tiny, t), std::optional<QList<QByteArray>>({ hex("00") }));
}

TEST(EncodePage, SignTooShortForARow)
{
    EXPECT_FALSE(encode::encodePage(page(3, 1), params(1, 3, 1)).has_value());
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    EXPECT_FALSE(encode::sendPage(port, page(3, 1), params(1, 3, 1)).ok());
    EXPECT_EQ(port.writeCount(), 0);
}

TEST(EncodePage, SignTooHighForAPageIsRefusedBeforeAnyWrite)
{
    // 2^31 and more would not fit the row counter; 1e10 rows would send for days.
    for (const double height : { 1048577.0, 2147483648.0, 1e10, 1e300 }) {
        SCOPED_TRACE(height);
        for (const int type : { 0, 1, 4, 5, 10 }) {
            EncodeParams p = params(type, 8, 1);
            p.scrwid = height;
            EXPECT_FALSE(encode::encodePage(page(8, 1), p).has_value()) << type;
            EXPECT_EQ(encode::rowOrder(p), QList<RowRef>()) << type;
            sim::FakePort port;
            ASSERT_TRUE(port.open(1, "").ok());
            const serial::Status s = encode::sendPage(port, page(8, 1), p);
            EXPECT_FALSE(s.ok()) << type;
            EXPECT_EQ(port.writeCount(), 0) << type;
        }
    }
    // The highest height still sent: every row of it, the rows below the picture dark.
    EncodeParams p = params(1, 8, 1);
    p.scrwid = encode::kMostRows + 0.5;
    EXPECT_EQ(encode::rowOrder(p).size(), encode::kMostRows);
}

TEST(EncodePage, FilledBytesOfAFarTooLongSignStopAtTheLongestRow)
{
    EXPECT_EQ(encode::filledBytes(1e300), encode::kMostRowBytes);
    EXPECT_EQ(encode::filledBytes(-1e300), 0);
    EXPECT_FALSE(encode::rowBytes(1e300).has_value());
}

// A 16 x 2 picture with one dot of every kind, encoded by every board type.
QImage sample()
{
    QImage img = page(16, 2);
    dot(img, 0, 0, 255, 0, 0); // red
    dot(img, 1, 0, 0, 255, 0); // green
    dot(img, 2, 0, 255, 255, 0); // yellow
    dot(img, 8, 1, 0, 0, 255); // blue
    dot(img, 15, 1, 255, 255, 255);
    return img;
}

TEST(EncodePage, EveryBoardTypeOnASmallPicture)
{
    // Rows of the sample: red y0 a0 00, red y1 00 01, green y0 60 00, green y1 00 01,
    // blue y1 00 81; rows outside the picture 00 00.
    const struct {
        int type;
        const char *rows;
    } cases[] = {
        { 0, "a000 0001 6000 0001" },
        { 1, "a000 0001" },
        { 2, "a000 6000 0001 0001" },
        { 3, "a000 0001" },
        { 4, "a000 0000" },
        { 5, "a000 0000 6000 0000" },
        { 10, "a000 0001 6000 0001 0000 0081" },
        { 11, "" },
        { -1, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const auto encoded = encode::encodePage(sample(), params(c.type, 16, 2));
        ASSERT_TRUE(encoded.has_value());
        QStringList got;
        for (const QByteArray &r : *encoded)
            got << QString::fromLatin1(r.toHex());
        EXPECT_EQ(got.join(' '), QString::fromLatin1(c.rows));
    }
    // The fixed-height boards: the picture's two rows, then dark rows up to 24 or 32.
    for (int t : { 6, 7, 8, 9 }) {
        SCOPED_TRACE(t);
        const auto encoded = encode::encodePage(sample(), params(t, 16, 2));
        ASSERT_TRUE(encoded.has_value());
        const bool colour = t == 7 || t == 9;
        const int rowsPerPlane = t <= 7 ? 24 : 32;
        ASSERT_EQ(encoded->size(), rowsPerPlane * (colour ? 2 : 1));
        const QList<QByteArray> head = encoded->mid(0, colour ? 4 : 2);
        EXPECT_EQ(head,
            colour ? QList<QByteArray>({ hex("a000"), hex("6000"), hex("0001"), hex("0001") })
                   : QList<QByteArray>({ hex("a000"), hex("0001") }));
        for (qsizetype i = head.size(); i < encoded->size(); ++i)
            EXPECT_EQ(encoded->at(i), hex("0000")) << i;
    }
}

TEST(EncodePage, HalfRowsReachSixteenRowsDown)
{
    // Height 32: pairs (0,16) .. (15,31). Height 48: rows 16..23 go twice, 40..47 never.
    QImage img = page(8, 48);
    for (int y = 0; y < 48; ++y)
        dot(img, 0, y, y >= 40 ? 255 : 0, 0, 0);
    dot(img, 7, 16, 255, 0, 0);
    const auto tall = encode::encodePage(img, params(4, 8, 48));
    ASSERT_TRUE(tall.has_value());
    ASSERT_EQ(tall->size(), 48);
    EXPECT_EQ(tall->at(1), hex("01")); // second row of pair 0 is row 16
    EXPECT_EQ(tall->at(32), hex("01")); // first row of pair 16 is row 16 again
    for (const QByteArray &r : *tall)
        EXPECT_NE(r, hex("80")); // rows 40..47 are never sent

    // Height 16: the second rows lie below the picture and are dark.
    QImage low = page(8, 16);
    low.fill(Qt::white);
    const auto pairs = encode::encodePage(low, params(4, 8, 16));
    ASSERT_TRUE(pairs.has_value());
    ASSERT_EQ(pairs->size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pairs->at(i), i % 2 ? hex("00") : hex("ff")) << i;
}

TEST(EncodePage, InverseFlipsEveryFilledByteAndSwapExchangesRedAndGreen)
{
    EncodeParams p = params(0, 16, 2);
    p.inverse = true;
    auto encoded = encode::encodePage(sample(), p);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, QList<QByteArray>({ hex("5fff"), hex("fffe"), hex("9fff"), hex("fffe") }));

    p.inverse = false;
    p.swap = true;
    encoded = encode::encodePage(sample(), p);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, QList<QByteArray>({ hex("6000"), hex("0001"), hex("a000"), hex("0001") }));

    // Full colour with the swap: green parts first, red second, blue stays third.
    p = params(10, 16, 2);
    p.swap = true;
    encoded = encode::encodePage(sample(), p);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded,
        QList<QByteArray>(
            { hex("6000"), hex("0001"), hex("a000"), hex("0001"), hex("0000"), hex("0081") }));
}

TEST(EncodePage, BlackAndWhitePages)
{
    QImage img = page(16, 1);
    EncodeParams p = params(10, 16, 1);
    auto encoded = encode::encodePage(img, p);
    EXPECT_EQ(*encoded, QList<QByteArray>(3, hex("0000")));
    p.inverse = true;
    encoded = encode::encodePage(img, p);
    EXPECT_EQ(*encoded, QList<QByteArray>(3, hex("ffff")));
    img.fill(Qt::white);
    p.inverse = false;
    encoded = encode::encodePage(img, p);
    EXPECT_EQ(*encoded, QList<QByteArray>(3, hex("ffff")));
}

TEST(EncodePage, AutomaticSenderThresholds)
{
    // The automatic sender's minimums default to 128; its grey background (96, 96, 96) is
    // dark at those and lit in both planes at 40.
    QImage img = page(8, 1);
    dot(img, 0, 0, 128, 129, 0);
    dot(img, 1, 0, 96, 96, 96);
    EncodeParams p = params(0, 8, 1);
    p.lastBoardType = encode::kLastAutoBoardType;
    p.minR = p.minG = 128;
    EXPECT_EQ(*encode::encodePage(img, p), QList<QByteArray>({ hex("00"), hex("80") }));
    p.minR = p.minG = 40;
    EXPECT_EQ(*encode::encodePage(img, p), QList<QByteArray>({ hex("c0"), hex("c0") }));
}

// The rows leave back to back with nothing between them: the page bitmap is one write.
TEST(SendPage, ThePageBitmapIsOneWriteOfItsRowsInOrder)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    // Board type 0 at 256 x 16: 32 rows of 32 bytes, the 16 red rows first.
    QImage img = page(256, 16);
    for (int y = 0; y < 16; ++y)
        dot(img, 0, y, 255, 0, 0);
    ASSERT_TRUE(encode::sendPage(port, img, params(0, 256, 16)).ok());
    const QList<sim::PortEvent> writes = port.writes();
    ASSERT_EQ(writes.size(), 1);
    ASSERT_EQ(writes[0].bytes.size(), 32 * 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(quint8(writes[0].bytes[i * 32]), i < 16 ? 0x80 : 0x00) << i;

    // Every board type writes the rows encodePage gives, in their order.
    for (int type = 0; type <= encode::kLastBoardType; ++type) {
        SCOPED_TRACE(type);
        sim::FakePort p;
        ASSERT_TRUE(p.open(1, "").ok());
        EncodeParams ep = params(type, 100, 3);
        ep.swap = type % 2 == 1;
        ep.inverse = type % 3 == 1;
        ASSERT_TRUE(encode::sendPage(p, sample(), ep).ok());
        const auto rows = encode::encodePage(sample(), ep);
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(p.writeCount(), 1);
        EXPECT_EQ(p.written(), rows->join());
    }
}

TEST(SendPage, NoBitmapOutsideTheTableAndTheAutomaticSendersTable)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    ASSERT_TRUE(encode::sendPage(port, sample(), params(11, 16, 2)).ok());
    ASSERT_TRUE(encode::sendPage(port, sample(), params(-1, 16, 2)).ok());
    EncodeParams p = params(10, 16, 2);
    p.lastBoardType = encode::kLastAutoBoardType;
    ASSERT_TRUE(encode::sendPage(port, sample(), p).ok());
    EXPECT_EQ(port.writeCount(), 0);
}

TEST(SendPage, AFailedWriteFailsThePage)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    ASSERT_TRUE(encode::sendPage(port, sample(), params(0, 16, 2)).ok());
    port.failWritesFrom(1);
    EXPECT_FALSE(encode::sendPage(port, sample(), params(0, 16, 2)).ok());
    EXPECT_EQ(port.writeCount(), 1);
    EXPECT_EQ(port.events().size(), 3); // open, the page that went, the failed write
}

TEST(NamedEncoders, ChooseTheirRowCountFromTheBoardType)
{
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, "").ok());
    ASSERT_TRUE(encode::SENDMONO(port, sample(), params(8, 16, 2)).ok());
    ASSERT_TRUE(encode::SENDCOLORROWS(port, sample(), params(2, 16, 2)).ok());
    const QList<sim::PortEvent> writes = port.writes();
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].bytes.size(), 32 * 2); // 32 rows of 2 bytes
    EXPECT_EQ(writes[1].bytes.size(), 4 * 2); // red and green of 2 rows
}

} // namespace
