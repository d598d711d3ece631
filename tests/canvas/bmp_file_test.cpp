/*
 * Checks how a canvas is saved as a 24-bit BMP file and how BMP files are read back, down to
 * single bytes. Small helpers build files by hand, so the reader is tested against bytes that the
 * program's own writer did not produce. Reading is compared with Qt's general decoder over many
 * header layouts, while files cut short in their rows must be refused. Failed loads and saves must
 * give an error text and leave the canvas or the old file as it was. Files are written in
 * temporary folders that are removed when a test ends.
 */
#include "core/canvas/bmp_file.h"
#include "core/canvas/canvas.h"
#include "tests/canvas/canvas_test_support.h"
#include "tests/support/print_qstring.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace
{

// Reads at any offset, aligned or not, but does not check the length. The caller asserts the size
// of the array first.
quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// The ASSERT macros return from this helper alone. The calling test goes on with the failure
// recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 24-bit BMP assembled byte by byte: rows given top row first, written bottom-up (or top-down
// with a negative height), each row padded to 4 bytes.
QByteArray handMadeBmp(int w, const std::vector<std::vector<QRgb>> &rows, bool topDown = false)
{
    const int h = int(rows.size());
    // Rounds the row up to a multiple of 4: 3 dots take 9 bytes and are stored in 12.
    const int stride = (w * 3 + 3) & ~3;
    // 14 bytes of file header and 40 of picture header. Fields not set below stay 0, among them
    // the compression, where 0 means plain rows.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54 + stride * h, b.data() + 2);
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(w, b.data() + 18);
    // The sign of the height carries the row order: negative means that the top row comes first.
    qToLittleEndian<qint32>(topDown ? -h : h, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    for (int i = 0; i < h; ++i) {
        // A bottom-up file begins with the last row given. Each row needs at least w dots, as the
        // loop reads that many without a check.
        const auto &row = rows[topDown ? i : h - 1 - i];
        QByteArray line(stride, '\0');
        for (int x = 0; x < w; ++x) {
            // Dots are stored blue first, then green and red. The bytes after the last dot keep
            // their 0 as padding.
            line[3 * x] = char(qBlue(row[x]));
            line[3 * x + 1] = char(qGreen(row[x]));
            line[3 * x + 2] = char(qRed(row[x]));
        }
        b += line;
    }
    return b;
}

TEST(BmpFile, SavesTwentyFourBitRowsBottomUpWithPadding)
{
    Canvas c(3, 2);
    c.pset(0, 0, 0x0000FF); // top-left red
    c.pset(2, 1, 0xFF0000); // bottom-right blue
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P7.BMP"));
    ASSERT_TRUE(c.saveBmp(path));
    const QByteArray b = readFile(path);
    // Two rows of 12 bytes after the header. This must hold before the fixed offsets below are
    // read.
    ASSERT_EQ(b.size(), 54 + 2 * 12);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(b, 2), 78u);
    EXPECT_EQ(le32(b, 10), 54u);
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(le32(b, 18), 3u);
    EXPECT_EQ(le32(b, 22), 2u);
    EXPECT_EQ(le16(b, 26), 1);
    EXPECT_EQ(le16(b, 28), 24);
    EXPECT_EQ(le32(b, 30), 0u);
    // Size of the rows alone, padding included: 2 * 12.
    EXPECT_EQ(le32(b, 34), 24u);
    // The bottom row comes first in the file. Its last three bytes are padding, after the blue dot
    // in column 2.
    const QByteArray bottom = QByteArray::fromHex("000000"
                                                  "000000"
                                                  "ff0000"
                                                  "000000");
    const QByteArray top = QByteArray::fromHex("0000ff"
                                               "000000"
                                               "000000"
                                               "000000");
    EXPECT_EQ(b.mid(54), bottom + top);
}

TEST(BmpFile, SavesThePersistentImage)
{
    Canvas c(2, 1);
    c.pset(0, 0, 0x00FF00);
    // From here on drawing reaches the display but not the persistent image, so the red dot must
    // not appear in the saved bytes.
    c.setAutoRedraw(false);
    c.pset(1, 0, 0x0000FF);
    EXPECT_EQ(bmp24Bytes(c.persistentImage()).mid(54),
        QByteArray::fromHex("00ff00"
                            "000000"
                            "0000"));
    // The bytes depend on the dots alone, so a deep copy of the image must give the same file.
    EXPECT_EQ(bmp24Bytes(c.persistentImage()), bmp24Bytes(c.persistentImage().copy()));
}

TEST(BmpFile, SavedPreviewLoadsBackDotForDot)
{
    // 17 dots take 51 bytes, so each row has one byte of padding that must not shift the next row.
    Canvas c(17, 5);
    c.setBackColour(0x606060);
    c.line(0, 0, 17, 5, 0x00FFFF);
    c.box(3, 1, 9, 4, 0x123456);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round.bmp"));
    ASSERT_TRUE(c.saveBmp(path));
    Canvas back(17, 5);
    ASSERT_TRUE(back.loadPicture(path));
    EXPECT_EQ(back.image(), c.image());
}

TEST(BmpFile, LoadsBottomUpAndTopDownFiles)
{
    const QRgb r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), b = qRgb(0, 0, 255),
               w = qRgb(255, 255, 255);
    // The rows differ from each other and from their mirror images, so a flipped picture or
    // swapped colours would fail.
    const std::vector<std::vector<QRgb>> rows = { { r, g, b }, { w, r, g } };
    QTemporaryDir dir;
    for (bool topDown : { false, true }) {
        const QString path
            = dir.filePath(topDown ? QStringLiteral("td.bmp") : QStringLiteral("bu.bmp"));
        writeFile(path, handMadeBmp(3, rows, topDown));
        Canvas c(4, 2);
        c.setBackColour(0x606060);
        ASSERT_TRUE(c.loadPicture(path)) << topDown;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(c.point(x, y), Canvas::colourValue(rows[y][x]))
                    << topDown << " " << x << "," << y;
        // The picture is one column narrower than the canvas, and the rest shows the background.
        EXPECT_EQ(c.point(3, 0), 0x606060);
    }
}

