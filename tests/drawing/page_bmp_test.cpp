/*
 * Checks the 24-bit BMP files that the drawing code makes from a template header and a canvas. The
 * byte tests compare the result of thresholdBmpBytes with expectedFile, which works out the same
 * bytes on its own from the canvas dots, or with short literals. The folder tests go through the
 * saving functions, with a template on disk in BmpFolder's temporary folder, and look at what is
 * left there. The stem checks need the code page this fixture sets.
 */
#include "core/canvas/bmp_file.h"
#include "core/canvas/canvas.h"
#include "core/drawing/drawing_texts.h"
#include "core/drawing/page_bmp.h"
#include "core/lang/codepage.h"
#include "tests/support/print_qstring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using drawing::Thresholds;

// Stores v with its lowest byte first, as BMP fields are: 438 is 0x1B6 and becomes B6 01 00 00.
// The callers pass at least the 54 header bytes, so at + 3 stays inside the array.
void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The header of the shipped blank picture: 2048 x 256 dots, 24 bits, 96 dpi.
QByteArray clrHeader()
{
    QByteArray h(54, '\0');
    h[0] = 'B';
    h[1] = 'M';
    // 54 header bytes plus 2048 * 3 * 256 = 1572864 bytes of dots; expectedFile overwrites both
    // sizes for its own picture.
    put32(h, 2, 1572918);
    put32(h, 10, 54);
    put32(h, 14, 40);
    put32(h, 18, 2048);
    put32(h, 22, 256);
    h[26] = 1;
    h[28] = 24;
    put32(h, 34, 1572864);
    put32(h, 38, 3780);
    put32(h, 42, 3780);
    return h;
}

// A preview whose dots all differ, with the faint and the bright parts the thresholds tell
// apart.
Canvas patterned(int width, int height)
{
    // Red is in the low byte, green in the next, blue in the third. Dot (1, 0) has red 37, which a
    // threshold of 40 turns to 0; dot (2, 0) has red 74, which stays.
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            c.pset(
                x, y, ((x * 37) & 0xFF) | ((y * 53 + x) & 0xFF) << 8 | ((x + y * 7) & 0xFF) << 16);
    return c;
}

// The file as it must come out, written from the description of the format.
QByteArray expectedFile(const Canvas &c, const Thresholds &t, bool swap)
{
    const int w = c.width(), h = c.height();
    // Rounds the row up to a multiple of four: 5 dots take 15 bytes and give 18 / 4 * 4 = 16,
    // while 16 dots take 48 and need no padding.
    const int row = (3 * w + 3) / 4 * 4;
    QByteArray f = clrHeader();
    put32(f, 2, 54 + row * h);
    put32(f, 18, w);
    put32(f, 22, h);
    put32(f, 34, row * h);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray bytes(row, '\0');
        for (int x = 0; x < w; ++x) {
            const int dot = c.point(x, y);
            int r = dot & 0xFF, g = (dot >> 8) & 0xFF;
            const int b = (dot >> 16) & 0xFF;
            // The exchange comes before the comparisons, so a threshold belongs to the place in
            // the file and not to the channel the value came from.
            if (swap)
                std::swap(r, g);
            // Dots are stored blue, green, red. The comparison is strict: with a threshold of 40,
            // 40 becomes 0 and 41 is kept.
            bytes[3 * x] = char(b > t.blue ? b : 0);
            bytes[3 * x + 1] = char(g > t.green ? g : 0);
            bytes[3 * x + 2] = char(r > t.red ? r : 0);
        }
        f += bytes;
    }
    return f;
}

