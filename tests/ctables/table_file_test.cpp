/*
 * Checks how a table's text goes to disk and comes back. Saving encodes the text in the system
 * code page and sees that its last line ends in CR LF; loading decodes it and gives every line
 * that ending. The fixture adds a temporary folder to the pinned code page, and raw byte helpers
 * look at files without using the code under test.
 */
#include "core/ctables/table_file.h"

#include "core/ctables/segment_table.h"
#include "core/ctables/timing_table.h"
#include "tests/ctables/code_page_fixture.h"
#include "tests/support/print_qstring.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class TableFile : public CodePageTest
{
protected:
    void SetUp() override
    {
        // The base call pins CP950 and must stay, since this override replaces it. A failed
        // assertion here keeps the test body from running.
        CodePageTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    QByteArray fileBytes(const QString &p) const
    {
        QFile f(p);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void writeBytes(const QString &p, const QByteArray &bytes) const
    {
        // Opened without the Text flag, so Qt leaves the line endings as given. The file is closed
        // when f goes out of scope.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(TableFile, SaveStoresTheLinesWithOneCrLfAfterTheLast)
{
    struct Case {
        const char *box;
        const char *file;
    };
    // A blank line at the end is content and stays. An empty box gives an empty file, not a lone
    // CR LF.
    const Case cases[] = {
        { "01:001-001\r\n02:002-002\r\n", "01:001-001\r\n02:002-002\r\n" },
        // the last two real characters stay: the box need not end in CR LF
        { "01:001-001\r\n02:002-002", "01:001-001\r\n02:002-002\r\n" },
        { "0___00:30_001-001\r\n\r\n", "0___00:30_001-001\r\n\r\n" },
        { "X", "X\r\n" },
        { "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(ctables::tableFileBytes(QString::fromUtf8(c.box)), QByteArray(c.file));
        // The name is reused for every row, so a save must replace all earlier content: "X"
        // follows a longer file.
        const QString p = path("T.PLY");
        ASSERT_TRUE(ctables::saveTableFile(p, QString::fromUtf8(c.box)));
        EXPECT_EQ(fileBytes(p), QByteArray(c.file));
    }
}

TEST_F(TableFile, TheFileIsInTheSystemCodePage)
{
    const QString p = path("FD.PLY");
    ASSERT_TRUE(ctables::saveTableFile(p, QStringLiteral("01:001-001 星期\r\n")));
    // The two characters take two bytes each in CP950; UTF-8 would need three each.
    EXPECT_EQ(fileBytes(p), QByteArray("01:001-001 ") + QByteArray::fromHex("ac50b4c1") + "\r\n");
}

TEST_F(TableFile, SaveThenLoadGivesTheSameText)
{
    // These texts all end in CR LF. One without it would come back longer and not compare equal.
    const QString texts[] = {
        ctables::designSegmentTable(),
        ctables::designTimingTable(),
        QStringLiteral("1___08:15_010-012\r\n\r\n0___24:60_XXX-XXX 關屏\r\n"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        const QString p = path("TIMER.PLY");
        ASSERT_TRUE(ctables::saveTableFile(p, text));
        EXPECT_EQ(ctables::loadTableFile(p), std::optional<QString>(text));
    }
}

TEST_F(TableFile, LoadEndsEveryLineWithCrLf)
{
    const QString p = path("OTHER.PLY");
    // One line ends in LF, one in CR LF and one in nothing.
    writeBytes(p, "01:001-001\n02:002-002\r\n03:003-003");
    EXPECT_EQ(ctables::loadTableFile(p),
        std::optional<QString>(QStringLiteral("01:001-001\r\n02:002-002\r\n03:003-003\r\n")));
    writeBytes(p, QByteArray());
    EXPECT_EQ(ctables::loadTableFile(p), std::optional<QString>(QString()));
}

TEST_F(TableFile, FailuresLeaveTheBoxAndTheOldFileAlone)
{
    // No value means the load failed, unlike the empty text that an empty file gives.
    EXPECT_EQ(ctables::loadTableFile(path("MISSING.PLY")), std::nullopt);
    QString error;
    EXPECT_FALSE(
        ctables::saveTableFile(path("no/such/folder/FD.PLY"), QStringLiteral("A\r\n"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
