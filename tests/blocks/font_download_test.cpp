/*
 * Checks the steps of sending a font file to a controller. checkFontDownload() either refuses,
 * naming the box at fault and a text, or returns a start whose head() is one byte of font code and
 * three of length. FontFileReader then hands out the file byte by byte and can still fail midway,
 * while fontPausePasses() and isFontStopMark() govern the pauses and the places where a stop takes
 * effect. The tests work on real files in temporary folders.
 */
#include "core/blocks/font_download.h"
#include "core/blocks/texts.h"
#include "tests/blocks/block_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace
{

// GoogleTest builds a new fixture for each test, so files made by one test are never seen by
// another, and the folder is removed with the fixture.
class FontDownload : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The QFile closes on return, so the bytes are written out before a
        // caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // i * 7 alone would repeat after 256 bytes; i / 256 shifts each further block by one. Byte 0
    // is 0 and byte 256 is 1, so a reader that repeats or skips such a block is noticed.
    static QByteArray pattern(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char((i * 7 + i / 256) & 0xFF);
        return b;
    }

    QTemporaryDir dir;
};

TEST_F(FontDownload, AnEmptyFileAnnouncesNoBytes)
{
    const auto start = blocks::checkFontDownload(file("J_Q.BIN", {}), "16");
    ASSERT_TRUE(start.ok()) << start.refusal().text.toStdString();
    EXPECT_EQ(start.value().head(), hex("10 000000"));
}

TEST_F(FontDownload, TheFontCodeAndTheLengthMostSignificantByteFirst)
{
    // 70000 is 1 * 65536 + 17 * 256 + 112, in hex 01 11 70, so the three length bytes all differ
    // and a swapped order shows.
    const QString path = file("ZK.BIN", pattern(70000));
    // The code is the number at the start of the text, sent as a single byte: "32" becomes hex 20,
    // and "5*7" stops at the star and gives 05.
    struct {
        const char *zklx;
        const char *head;
    } const cases[] = { { "16", "10 011170" }, { "32", "20 011170" }, { "5*7", "05 011170" },
        { "", "00 011170" }, { "2.5", "02 011170" } };
    for (const auto &c : cases) {
        const auto start = blocks::checkFontDownload(path, c.zklx);
        ASSERT_TRUE(start.ok()) << c.zklx;
        EXPECT_EQ(start.value().head(), hex(c.head)) << c.zklx;
        EXPECT_EQ(start.value().length, 70000);
    }
}

TEST_F(FontDownload, TheLengthBytes)
{
    EXPECT_EQ(blocks::fontLengthBytes(0), hex("000000"));
    EXPECT_EQ(blocks::fontLengthBytes(255), hex("0000ff"));
    EXPECT_EQ(blocks::fontLengthBytes(256), hex("000100"));
    EXPECT_EQ(blocks::fontLengthBytes(70000), hex("011170"));
    // The largest length that three bytes can hold.
    EXPECT_EQ(blocks::fontLengthBytes(16777215), hex("ffffff"));
}

// Each of these failed after the frame had gone out, or sent a length the controller could
// not hold; now nothing goes.
TEST_F(FontDownload, RefusedBeforeTheFirstByte)
{
    const QString font = file("J_Q.BIN", pattern(10));
    struct {
        QString path;
        const char *zklx;
        const char *box;
        // A reference member: a temporary bound to it inside the braces lives as long as cases
        // does, which would not hold if the row were built with parentheses.
        const QString &text;
    } const cases[] = {
        { dir.filePath("NONE.BIN"), "16", "Text3", texts::fontMissing },
        { dir.path(), "16", "Text3", texts::fontMissing },
        { QString(), "16", "Text3", texts::fontMissing },
        { font, "999", "ZKLX", texts::blockValueRange("字體代號", "0~255") },
        { font, "-1", "ZKLX", texts::blockValueRange("字體代號", "0~255") },
    };
    // The rows about the code use a font that exists, so their refusal can come from the code
    // alone and must name ZKLX rather than Text3.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + c.zklx);
        const auto start = blocks::checkFontDownload(c.path, c.zklx);
        ASSERT_FALSE(start.ok());
        EXPECT_EQ(start.refusal().box, QString::fromLatin1(c.box));
        EXPECT_EQ(start.refusal().text, c.text);
    }
    // Spells the message out once, since the table compares it with the result of the same
    // function.
    EXPECT_EQ(
        texts::blockValueRange("字體代號", "0~255"), QStringLiteral("字體代號應為0~255,不能發送!"));
}

TEST_F(FontDownload, AFileOf16MegabytesIsTooLarge)
{
    const QString path = file("BIG.BIN", {});
    QFile f(path);
    ASSERT_TRUE(f.resize(blocks::kFontFileLimit - 1)); // sparse, no real disk use
    const auto below = blocks::checkFontDownload(path, "16");
    ASSERT_TRUE(below.ok());
    EXPECT_EQ(below.value().head(), hex("10 ffffff"));
    // One byte more than the length whose head was ffffff would need a fourth length byte.
    ASSERT_TRUE(f.resize(blocks::kFontFileLimit));
    const auto at = blocks::checkFontDownload(path, "16");
    ASSERT_FALSE(at.ok());
    EXPECT_EQ(at.refusal().text, texts::fontTooLarge);
}