TEST(ThresholdBmp, SixteenByEightByteForByte)
{
    Canvas c = patterned(16, 8);
    // Red 40 sits exactly on the threshold and green 41 just above it, so the first three bytes
    // come out as FF 29 00.
    c.pset(0, 7, 40 | 41 << 8 | 255 << 16); // bottom-left: the first dot of the data
    c.pset(1, 7, 255); // pure red
    const Thresholds t { 40, 40, 40 };
    const auto file = drawing::thresholdBmpBytes(clrHeader(), c.image(), t, false);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.bytes, expectedFile(c, t, false));
    ASSERT_EQ(file.bytes.size(), 54 + 384);
    EXPECT_EQ(file.bytes.mid(18, 4), QByteArray("\x10\0\0\0", 4));
    EXPECT_EQ(file.bytes.mid(22, 4), QByteArray("\x08\0\0\0", 4));
    EXPECT_EQ(file.bytes.mid(2, 4), QByteArray("\xB6\x01\0\0", 4)) << "438: the file's own size";
    EXPECT_EQ(file.bytes.mid(34, 4), QByteArray("\x80\x01\0\0", 4));
    EXPECT_EQ(file.bytes.mid(54, 6), QByteArray("\xFF\x29\x00\x00\x00\xFF", 6));
    EXPECT_EQ(file.bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(file.bytes.mid(26, 8), clrHeader().mid(26, 8));
    EXPECT_EQ(file.bytes.mid(38, 16), clrHeader().mid(38, 16));

    const auto swapped = drawing::thresholdBmpBytes(clrHeader(), c.image(), t, true);
    EXPECT_EQ(swapped.bytes, expectedFile(c, t, true));
    EXPECT_EQ(swapped.bytes.mid(57, 3), QByteArray("\x00\xFF\x00", 3)) << "red in the green place";
    EXPECT_EQ(swapped.bytes.mid(54, 3), QByteArray("\xFF\x00\x29", 3))
        << "green 41 in the red place, tested against the red threshold";
}

TEST(ThresholdBmp, ThousandTwentyFourByThirtyTwoWithOtherThresholds)
{
    const Canvas c = patterned(1024, 32);
    for (const bool swap : { false, true }) {
        const Thresholds t { 200, 1, 100 };
        const auto file = drawing::thresholdBmpBytes(clrHeader(), c.image(), t, swap);
        ASSERT_TRUE(file.ok);
        // 54 + 3072 * 32. The width of 1024 also needs the second byte of its field.
        ASSERT_EQ(file.bytes.size(), 98358);
        EXPECT_EQ(file.bytes.mid(18, 2), QByteArray("\x00\x04", 2));
        EXPECT_EQ(file.bytes.mid(22, 2), QByteArray("\x20\x00", 2));
        EXPECT_EQ(file.bytes, expectedFile(c, t, swap)) << swap;
    }
}

TEST(ThresholdBmp, RowsArePaddedToFourBytesSoReadersAgree)
{
    Canvas c(5, 2);
    c.pset(4, 0, 255);
    c.pset(0, 1, 65280);
    const auto file = drawing::thresholdBmpBytes(clrHeader(), c.image(), {}, false);
    ASSERT_TRUE(file.ok);
    // Two rows of 15 bytes and one zero each. The lower row leads, so the green dot (0, 1) opens
    // the data and the red dot (4, 0) ends it, just before the last padding byte. The length is
    // passed because the literal contains zero bytes.
    EXPECT_EQ(file.bytes.mid(54),
        QByteArray("\0\xFF\0"
                   "\0\0\0"
                   "\0\0\0"
                   "\0\0\0"
                   "\0\0\0"
                   "\0"
                   "\0\0\0"
                   "\0\0\0"
                   "\0\0\0"
                   "\0\0\0"
                   "\0\0\xFF"
                   "\0",
            32));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P1.BMP"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file.bytes);
    f.close();
    const QImage back = readBmp(path);
    ASSERT_EQ(back.size(), QSize(5, 2));
    EXPECT_EQ(Canvas::colourValue(back.pixel(4, 0)), 255);
    EXPECT_EQ(Canvas::colourValue(back.pixel(0, 1)), 65280);
}