TEST(BmpFile, FailedLoadLeavesTheCanvasAsItWas)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.bmp"));
    writeFile(text, "not a picture at all");
    const QString png = dir.filePath(QStringLiteral("other.bmp"));
    {
        QImage img(2, 2, QImage::Format_RGB32);
        img.fill(Qt::red);
        // The format is named because the file name ends in bmp. The result is a valid picture of
        // another kind, which the loader must refuse despite its name.
        ASSERT_TRUE(img.save(png, "PNG"));
    }
    Canvas c(3, 3);
    c.setPicture(QImage(QSize(1, 1), QImage::Format_RGB32));
    // A dot over the picture makes the canvas differ from the bare picture, so a load that redraws
    // it before failing is noticed.
    c.pset(2, 2, 0x0000FF);
    const QImage before = c.image();
    for (const QString &path : { dir.filePath(QStringLiteral("missing.bmp")), text, png }) {
        QString error;
        EXPECT_FALSE(c.loadPicture(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
        EXPECT_EQ(c.image(), before) << path.toStdString();
        EXPECT_TRUE(c.hasPicture());
    }
}

TEST(BmpFile, FailedSaveReportsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    Canvas c(2, 2);
    QString error;
    EXPECT_FALSE(c.saveBmp(dir.filePath(QStringLiteral("no/such/folder/x.bmp")), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString path = dir.filePath(QStringLiteral("x.bmp"));
    writeFile(path, "old");
    // The folder can still be entered and listed but takes no new files. The picture itself stays
    // writable, so the failure expected below depends on saving needing to create a file beside
    // it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, can write in spite of the permissions. The check is skipped when
    // the probe file can be created.
    const bool writable = QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    if (!writable) {
        EXPECT_FALSE(c.saveBmp(path, &error));
        EXPECT_EQ(readFile(path), QByteArray("old"));
    }
    // Gives the write permission back so that the temporary folder can be deleted.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(BmpFile, ReadOnlyPictureIsNotReplaced)
{
    QTemporaryDir dir;
    Canvas c(2, 2);
    const QString path = dir.filePath(QStringLiteral("CLR.BMP"));
    writeFile(path, "old");
    // Just the file is read-only here. On Unix a rename over it would still succeed in a writable
    // folder, so the refusal has to come from a check of the file itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    QString error;
    EXPECT_FALSE(c.saveBmp(path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(readFile(path), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left behind by the refused save would be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "CLR.BMP" });
}

// The 24-bit files of every layout the header allows, read as the general decoder reads them:
// the rows straight from the file where it is whole and plain, the general decoder elsewhere.
struct LayoutCase {
    // Also becomes part of the test name, so it must be unique and made of letters and digits. The
    // cases below fill the fields by position, so their order matters.
    const char *name;
    int width, height; // a negative height stores the rows top-down
    quint32 headerSize = 40;
    int gap = 0; // bytes between the header and the rows
    int trailing = 0; // bytes after the rows
    int cut = 0; // bytes missing at the end
    quint32 coloursUsed = 0;
    bool filledHeader = false; // the fields past the first 40 bytes of the header not zero
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray layoutBmp(const LayoutCase &c)
{
    const int w = c.width;
    const int h = c.height < 0 ? -c.height : c.height;
    const int stride = (w * 3 + 3) & ~3;
    const int offset = 14 + int(c.headerSize) + c.gap;
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The size written is that of the whole file without trailing bytes. With trailing or cut set,
    // the header therefore disagrees with the real length, as intended.
    qToLittleEndian<quint32>(offset + stride * h, b.data() + 2);
    qToLittleEndian<quint32>(offset, b.data() + 10);
    qToLittleEndian<quint32>(c.headerSize, b.data() + 14);
    qToLittleEndian<qint32>(w, b.data() + 18);
    qToLittleEndian<qint32>(c.height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    qToLittleEndian<quint32>(c.coloursUsed, b.data() + 46);
    if (c.filledHeader) {
        for (int i = 14 + 40; i < 14 + int(c.headerSize); ++i)
            b[i] = char(0x11 * (i % 15 + 1));
    }
    // The fixed seed gives the same dots on every run, and unsigned arithmetic wraps without
    // error. Padding bytes are filled as well, so a reader that takes them for dots gives a wrong
    // picture.
    quint32 seed = 12345;
    for (int i = 0; i < stride * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        b += char(seed >> 16);
    }
    b += QByteArray(c.trailing, '\x5a');
    // Taken off last, so it shortens the file from its very end and can reach into the header: 9 x
    // 4 dots make 54 + 4 * 28 = 166 bytes, and a cut of 120 leaves 46.
    b.chop(c.cut);
    return b;
}

class BmpLayouts : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(BmpLayouts, ReadAsTheGeneralDecoderReadsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("L.BMP"));
    writeFile(path, layoutBmp(GetParam()));
    QImageReader general(path, "bmp");
    // Holds the decoder to the format named above instead of letting it choose by the content.
    general.setDecideFormatFromContent(false);
    // Converting a null image gives a null image, so a layout that neither reader accepts still
    // compares as equal.
    const QImage expected = general.read().convertToFormat(QImage::Format_RGB32);
    const QImage read = readBmp(path);
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_EQ(read.format(), expected.format());
    EXPECT_TRUE(read == expected);
}

INSTANTIATE_TEST_SUITE_P(, BmpLayouts,
    ::testing::Values(LayoutCase { "OneDot", 1, 1 }, LayoutCase { "TwoWide", 2, 3 },
        LayoutCase { "ThreeWide", 3, 2 }, LayoutCase { "FourWide", 4, 2 },
        LayoutCase { "FiveWide", 5, 7 }, LayoutCase { "TopDown", 5, -4 },
        LayoutCase { "GapBeforeTheRows", 6, 3, 40, 10 },
        LayoutCase { "VersionFiveHeader", 7, 3, 124 }, LayoutCase { "VersionTwoHeader", 7, 3, 52 },
        LayoutCase { "VersionThreeHeader", 7, 3, 56 }, LayoutCase { "OtherHeaderSize", 7, 3, 64 },
        LayoutCase { "VersionFiveHeaderFilled", 7, 3, 124, 0, 0, 0, 0, true },
        LayoutCase { "VersionFourHeaderTopDown", 7, -3, 108, 4 },
        LayoutCase { "BytesAfterTheRows", 3, 3, 40, 0, 17 },
        LayoutCase { "CutInTheHeader", 9, 4, 40, 0, 0, 120 },
        LayoutCase { "ColourTableNamed", 4, 4, 40, 0, 0, 0, 2 }),
    [](const auto &info) { return std::string(info.param.name); });

// A file cut short in its rows, of the program's own kind or of another depth, is refused: the
// decoder would leave the missing rows as whatever the memory held.
TEST(BmpFile, AFileCutShortInItsRowsIsRefused)
{
    // An 8-bit picture has a colour table and one byte per dot, so the length check must work from
    // the file's own depth, not from three bytes per dot.
    QImage indexed(9, 5, QImage::Format_Indexed8);
    indexed.setColorTable({ qRgb(0, 0, 0), qRgb(255, 0, 0) });
    indexed.fill(1);
    QByteArray eightBit;
    QBuffer buffer(&eightBit);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(indexed.save(&buffer, "BMP"));
    const QByteArray files[]
        = { layoutBmp({ "Plain", 9, 4 }), layoutBmp({ "TopDown", 9, -4 }), eightBit };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CUT.BMP"));
    for (const QByteArray &whole : files) {
        writeFile(path, whole);
        // The whole file must load first, or the refusals below would prove nothing about the cut.
        EXPECT_FALSE(readBmp(path).isNull());
        // One byte is just padding in these files, as 9 dots of 3 bytes fill 27 of 28, yet the
        // file must still be refused. The last value leaves 60 bytes: in the 24-bit files, the
        // header and 6 bytes of the first row.
        for (const int missing : { 1, 12, int(whole.size()) - 60 }) {
            // Opening for writing empties the file first, so nothing of the longer content remains
            // after the cut.
            writeFile(path, whole.left(whole.size() - missing));
            QString error;
            EXPECT_TRUE(readBmp(path, &error).isNull()) << missing;
            EXPECT_EQ(error, path + QStringLiteral(": the picture file is cut short")) << missing;
        }
    }
}

} // namespace
