/*
 * Checks the steps that turn a text into lines of fixed byte width and pages of fixed length,
 * first one by one and then as a whole. Empty lines are filtered out, the rest is broken by bytes
 * in a double-byte code page, and the lines are rebuilt into pages. The tests of the whole work in
 * a temporary folder with CP950 as the system code page, and compare the scratch files as well as
 * the returned text.
 */
#include "core/lang/codepage.h"
#include "core/reflow/reflow.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A file that cannot be opened yields a marker, so a missing scratch file is not mistaken for an
// empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Two-byte characters by their bytes: Big5 "中" A4 A4, "文" A4 E5; GBK "丂" 81 40 and "燶"
// A0 A0, whose lead bytes lie at or below 160.
TEST(BytePass, BreaksAfterExactlyWBytesAndNeverSplitsACharacter)
{
    // W counts bytes, so a two-byte character takes two columns. With W = 3, AB leaves one column,
    // which gets a space, and A4 A4 starts the next line. The literal with 0D is split because B
    // is a hex digit and would otherwise join the escape. The input with a 0 byte states its
    // length, 7, because a plain C string would end at that byte.
    const struct {
        const char *what;
        QByteArray in;
        double w;
        const char *codePage;
        QByteArray out;
    } cases[] = {
        { "a line broken every W bytes", "ABCDEFGHIJKL\r\n", 4, "CP950",
            "ABCD\r\nEFGH\r\nIJKL\r\n" },
        { "a line of exactly W bytes makes no empty line", "ABCD\r\nEF\r\n", 4, "CP950",
            "ABCD\r\nEF\r\n" },
        { "a shorter line keeps its line end", "AB\r\nCD\r\n", 4, "CP950", "AB\r\nCD\r\n" },
        { "W = 3: the character that would begin in the last column moves on", "AB\xA4\xA4\r\n", 3,
            "CP950", "AB \r\n\xA4\xA4\r\n" },
        { "W = 4: two letters and two characters", "AB\xA4\xA4\xA4\xE5\r\n", 4, "CP950",
            "AB\xA4\xA4\r\n\xA4\xE5\r\n" },
        { "W = 2: characters one a line", "\xA4\xA4\xA4\xE5\r\n", 2, "CP950",
            "\xA4\xA4\r\n\xA4\xE5\r\n" },
        { "W = 2: a letter, then a character", "A\xA4\xA4\r\n", 2, "CP950", "A \r\n\xA4\xA4\r\n" },
        { "the second byte is never taken for a line end or a lead byte",
            "A\xA4\x0D"
            "B\r\n",
            3, "CP950", "A\xA4\x0D\r\nB\r\n" },
        { "GBK lead bytes below 161 start characters too", "AB\x81\x40\xA0\xA0\r\n", 3, "GBK",
            "AB \r\n\x81\x40 \r\n\xA0\xA0\r\n" },
        { "GBK: W = 4", "A\x81\x40\x81\x40X\r\n", 4, "GBK", "A\x81\x40 \r\n\x81\x40X\r\n" },
        { "a fraction never equals the column", "ABCDEFG\r\nHI\r\n", 2.5, "CP950",
            "ABCDEFG\r\nHI\r\n" },
        { "an empty line stays", "AB\r\n\r\nC\r\n", 4, "CP950", "AB\r\n\r\nC\r\n" },
        { "a 0 byte ends the pass", QByteArray("AB\0CD\r\n", 7), 4, "CP950", "AB" },
        { "no bytes", "", 4, "CP950", "" },
        { "a lead byte without its second byte at the end", "AB\xA4", 4, "CP950", "AB\xA4" },
        { "a lone CR at the end gets its LF", "AB\r", 4, "CP950", "AB\r\n" },
        { "the end right after a full line", "ABCD", 4, "CP950", "ABCD\r\n" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(reflow::bytePass(c.in, c.w, QString::fromLatin1(c.codePage)), c.out) << c.what;
}

TEST(BytePass, LeadBytesOfBothCodePages)
{
    // The accepted range is 81 to FE in both pages; each end is tested from both sides.
    for (const char *page : { "CP950", "GBK" }) {
        const QString cp = QString::fromLatin1(page);
        EXPECT_FALSE(reflow::isLeadByte(0x7F, cp));
        EXPECT_FALSE(reflow::isLeadByte(0x80, cp));
        EXPECT_TRUE(reflow::isLeadByte(0x81, cp));
        EXPECT_TRUE(reflow::isLeadByte(0xA0, cp));
        EXPECT_TRUE(reflow::isLeadByte(0xFE, cp));
        EXPECT_FALSE(reflow::isLeadByte(0xFF, cp));
    }
}

TEST(LineFilter, DropsEmptyLinesAndJoinsOnRequest)
{
    // Without joining, each kept line gets a CR LF, even a last one that had none, as KL shows.
    const struct {
        const char *text;
        bool join;
        const char *out;
    } cases[] = {
        { "ABCDEFGHIJ\r\n\r\nKL", true, "ABCDEFGHIJKL" },
        { "ABCDEFGHIJ\r\n\r\nKL", false, "ABCDEFGHIJ\r\nKL\r\n" },
        { "\r\n\r\nA\r\n", false, "A\r\n" },
        { "A\r\n\r\n\r\nB\r\n\r\n", true, "AB" },
        { "", false, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(reflow::filterLines(QString::fromUtf8(c.text), c.join), QString::fromUtf8(c.out))
            << c.text << (c.join ? " joined" : "");
}

TEST(Rebuild, PagesOfNLinesEachEndedByAnEmptyLine)
{
    // A last page shorter than N still gets its empty line. When the last page is exactly full, as
    // with A and B at N = 2, one more empty line follows. Counts of 1.5 and 0 both give one line a
    // page.
    const struct {
        const char *passed;
        double n;
        const char *out;
    } cases[] = {
        { "ABCD\r\nEFGH\r\nIJKL\r\n", 2, "ABCD\r\nEFGH\r\n\r\nIJKL\r\n\r\n" },
        { "ABCD\r\nEFGH\r\nIJ\r\nKL\r\n\r\n", 2, "ABCD\r\nEFGH\r\n\r\nIJ\r\nKL\r\n\r\n" },
        { "A\r\nB\r\n", 2, "A\r\nB\r\n\r\n\r\n" },
        { "A\r\nB\r\nC\r\n", 1.5, "A\r\n\r\nB\r\n\r\nC\r\n\r\n\r\n" },
        { "", 3, "\r\n" },
        { "A\r\nB\r\n", 0, "A\r\n\r\nB\r\n\r\n\r\n" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(reflow::rebuildPages(QString::fromUtf8(c.passed), c.n), QString::fromUtf8(c.out))
            << c.passed << " N=" << c.n;
}

TEST(Defaults, WholeNumberDivisionOfRoundedOperands)
{
    EXPECT_EQ(reflow::defaultCount(128, 8), 16);
    EXPECT_EQ(reflow::defaultCount(130, 9), 14);
    // The half goes to the even neighbour: 32 / 16 is 2, while rounding up to 17 would give 1.
    EXPECT_EQ(reflow::defaultCount(32, 16.5), 2); // 16.5 rounds to 16
    EXPECT_EQ(reflow::defaultCount(16, 17.5), 0);
    EXPECT_EQ(reflow::defaultCount(16, 0.4), 0) << "a measure of 0 gives no default";
}

struct ReflowFiles : ::testing::Test {
    QTemporaryDir folder;
    // Read when the fixture is built, before SetUp changes the setting, so TearDown can put the
    // old code page back.
    QString before = cp::systemCodePage();
    void SetUp() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
    void TearDown() override { cp::setSystemCodePage(before); }
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(ReflowFiles, TheWorkedExamples)
{
    const QString text = QStringLiteral("ABCDEFGHIJ\r\n\r\nKL");
    const struct {
        bool join;
        const char *result;
        QByteArray ch;
        QByteArray chb;
    } cases[] = {
        { true, "ABCD\r\nEFGH\r\n\r\nIJKL\r\n\r\n", "ABCDEFGHIJKL\r\n",
            "ABCD\r\nEFGH\r\nIJKL\r\n" },
        { false, "ABCD\r\nEFGH\r\n\r\nIJ\r\nKL\r\n\r\n", "ABCDEFGHIJ\r\nKL\r\n\r\n",
            "ABCD\r\nEFGH\r\nIJ\r\nKL\r\n\r\n" },
    };
    // CH.TXT holds the filtered text plus one CR LF, so the unjoined text, which already ends in
    // one, gets an empty last line. CHB.TXT is the byte pass of that at W = 4, and the result is
    // its rebuild at N = 2. Both rounds share the folder, so the second must replace the first's
    // files.
    for (const auto &c : cases) {
        const reflow::Result r = reflow::reflowText(folder.path(), text, { 4, 2, c.join });
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.text, QString::fromLatin1(c.result)) << c.join;
        EXPECT_EQ(fileBytes(path("CH.TXT")), c.ch) << c.join;
        EXPECT_EQ(fileBytes(path("CHB.TXT")), c.chb) << c.join;
    }
}

TEST_F(ReflowFiles, CountsBytesInTheCodePageAndReplacesOldScratchFilesOfAnySpelling)
{
    for (const char *old : { "ch.txt", "Chb.Txt", "CHB.TXT" }) {
        QFile f(path(old));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stale stale stale");
    }
    // The width of 3 is in bytes, so AB and 中 each leave one column for a space. CHB.TXT has five
    // lines, fewer than the nine of a page.
    const reflow::Result r
        = reflow::reflowText(folder.path(), QString::fromUtf8("AB中文\r\nC"), { 3, 9, false });
    ASSERT_TRUE(r.ok);
    // The text's last line end leaves the editor's last line empty; the byte pass's empty line
    // after it ends the rebuild without a further page end.
    EXPECT_EQ(r.text, QString::fromUtf8("AB \r\n中 \r\n文\r\nC\r\n"));
    EXPECT_EQ(fileBytes(path("CHB.TXT")), QByteArray("AB \r\n\xA4\xA4 \r\n\xA4\xE5\r\nC\r\n\r\n"));
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList { QStringLiteral("CH.TXT"), QStringLiteral("CHB.TXT") }));
}

TEST_F(ReflowFiles, AScratchFileThatCannotBeWrittenFailsTheReflow)
{
    // A folder of that name stands where the second scratch file belongs, so it cannot be opened
    // for writing.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("CHB.TXT")));
    const reflow::Result r
        = reflow::reflowText(folder.path(), QStringLiteral("AB"), { 4, 2, true });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.text.isEmpty());
}

} // namespace
