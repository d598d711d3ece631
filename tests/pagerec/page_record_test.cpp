/*
 * Pins down the 30-byte page record: where each field lies, how text is cut and padded, how zero
 * bytes read, and how mode and speed turn into indexes and a header byte. Setters are checked
 * through bytes(), and readers mostly on raw bytes passed to fromBytes, so a shared mistake in the
 * two cannot hide. The fixture sets the system code page to CP950, which the Chinese names depend
 * on. The last test looks for picture files in a temporary folder.
 */
#include "core/lang/codepage.h"
#include "core/pagerec/page_record.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using pagerec::PageRecord;

class PageRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting outlives the test object, so the old code page is kept for TearDown;
        // otherwise later tests would run under CP950.
        m_codePage = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
    }
    void TearDown() override { cp::setSystemCodePage(m_codePage); }

private:
    QString m_codePage;
};

QByteArray big5(const char *utf8)
{
    return cp::encode(QString::fromUtf8(utf8), QStringLiteral("CP950"));
}

TEST_F(PageRecordTest, FieldsAtTheirOffsets)
{
    PageRecord r;
    ASSERT_TRUE(r.setModeIndex(12));
    ASSERT_TRUE(r.setSpeedIndex(14));
    r.setBmpName(QStringLiteral("CLR"));
    r.setXorg(QStringLiteral("5"));
    r.setYorg(QStringLiteral("-5"));
    r.setXgap(QStringLiteral("12"));
    r.setYgap(QString());
    r.setBands(QStringLiteral("00"));
    // Index i is stored as the character '0' + i: 12 is 0x3C and 14 is 0x3E. The literal is split
    // after them because the C of CLR is a hex digit and would be taken into the escape.
    const QByteArray expected = QByteArray("\x3C\x3E"
                                           "CLR     "
                                           "5 -512  00",
                                    20)
        + QByteArray(10, '\0');
    EXPECT_EQ(r.bytes(), expected);
    EXPECT_EQ(r.bytes().size(), 30);
    EXPECT_EQ(r.modeIndex(), 12);
    EXPECT_EQ(r.speedIndex(), 14);
    // xorg keeps the padding space, whereas the picture's file name drops it.
    EXPECT_EQ(r.xorg(), QStringLiteral("5 "));
    EXPECT_EQ(r.yorg(), QStringLiteral("-5"));
    EXPECT_EQ(r.ygap(), QStringLiteral("  "));
    EXPECT_EQ(r.pictureFileName(), QStringLiteral("CLR.bmp"));
}

TEST_F(PageRecordTest, SpareBytesAndUnknownFieldsSurviveChanges)
{
    QByteArray raw
        = QByteArray("12ABCDEFGH0102030405", 20) + QByteArray("spare\x01\x02\x03\xFF!", 10);
    PageRecord r = PageRecord::fromBytes(raw);
    r.setXgap(QStringLiteral("7"));
    // xgap is bytes 14 and 15; the new value is padded, so nothing of the old 03 stays.
    raw.replace(14, 2, "7 ");
    EXPECT_EQ(r.bytes(), raw);
}

TEST_F(PageRecordTest, TextsCutToTheFieldInCodePageBytes)
{
    struct Case {
        const char *text;
        QByteArray bytes;
    };
    // The name field has 8 bytes and each Chinese character here takes 2: four fill it and a fifth
    // is dropped. After a leading "a", three fit in 7 bytes and a space fills the eighth.
    const Case cases[] = {
        { "SUNRISE12.bmp", "SUNRISE1" },
        { "ABCD", "ABCD    " },
        { "", "        " },
        { "圖片一二", big5("圖片一二") },
        { "圖片一二三", big5("圖片一二") },
        // a double-byte character that does not fit whole is left out, never halved
        { "a圖片一二", big5("a圖片一") + " " },
    };
    for (const Case &c : cases) {
        PageRecord r;
        r.setBmpName(QString::fromUtf8(c.text));
        EXPECT_EQ(r.bytes().mid(2, 8), c.bytes) << c.text;
        EXPECT_EQ(r.bytes().size(), 30);
    }
    PageRecord r;
    r.setXorg(QStringLiteral("123"));
    EXPECT_EQ(r.xorg(), QStringLiteral("12"));
    r.setBmpName(QString::fromUtf8("圖片一二三"));
    EXPECT_EQ(r.bmpName(), QString::fromUtf8("圖片一二"));
}

