/*
 * Tests PageSettingsFile on real files in a temporary folder, a file being a row of 30-byte
 * records with page 1 first. The numbered helpers fill it with records that tell which page they
 * came from, so after a move each record shows its origin. A typical test puts a file down, opens
 * it, changes it and compares the bytes on disk with a computed result. Pages run from 1 to 9999,
 * and a deletion treats the last record differently from 256 records on.
 */
#include "core/pagerec/page_settings_file.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using pagerec::PageRecord;
using pagerec::PageSettingsFile;

// A record that tells its page: "<p % 16>" in mode and speed, the number in bmpname.
QByteArray numbered(int page)
{
    // Mode and speed repeat every 16 pages, so it is the name that makes a record unique: page 20
    // gives '4', '4' and 20 padded to eight characters.
    QByteArray r(30, '\0');
    r[0] = char('0' + page % 16);
    r[1] = char('0' + page % 16);
    r.replace(2, 8, QByteArray::number(page).leftJustified(8, ' '));
    return r;
}

QByteArray numberedFile(int records)
{
    QByteArray all;
    for (int p = 1; p <= records; ++p)
        all += numbered(p);
    return all;
}

class PageSettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Opening for writing truncates, so a second put replaces the file, as the loops over cases
    // rely on. A failed ASSERT in here ends put, not the calling test.
    void put(const char *name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray contents(const char *name) const
    {
        QFile f(path(name));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QByteArray record(const QByteArray &file, int page) const
    {
        // Pages count from 1: page 40 starts at byte 1170.
        return file.mid((page - 1) * 30, 30);
    }

    QTemporaryDir m_dir;
};

TEST_F(PageSettingsFileTest, StemFileOrSharedFallback)
{
    put("Text.set", "");
    put("send.Set", "");
    put("OTHER.SET", "");
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    put("sub/X.SET", "");
    struct Case {
        const char *stem;
        const char *expected;
    };
    // Stems match without regard to case, and the shared send file stands in when nothing matches.
    // sub/X.SET exists, so its two cases show that a stem with a separator is not followed into a
    // folder.
    const Case cases[] = {
        { "TEXT", "Text.set" },
        { "other", "OTHER.SET" },
        { "NOSUCH", "send.Set" },
        { "", "send.Set" },
        { "sub\\X", "send.Set" },
        { "sub/X", "send.Set" },
        { "../X", "send.Set" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(QDir::cleanPath(
                      PageSettingsFile::pathForStem(m_dir.path(), QString::fromLatin1(c.stem))),
            path(c.expected))
            << c.stem;
}

TEST_F(PageSettingsFileTest, SharedFileCreatedWhenMissing)
{
    PageSettingsFile f;
    QString error;
    ASSERT_TRUE(f.openForStem(m_dir.path(), QStringLiteral("NEWTEXT"), &error))
        << error.toStdString();
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(QDir::cleanPath(f.path()), path("SEND.SET"));
    EXPECT_EQ(contents("SEND.SET"), QByteArray());
    EXPECT_EQ(f.recordCount(), std::optional<int>(0));
    // The shared file is what gets created, not one named after the stem.
    EXPECT_FALSE(QFile::exists(path("NEWTEXT.SET")));
}

TEST_F(PageSettingsFileTest, EveryCallOnAClosedFileFailsAndChangesNothing)
{
    put("SEND.SET", numberedFile(3));
    PageSettingsFile f;
    PageRecord r;
    r.setModeIndex(5);
    QString error;
    EXPECT_FALSE(f.isOpen());
    EXPECT_FALSE(f.read(1, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(f.write(1, r));
    EXPECT_FALSE(f.writeField(1, pagerec::kXorg, QStringLiteral("5")));
    EXPECT_FALSE(f.insertRecord(1));
    EXPECT_FALSE(f.deleteRecord(1));
    EXPECT_FALSE(f.copyToFollowing(1, r));
    EXPECT_FALSE(f.recordCount().has_value());
    EXPECT_EQ(f.path(), QString());

    // A file once opened and then closed refuses writes like one never opened.
    ASSERT_TRUE(f.open(path("SEND.SET")));
    f.close();
    EXPECT_FALSE(f.write(1, r));
    EXPECT_EQ(contents("SEND.SET"), numberedFile(3));
}

TEST_F(PageSettingsFileTest, FailedOpenLeavesNoFileOpen)
{
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("A.SET")));
    // A folder of that name makes the open fail; A.SET, open until then, is let go and not kept as
    // a fallback.
    QDir(m_dir.path()).mkdir(QStringLiteral("B.SET"));
    QString error;
    EXPECT_FALSE(f.open(path("B.SET"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(f.isOpen());
    // Opening creates a missing file, as with A.SET above, but not a missing folder.
    EXPECT_FALSE(f.open(path("nosuchfolder/C.SET")));
    EXPECT_FALSE(f.read(1).has_value());
}

TEST_F(PageSettingsFileTest, PagesOutsideTheRangeAreRefused)
{
    put("SEND.SET", numberedFile(2));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    for (int page : { 0, -1, 10000 }) {
        QString error;
        EXPECT_FALSE(f.read(page, &error).has_value()) << page;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(f.write(page, PageRecord())) << page;
        EXPECT_FALSE(f.insertRecord(page)) << page;
        EXPECT_FALSE(f.deleteRecord(page)) << page;
        EXPECT_FALSE(f.copyToFollowing(page, PageRecord())) << page;
    }
    EXPECT_EQ(contents("SEND.SET"), numberedFile(2));
}

TEST_F(PageSettingsFileTest, ReadWriteAndGaps)
{
    put("SEND.SET", numberedFile(10));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    EXPECT_EQ(f.read(4)->bytes(), numbered(4));
    // Reading past the end succeeds with an all-zero record and does not lengthen the file.
    const auto beyond = f.read(40);
    ASSERT_TRUE(beyond.has_value());
    EXPECT_TRUE(beyond->isNeverWritten());
    EXPECT_EQ(f.recordCount(), std::optional<int>(10));

    PageRecord r = *beyond;
    r.setBands(QStringLiteral("00"));
    ASSERT_TRUE(f.write(40, r));
    const QByteArray after = contents("SEND.SET");
    ASSERT_EQ(after.size(), 40 * 30);
    EXPECT_EQ(after.left(300), numberedFile(10));
    // Pages 11 to 39, 29 records from byte 300 up to 1170, are filled with zeros, which read as
    // never written.
    EXPECT_EQ(after.mid(300, 29 * 30), QByteArray(29 * 30, '\0'));
    EXPECT_EQ(record(after, 40), QByteArray(18, '\0') + "00" + QByteArray(10, '\0'));
    EXPECT_TRUE(f.read(20)->isNeverWritten());
}

TEST_F(PageSettingsFileTest, WriteFieldTouchesOnlyItsBytes)
{
    put("SEND.SET", numberedFile(3));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    ASSERT_TRUE(f.writeField(2, pagerec::kXorg, QStringLiteral("5")));
    ASSERT_TRUE(f.writeField(2, pagerec::kBmpName, QStringLiteral("SUNRISE12")));
    QByteArray expected = numberedFile(3);
    // Page 2 starts at byte 30; within it xorg is at offset 10 and the name at offset 2.
    expected.replace(30 + 10, 2, "5 ");
    expected.replace(30 + 2, 8, "SUNRISE1");
    EXPECT_EQ(contents("SEND.SET"), expected);
}

TEST_F(PageSettingsFileTest, LastRecordCutShortReadsWithZeros)
{
    put("SEND.SET", numberedFile(1) + numbered(2).left(15));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    // 45 bytes count as two records: a started record is a whole one.
    EXPECT_EQ(f.recordCount(), std::optional<int>(2));
    EXPECT_EQ(f.read(2)->bytes(), numbered(2).left(15) + QByteArray(15, '\0'));
}

// insertRecord copies the record at the page and those after it one page on. The page itself keeps
// its contents, so the inserted page begins as a duplicate.
TEST_F(PageSettingsFileTest, InsertMovesEveryRecordUpToTheLast)
{
    struct Case {
        int records;
        int page;
        int recordsAfter;
    };
    const Case cases[] = {
        { 300, 10, 301 }, // beyond 256 too
        { 300, 300, 301 },
        { 300, 1, 301 },
        { 300, 301, 300 }, // nothing to move
        { 9999, 9000, 9999 }, // the last page has no page after it: its record is dropped
        { 9999, 9999, 9999 },
    };
    for (const Case &c : cases) {
        put("SEND.SET", numberedFile(c.records));
        PageSettingsFile f;
        ASSERT_TRUE(f.open(path("SEND.SET")));
        ASSERT_TRUE(f.insertRecord(c.page)) << c.page;
        f.close();
        const QByteArray after = contents("SEND.SET");
        ASSERT_EQ(after.size(), c.recordsAfter * 30) << c.records << "/" << c.page;
        for (int p = 1; p <= c.recordsAfter; ++p) {
            // With 300 records and an insert at 10, page 10 stays, page 11 has the old 10 and page
            // 301 the old 300. A page past the last record changes nothing.
            const int from = (p <= c.page || c.page > c.records) ? p : p - 1;
            ASSERT_EQ(record(after, p), numbered(from))
                << "insert at " << c.page << ", record " << p;
        }
    }
}

TEST_F(PageSettingsFileTest, DeleteMovesEveryRecordDownFromTheLast)
{
    struct Case {
        int records;
        int page;
    };
    // With 256 records or more the last one is not cleared. Deleting 10 of 300 gives page 10 the
    // old 11 and page 299 the old 300, while page 300 stays. Deleting the last page or one beyond
    // it succeeds but changes nothing.
    const Case cases[] = { { 300, 10 }, { 300, 1 }, { 300, 299 }, { 300, 300 }, { 300, 400 } };
    for (const Case &c : cases) {
        put("SEND.SET", numberedFile(c.records));
        PageSettingsFile f;
        ASSERT_TRUE(f.open(path("SEND.SET")));
        ASSERT_TRUE(f.deleteRecord(c.page)) << c.page;
        f.close();
        const QByteArray after = contents("SEND.SET");
        ASSERT_EQ(after.size(), c.records * 30);
        for (int p = 1; p <= c.records; ++p) {
            // the last record keeps its contents and so stands twice
            const int from = (p < c.page || p == c.records) ? p : p + 1;
            ASSERT_EQ(record(after, p), numbered(from))
                << "delete at " << c.page << ", record " << p;
        }
    }
}

// Under 256 records the last page is cleared once its record has moved down. The file keeps its
// length: three records less one still take 90 bytes.
TEST_F(PageSettingsFileTest, DeleteInAShortFileEmptiesTheVacatedLastPage)
{
    const QByteArray empty(30, '\0');
    struct Case {
        int records;
        int page;
        std::vector<QByteArray> after;
    };
    const Case cases[] = {
        { 3, 2, { numbered(1), numbered(3), empty } },
        { 3, 1, { numbered(2), numbered(3), empty } },
        { 3, 3, { numbered(1), numbered(2), empty } },
        { 1, 1, { empty } },
        { 3, 4, { numbered(1), numbered(2), numbered(3) } },
    };
    for (const Case &c : cases) {
        put("SEND.SET", numberedFile(c.records));
        PageSettingsFile f;
        ASSERT_TRUE(f.open(path("SEND.SET")));
        ASSERT_TRUE(f.deleteRecord(c.page)) << c.records << "/" << c.page;
        f.close();
        const QByteArray after = contents("SEND.SET");
        ASSERT_EQ(after.size(), c.records * 30) << c.records << "/" << c.page;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(record(after, int(i) + 1), c.after[i])
                << c.records << "/" << c.page << ", record " << i + 1;
    }
    // Next to the boundary: 255 records lose their last one, 256 keep it twice.
    put("SEND.SET", numberedFile(255));
    {
        // Leaving the block destroys f before the file is read back and replaced.
        PageSettingsFile f;
        ASSERT_TRUE(f.open(path("SEND.SET")));
        ASSERT_TRUE(f.deleteRecord(254));
    }
    QByteArray after = contents("SEND.SET");
    EXPECT_EQ(record(after, 253), numbered(253));
    EXPECT_EQ(record(after, 254), numbered(255));
    EXPECT_EQ(record(after, 255), empty);
    put("SEND.SET", numberedFile(256));
    {
        PageSettingsFile f;
        ASSERT_TRUE(f.open(path("SEND.SET")));
        ASSERT_TRUE(f.deleteRecord(254));
    }
    after = contents("SEND.SET");
    EXPECT_EQ(record(after, 254), numbered(255));
    EXPECT_EQ(record(after, 255), numbered(256));
    EXPECT_EQ(record(after, 256), numbered(256));
}

TEST_F(PageSettingsFileTest, DeleteInAShortFileWithACutShortLastRecord)
{
    // These are 72 bytes: two records and 12 bytes of a third. The short record is filled up to 30
    // as it moves to page 2, and page 3 is written as zeros, so the file grows to 90 bytes.
    put("SEND.SET", numberedFile(2) + numbered(3).left(12));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    ASSERT_TRUE(f.deleteRecord(1));
    f.close();
    EXPECT_EQ(contents("SEND.SET"),
        numbered(2) + numbered(3).left(12) + QByteArray(18, '\0') + QByteArray(30, '\0'));
}

TEST_F(PageSettingsFileTest, InsertThenDeleteRestoresTheRecords)
{
    put("SEND.SET", numberedFile(20));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    ASSERT_TRUE(f.insertRecord(5));
    ASSERT_TRUE(f.deleteRecord(5));
    // The insert made 21 records, and the delete clears page 21 without removing it, hence the
    // comparison stops at 20. The file is still open here, so changes must reach the disk without
    // a close.
    EXPECT_EQ(contents("SEND.SET").left(20 * 30), numberedFile(20));
}

TEST_F(PageSettingsFileTest, CopyToFollowingFillsUpTo9999)
{
    put("SEND.SET", numberedFile(5));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("SEND.SET")));
    const PageRecord third = *f.read(3);
    ASSERT_TRUE(f.copyToFollowing(3, third));
    QByteArray after = contents("SEND.SET");
    // 9999 records of 30 bytes: the five-record file is extended to the last page.
    ASSERT_EQ(after.size(), 299970);
    EXPECT_EQ(after.left(90), numberedFile(3));
    for (int p = 4; p <= 9999; ++p)
        ASSERT_EQ(record(after, p), numbered(3)) << p;

    // No page follows 9999, so the call succeeds and writes nothing; page 9999 itself does not
    // take the record passed in.
    ASSERT_TRUE(f.copyToFollowing(9999, PageRecord()));
    EXPECT_EQ(contents("SEND.SET"), after);
}

TEST_F(PageSettingsFileTest, ReopeningSwitchesFiles)
{
    put("A.SET", numberedFile(1));
    put("B.SET", numberedFile(2));
    PageSettingsFile f;
    ASSERT_TRUE(f.open(path("A.SET")));
    ASSERT_TRUE(f.open(path("B.SET")));
    // A.SET has one record, so a filled page 2 shows that B.SET is being read.
    EXPECT_EQ(f.read(2)->bytes(), numbered(2));
    PageRecord r;
    r.setModeIndex(9);
    ASSERT_TRUE(f.write(1, r));
    EXPECT_EQ(contents("A.SET"), numberedFile(1));
    // write replaces all 30 bytes, so the old name on page 1 is gone too.
    EXPECT_EQ(record(contents("B.SET"), 1), r.bytes());
}

} // namespace