struct BmpFolder : ::testing::Test {
    QTemporaryDir folder;
    // Read while the fixture is constructed, hence before SetUp changes the page, so that TearDown
    // can put the earlier one back.
    QString before = cp::systemCodePage();
    void SetUp() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
    void TearDown() override { cp::setSystemCodePage(before); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &name)
    {
        QFile f(folder.filePath(name));
        // The marker keeps an absent file from passing for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(BmpFolder, AMissingShortOrForeignTemplateFailsAndWritesNothing)
{
    QByteArray eightBit = clrHeader();
    eightBit[28] = 8;
    QByteArray otherOffset = clrHeader();
    put32(otherOffset, 10, 1078);
    const struct {
        const char *what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        { "missing", QByteArray(), texts::bmpTemplateMissing },
        { "short", clrHeader().left(53), texts::bmpTemplateBroken },
        { "not a BMP", QByteArray(54, 'x'), texts::bmpTemplateBroken },
        { "8 bits", eightBit, texts::bmpTemplateBroken },
        { "dots elsewhere", otherOffset, texts::bmpTemplateBroken },
    };
    const Canvas c = patterned(16, 8);
    for (const auto &k : cases) {
        QFile::remove(folder.filePath(QStringLiteral("clr.bmp")));
        if (!k.bytes.isNull())
            write(QStringLiteral("clr.bmp"), k.bytes);
        QString error;
        EXPECT_FALSE(
            drawing::saveThresholdBmp(c, folder.path(), QStringLiteral("P7"), {}, false, &error))
            << k.what;
        EXPECT_EQ(error, k.error) << k.what;
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("P7.BMP")))) << k.what;
    }
}

TEST_F(BmpFolder, WritesStemDotBmpFromTheTemplateInAnyLetterCase)
{
    // None of the 100 bytes after the template's header may reach the output, which is the header
    // plus the new rows.
    write(QStringLiteral("CLR.BMP"), clrHeader() + QByteArray(100, '\0'));
    write(QStringLiteral("p7.bmp"), "old");
    const Canvas c = patterned(16, 8);
    QString error;
    ASSERT_TRUE(
        drawing::saveThresholdBmp(c, folder.path(), QStringLiteral("P7"), {}, false, &error))
        << error.toStdString();
    EXPECT_EQ(read(QStringLiteral("p7.bmp")), expectedFile(c, {}, false))
        << "the picture of that name is replaced";
    // Holds on a case-sensitive file system, where p7.bmp and P7.BMP would be two files.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("P7.BMP"))));

    ASSERT_TRUE(drawing::saveShownBmp(c, folder.path(), QStringLiteral("P8")));
    const QImage shown = readBmp(folder.filePath(QStringLiteral("P8.BMP")));
    ASSERT_EQ(shown.size(), QSize(16, 8));
    // Dot (3, 2) is red 111, green 109, blue 17. saveShownBmp takes no thresholds, so the colour
    // must come back as it was.
    EXPECT_EQ(Canvas::colourValue(shown.pixel(3, 2)), c.point(3, 2));
}

// The limit is eight bytes in the code page, not eight characters: four Chinese characters fill it
// in CP950, and one more letter makes nine. An empty optional means the stem is accepted, even
// with a leading blank.
TEST_F(BmpFolder, StemsTheRecordCannotHoldAreRefused)
{
    const struct {
        const char *stem;
        std::optional<QString> refusal;
    } cases[] = {
        { "P7", std::nullopt }, { "P9999", std::nullopt }, { "ABCDEFGH", std::nullopt },
        { "中文字體", std::nullopt }, // 8 bytes in Big5
        { " P7", std::nullopt }, { "ABCDEFGHI", texts::bmpNameTooLong },
        { "中文字體A", texts::bmpNameTooLong }, { "../P7", texts::bmpNameNotPlain },
        { "SUB\\P7", texts::bmpNameNotPlain }, { "P\t7", texts::bmpNameNotPlain },
        { "P😀", texts::bmpNameNotPlain }, // no character of the code page
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawing::bmpStemRefusal(QString::fromUtf8(c.stem)), c.refusal) << c.stem;
    EXPECT_EQ(drawing::defaultBmpStem(12), QStringLiteral("P12"));
    EXPECT_EQ(drawing::bmpFileName(QStringLiteral("P12")), QStringLiteral("P12.BMP"));
}

} // namespace