TEST_F(PageRecordTest, RecordNeverWritten)
{
    const PageRecord r;
    EXPECT_TRUE(r.isNeverWritten());
    EXPECT_EQ(r.bytes(), QByteArray(30, '\0'));
    // the index the page header sends for it, not "no entry"
    EXPECT_EQ(r.modeIndex(), 1);
    EXPECT_EQ(r.speedIndex(), 1);
    EXPECT_EQ(r.headerByte(), std::optional<uint8_t>(0x11));
    EXPECT_EQ(r.bmpName(), QString());
    EXPECT_EQ(r.xorg(), QString());
    EXPECT_EQ(r.bands(), QString());
    EXPECT_EQ(r.pictureFileName(), QStringLiteral(".bmp"));

    // A single field ends the never-written state, yet the mode byte is still zero and reads as 1.
    PageRecord bandsOnly;
    bandsOnly.setBands(QStringLiteral("00"));
    EXPECT_FALSE(bandsOnly.isNeverWritten());
    EXPECT_EQ(bandsOnly.modeIndex(), 1);
}

// A zero byte ends the text before the field does, so xorg reads as 5 without a padding space.
TEST_F(PageRecordTest, FieldEndsAtFirstZeroByte)
{
    QByteArray raw(30, '\0');
    raw.replace(2, 4, "AB\0C");
    raw.replace(10, 1, "5");
    const PageRecord r = PageRecord::fromBytes(raw);
    EXPECT_EQ(r.bmpName(), QStringLiteral("AB"));
    EXPECT_EQ(r.xorg(), QStringLiteral("5"));
}

TEST_F(PageRecordTest, FromShortBytesFillsWithZeros)
{
    const PageRecord r = PageRecord::fromBytes(QByteArray("23CLR", 5));
    EXPECT_EQ(r.bytes(), QByteArray("23CLR", 5) + QByteArray(25, '\0'));
}

TEST_F(PageRecordTest, HeaderByteAndIndexes)
{
    struct Case {
        char mode, speed;
        int modeIndex, speedIndex;
        std::optional<uint8_t> header;
    };
    // The header byte has speed in the high four bits and mode in the low four: mode 12 and speed
    // 14 give 0xEC. A zero byte counts as index 1, and an index outside 0 to 15 leaves no header
    // byte, as with '/', one below '0', and 0x40, sixteen above it.
    const Case cases[] = {
        { '2', '1', 2, 1, 0x12 },
        { '0', '0', 0, 0, 0x00 },
        { 0x3C, 0x3E, 12, 14, 0xEC },
        { 0x3F, 0x3F, 15, 15, 0xFF },
        { 0, '3', 1, 3, 0x31 },
        { '4', 0, 4, 1, 0x14 },
        { '/', '0', -1, 0, std::nullopt },
        { '0', 0x40, 0, 16, std::nullopt },
    };
    for (const Case &c : cases) {
        QByteArray raw(30, ' ');
        raw[0] = c.mode;
        raw[1] = c.speed;
        const PageRecord r = PageRecord::fromBytes(raw);
        EXPECT_EQ(r.modeIndex(), c.modeIndex) << int(c.mode);
        EXPECT_EQ(r.speedIndex(), c.speedIndex) << int(c.speed);
        EXPECT_EQ(r.headerByte(), c.header) << int(c.mode) << "," << int(c.speed);
    }
}

TEST_F(PageRecordTest, IndexSettersRefuseWhatNoListHas)
{
    PageRecord r;
    EXPECT_FALSE(r.setModeIndex(-1));
    EXPECT_FALSE(r.setModeIndex(16));
    EXPECT_FALSE(r.setSpeedIndex(16));
    // Refused indexes must leave the record untouched.
    EXPECT_TRUE(r.isNeverWritten());
    EXPECT_TRUE(r.setModeIndex(0));
    EXPECT_TRUE(r.setSpeedIndex(15));
    EXPECT_EQ(r.bytes().left(2), QByteArray("0?"));
}

TEST_F(PageRecordTest, PicturePathOnlyInsideTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    for (const char *name : { "CLR.BMP", "sub/X.bmp" }) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char *bmpname;
        const char *found; // relative to the folder; nullptr for none
    };
    // Names match without regard to case or leading blanks. sub/X.bmp does exist, so its two cases
    // fail because of the separator and not for want of a file.
    const Case cases[] = {
        { "CLR", "CLR.BMP" },
        { "  clr", "CLR.BMP" },
        { "MISSING", nullptr },
        { "sub\\X", nullptr },
        { "sub/X", nullptr },
        { "", nullptr },
    };
    for (const Case &c : cases) {
        PageRecord r;
        r.setBmpName(QString::fromLatin1(c.bmpname));
        const auto path = pagerec::picturePath(dir.path(), r);
        if (c.found) {
            ASSERT_TRUE(path.has_value()) << c.bmpname;
            EXPECT_EQ(QDir::cleanPath(*path), dir.filePath(QString::fromLatin1(c.found)));
        } else {
            EXPECT_FALSE(path.has_value()) << c.bmpname;
        }
    }
}

} // namespace