TEST_F(FontDownload, AFileThatCannotBeReadIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = file("LOCKED.BIN", pattern(10));
    // Takes away all permissions. The file still exists, so the refusal must be fontUnreadable and
    // not fontMissing.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const auto start = blocks::checkFontDownload(path, "16");
    ASSERT_FALSE(start.ok());
    EXPECT_EQ(start.refusal().text, texts::fontUnreadable);
}

TEST_F(FontDownload, ProgressTextsAndStopMarks)
{
    EXPECT_EQ(blocks::fontProgressText(2000, 70000), QStringLiteral("SEND: 2000/70000byte"));
    EXPECT_EQ(blocks::fontProgressText(0, 0), QStringLiteral("SEND: 0/0byte"));
    EXPECT_EQ(blocks::fontFileText(70000), QStringLiteral("字庫文件= 70000 字節"));
    EXPECT_EQ(blocks::fontFileText(0), QStringLiteral("字庫文件= 0 字節"));

    // A stop asked for after byte 1500 takes effect at byte 2000; of 70000 bytes the marks are
    // 1000, 2000, ... 70000.
    QList<qint64> marks;
    for (qint64 i = 1; i <= 70000; ++i)
        if (blocks::isFontStopMark(i))
            marks.append(i);
    ASSERT_EQ(marks.size(), 70);
    EXPECT_EQ(marks.first(), 1000);
    EXPECT_EQ(marks.last(), 70000);
    qint64 stopped = 0;
    // Zero stands for not stopped yet, which works because the count starts at 1501.
    for (qint64 i = 1501; i <= 70000 && !stopped; ++i)
        if (blocks::isFontStopMark(i))
            stopped = i;
    EXPECT_EQ(stopped, 2000);
}

TEST_F(FontDownload, PassesAfterEachByte)
{
    // Fractions are cut off and not rounded, so "0.9" gives 0. Negative numbers and text without a
    // number also give no passes, and 65536 shows that the count is not held in 16 bits.
    struct {
        const char *zkys;
        qint64 passes;
    } const cases[] = { { "1", 1 }, { "5", 5 }, { "2.5", 2 }, { "0", 0 }, { "", 0 }, { "-3", 0 },
        { "0.9", 0 }, { "65536", 65536 }, { "x", 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(blocks::fontPausePasses(c.zkys), c.passes) << c.zkys;
}

TEST_F(FontDownload, TheReaderGivesTheFileByteForByte)
{
    const QByteArray bytes = pattern(10000);
    blocks::FontFileReader reader(file("ZK.BIN", bytes), bytes.size());
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = reader.next();
        ASSERT_TRUE(b.ok()) << i;
        // The cast matters where char is signed: bytes above 127 would otherwise compare as
        // negative numbers.
        ASSERT_EQ(b.value(), quint8(bytes[i])) << i;
    }
}

// A file that shrinks while it is sent must not end with bytes that were never in it: the
// download stops with a text that says so.
TEST_F(FontDownload, AFileThatEndsEarlyStopsTheReader)
{
    const QByteArray bytes = pattern(10000);
    const QString path = file("ZK.BIN", bytes);
    blocks::FontFileReader reader(path, bytes.size());
    // The file is cut after the reader was given the full 10000 bytes as its length, so that
    // length no longer matches the file.
    ASSERT_TRUE(QFile::resize(path, 100));
    int read = 0;
    for (;;) {
        const auto b = reader.next();
        if (!b.ok()) {
            EXPECT_EQ(b.refusal().text, texts::fontReadFailed);
            break;
        }
        // Also keeps the loop finite: a reader that went on past the 100 remaining bytes fails
        // here instead of running on.
        ASSERT_LT(read, 100);
        ASSERT_EQ(b.value(), quint8(bytes[read]));
        ++read;
    }
    // Fewer than 100 bytes is accepted as well, as the reader may notice the loss before it has
    // handed out all that is left.
    EXPECT_LE(read, 100);
}

TEST_F(FontDownload, AMissingFileGivesTheReadFailure)
{
    // The constructor reports nothing; a missing file shows up at the first next().
    blocks::FontFileReader reader(dir.filePath("NONE.BIN"), 10);
    const auto b = reader.next();
    ASSERT_FALSE(b.ok());
    EXPECT_EQ(b.refusal().text, texts::fontReadFailed);
}

// The folder's clock font in whatever letter case it was copied with.
TEST_F(FontDownload, TheClockFontInAnyLetterCase)
{
    // The result carries the entry's own spelling. Without a match, as for "JQ.BIN" with no
    // underscore, it is the lower-case name, although no such file exists.
    const struct {
        const char *present; // the folder's entry, "" for none
        const char *found;
    } cases[] = { { "j_q.bin", "j_q.bin" }, { "J_Q.BIN", "J_Q.BIN" }, { "J_q.Bin", "J_q.Bin" },
        { "", "j_q.bin" }, { "JQ.BIN", "j_q.bin" } };
    for (const auto &c : cases) {
        // A new folder per row, so that a font from an earlier row cannot be found.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString base = folder.path() + QLatin1Char('/');
        if (*c.present) {
            QFile f(base + QLatin1String(c.present));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(blocks::clockFontPath(base), base + QLatin1String(c.found)) << c.present;
    }
}

TEST_F(FontDownload, AFolderNamedLikeTheClockFontIsNoFont)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("J_Q.BIN"));
    const QString base = dir.path() + QLatin1Char('/');
    // The lower-case default differs from the folder's J_Q.BIN, which shows that the directory was
    // passed over and not matched.
    EXPECT_EQ(blocks::clockFontPath(base), base + QStringLiteral("j_q.bin"));
}

} // namespace
