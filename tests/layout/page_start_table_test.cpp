/*
 * Checks the page-start table and its file: the exact bytes written, how loosely they are read
 * back, what failures leave behind and how the file is found by name. The table has elements 0 to
 * 10000, of which 0 to 9999 go into the file. Tests that write do so in a temporary folder, where
 * they can also check that no extra file stays behind.
 */
#include "core/layout/page_start_table.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace layout;

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

PageStartTable threePages()
{
    // Elements count from 0 and pages from 1, so 1012 is where page 3 starts and 1501 where page 4
    // does.
    PageStartTable t;
    t.setElement(0, 1);
    t.setElement(1, 480);
    t.setElement(2, 1012);
    t.setElement(3, 1501);
    return t;
}

TEST(PageStartFile, HoldsElements0To9999OneALineThenAnEmptyLine)
{
    PageStartTable t = threePages();
    t.setElement(10000, 5); // never stored
    const QByteArray bytes = t.fileBytes();
    QByteArray expected = "1\r\n480\r\n1012\r\n1501\r\n";
    for (int i = 4; i < 10000; ++i)
        expected += "0\r\n";
    expected += "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.count("\r\n"), 10001);
    EXPECT_TRUE(bytes.endsWith("0\r\n\r\n"));
}

TEST(PageStartFile, NumbersArePlainDecimalWithMinusForNegatives)
{
    PageStartTable t;
    t.setElement(0, -7);
    t.setElement(9999, 32767);
    t.setElement(1, 100001); // a page of a long text
    const QByteArray bytes = t.fileBytes();
    EXPECT_TRUE(bytes.startsWith("-7\r\n100001\r\n0\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n32767\r\n\r\n"));
}

TEST(PageStartFile, WrittenAndReadBackGivesTheSameElements)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SEND.xh"));
    PageStartTable t = threePages();
    t.setElement(9999, -3);
    t.setElement(9000, 70000);
    ASSERT_TRUE(t.save(path));
    EXPECT_EQ(readAll(path), t.fileBytes());

    PageStartTable back;
    // Element 10000 is outside the file, so loading must leave this 9 alone.
    back.setElement(10000, 9);
    ASSERT_TRUE(back.load(path));
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(back.element(i), t.element(i)) << "element " << i;
    EXPECT_EQ(back.element(10000), 9);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "SEND.xh" });
}

struct ReadCase {
    const char *bytes;
    std::vector<std::pair<int, int>> elements; // index, value
};

TEST(PageStartFile, ReadingTakesEachLinesNumber)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Text after the digits is
    // dropped, so 12x gives 12, and a line with no number gives 0.
    const ReadCase cases[] = {
        // A short file: the line after the last reads as "1".
        { "1\r\n480\r\n\r\n", { { 0, 1 }, { 1, 480 }, { 2, 0 }, { 3, 1 }, { 9999, 1 } } },
        { "", { { 0, 1 }, { 9999, 1 } } },
        { "2.5\r\n3.5\r\n-4\r\nabc\r\n 12x\r\n",
            { { 0, 2 }, { 1, 4 }, { 2, -4 }, { 3, 0 }, { 4, 12 }, { 5, 1 } } },
        // A number outside 32 bits leaves the element as it was (55 below).
        { "1\r\n99999999999\r\n7", { { 0, 1 }, { 1, 55 }, { 2, 7 } } },
        { "5\n6\r7\r\n", { { 0, 5 }, { 1, 6 }, { 2, 7 } } },
    };
    for (const auto &c : cases) {
        PageStartTable t;
        // Differs from both 0 and 1, so an element that was skipped can be told from one that was
        // read.
        t.setElement(1, 55);
        t.setElement(10000, 66);
        t.readFileBytes(QByteArray(c.bytes));
        for (const auto &[index, value] : c.elements)
            EXPECT_EQ(t.element(index), value) << "element " << index << " of " << c.bytes;
        EXPECT_EQ(t.element(10000), 66);
    }
}

// A file size limit makes the write fail half-way, for any user.
TEST(PageStartFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("T.xh"));
    ASSERT_TRUE(writeAll(path, "old"));
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write return an error instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The file needs 30010 bytes, so 1024 is passed well before the end.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = threePages().save(path, &error);
    // The limit covers the whole process, so it is lifted before the checks run.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "T.xh" });
}

TEST(PageStartFile, SaveIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(threePages().save(dir.filePath(QStringLiteral("no/T.xh")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PageStartFile, UnreadableFileReadsAsEmpty)
{
    // Starts filled, so 480 turning into 1 in element 1 shows that a failed load overwrites the
    // table as an empty file would.
    PageStartTable t = threePages();
    QString error;
    EXPECT_FALSE(t.load(QStringLiteral("/nonexistent/x.xh"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(t.element(0), 1);
    EXPECT_EQ(t.element(1), 1);
    EXPECT_EQ(t.element(9999), 1);
}

TEST(PageStartFile, NamedAfterTheStemWithoutRegardToCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(
        pageStartFilePath(folder, QStringLiteral("SEND")), folder + QStringLiteral("SEND.xh"));
    EXPECT_FALSE(findPageStartFile(folder, QStringLiteral("SEND")).has_value());

    ASSERT_TRUE(writeAll(folder + QStringLiteral("send.XH"), "1\r\n"));
    EXPECT_EQ(
        findPageStartFile(folder, QStringLiteral("SEND")), folder + QStringLiteral("send.XH"));
    // A file already there wins over the asked spelling, so saving to this path does not add a
    // second one that differs only in case.
    EXPECT_EQ(
        pageStartFilePath(folder, QStringLiteral("Send")), folder + QStringLiteral("send.XH"));

    // A stem with a slash or backslash could lead out of the folder, so it yields no path at all.
    for (const char *stem : { "../SEND", "A\\B", "A/B" }) {
        EXPECT_FALSE(pageStartFilePath(folder, QString::fromUtf8(stem)).has_value()) << stem;
        EXPECT_FALSE(findPageStartFile(folder, QString::fromUtf8(stem)).has_value()) << stem;
    }
}

TEST(PageStartTable, ElementsOutsideTheTableAreZeroAndIgnored)
{
    PageStartTable t;
    t.setElement(-1, 5);
    t.setElement(10001, 5);
    EXPECT_EQ(t.element(-1), 0);
    EXPECT_EQ(t.element(10001), 0);
    // Page 3 is element 2; page 0 would be element -1 and reads as 0.
    t.setPageStart(3, 77);
    EXPECT_EQ(t.element(2), 77);
    EXPECT_EQ(t.pageStart(3), 77);
    EXPECT_EQ(t.pageStart(0), 0);
}

} // namespace
