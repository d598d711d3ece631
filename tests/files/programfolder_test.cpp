/*
 * Tests the name and path helpers of the program folder against real temporary folders and tables
 * of cases. One group checks which names count as plain, by their characters and by what the
 * system code page can hold. The fixture's tests then look such names up in a folder with
 * mixed-case entries, first as single names, then as stored paths of several parts. The working
 * folder and the system code page belong to the whole process, so a test that changes one puts it
 * back.
 */
#include "core/files/programfolder.h"
#include "core/lang/codepage.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

// Leaves an empty file at the path. A failed ASSERT returns from this helper only; the calling
// SetUp runs on, with the failure recorded.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(ProgramFolder, IsTheWorkingFolderWithSlash)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString folder = files::programFolder();
    // Put back before the temporary folder is deleted, so that later tests do not run in a folder
    // that is gone.
    QDir::setCurrent(before);
    // The system reports the working folder with its symlinks resolved, while the temporary path
    // may lead through one, hence the canonical form.
    EXPECT_EQ(folder, QFileInfo(dir.path()).canonicalFilePath() + "/");
}

TEST(ProgramFolder, PlainNames)
{
    struct Case {
        const char *name;
        bool plain;
    };
    const Case cases[] = {
        { "SEND", true },
        { "CLR.BMP", true },
        { "SEND    ", true },
        { "文字.RTF", true },
        { ".hidden", true },
        { "a..b", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "../x", false },
        { "..\\x", false },
        { "sub/x", false },
        { "sub\\x", false },
        { "/etc/passwd", false },
        { "C:\\x", false },
        { "a\tb", false },
        { "a\nb", false },
        { "a\x7f", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(files::isPlainName(QString::fromUtf8(c.name)), c.plain) << c.name;
    // A NUL would end the table's C strings early, so this name is put together from QChars.
    EXPECT_FALSE(files::isPlainName(QString("a") + QChar(0) + "b"));
}

// A name is stored in the page records and the play files in the system code page, so one it
// cannot hold names no file there.
TEST(ProgramFolder, PlainNamesAreNamesTheCodePageHolds)
{
    const QString saved = cp::systemCodePage();
    const struct {
        const char *codePage;
        const char *name;
        bool plain;
    } cases[] = {
        { "CP950", "文字.bmp", true },
        { "CP950", "€.bmp", true },
        { "CP950", "é.bmp", false },
        { "GBK", "é.bmp", true },
        { "CP950", "ก.bmp", false },
        { "GBK", "ก.bmp", false },
        { "CP950", "\xEF\xBF\xBD.bmp", false }, // U+FFFD: a byte that was no character
        { "CP950", "a?b.bmp", true },
    };
    // "é.bmp" is refused under CP950 and taken under GBK, so the answer follows the code page set
    // at the time of the call. A real "?" stays plain, although encoders often write one for a
    // character they lack.
    for (const auto &c : cases) {
        cp::setSystemCodePage(QString::fromLatin1(c.codePage));
        EXPECT_EQ(files::isPlainName(QString::fromUtf8(c.name)), c.plain)
            << c.codePage << " " << c.name;
    }
    cp::setSystemCodePage(saved);
}

class Folder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_base = m_dir.path() + "/";
        touch(m_base + "CLR.BMP");
        touch(m_base + "send.rtf");
        touch(m_base + "Send.Rtf"); // a second spelling, possible here
        touch(m_base + "文字.RTF");
        // mkpath makes both levels, which the lookups of stored paths walk down.
        ASSERT_TRUE(QDir(m_base).mkpath("Sub/Deep"));
        touch(m_base + "Sub/Deep/File.TXT");
        // The link's target does not exist, so a lookup that asks whether the file exists, which
        // follows links, would miss this entry.
        ASSERT_EQ(
            ::symlink("/nonexistent-port", QFile::encodeName(m_base + "com1").constData()), 0);
    }
    QTemporaryDir m_dir;
    QString m_base;
};

TEST_F(Folder, FindsNamesWithoutRegardToCase)
{
    struct Case {
        const char *name;
        const char *found; // relative to the folder; nullptr: not found
    };
    // "SEND.RTF" fits both spellings and matches neither exactly; "S" (0x53) sorts before "s"
    // (0x73), so "Send.Rtf" is found.
    const Case cases[] = {
        { "CLR.BMP", "CLR.BMP" },
        { "clr.bmp", "CLR.BMP" },
        { "Clr.Bmp", "CLR.BMP" },
        { "send.rtf", "send.rtf" }, // the exact spelling wins
        { "Send.Rtf", "Send.Rtf" },
        { "SEND.RTF", "Send.Rtf" }, // else the first in code-unit order
        { "文字.rtf", "文字.RTF" },
        { "COM1", "com1" }, // a dangling symlink is an entry too
        { "sub", "Sub" },
        { "CLR.BMP ", nullptr },
        { "CLR", nullptr },
        { "missing.txt", nullptr },
        { "", nullptr },
        { ".", nullptr },
        { "..", nullptr },
        { "sub/deep", nullptr },
        { "Sub\\Deep", nullptr },
    };
    for (const Case &c : cases) {
        // The folder is passed without its closing slash, and the path found must still have one
        // before the name.
        const auto found = files::findFileNoCase(m_dir.path(), QString::fromUtf8(c.name));
        if (c.found)
            EXPECT_EQ(found, m_base + QString::fromUtf8(c.found)) << c.name;
        else
            EXPECT_EQ(found, std::nullopt) << c.name;
    }
    EXPECT_EQ(files::findFileNoCase(m_dir.path() + "/missing-folder", "x"), std::nullopt);
}

// A plain name joins the folder as it is, and only a plain name does: no "\\" is taken for a
// folder separator, no leading one for the root.
TEST_F(Folder, PathsOfPlainNames)
{
    // "new.bmp" has no entry and still gets a path, as written, so a file yet to be created can be
    // named. "Sub\Deep\File.TXT" gets none although that file exists.
    const struct {
        const char *name;
        const char *path; // relative to the folder; nullptr: no path
    } cases[] = {
        { "clr.bmp", "CLR.BMP" },
        { "new.bmp", "new.bmp" },
        { "文字.rtf", "文字.RTF" },
        { "\\srv\\x\\abs.bmp", nullptr },
        { "x\\..\\..\\other\\rel.bmp", nullptr },
        { "Sub\\Deep\\File.TXT", nullptr },
        { "../x.bmp", nullptr },
        { "..", nullptr },
        { "", nullptr },
    };
    for (const auto &c : cases) {
        const auto path = files::plainNamePath(m_dir.path(), QString::fromUtf8(c.name));
        if (c.path)
            EXPECT_EQ(path, m_base + QString::fromUtf8(c.path)) << c.name;
        else
            EXPECT_EQ(path, std::nullopt) << c.name;
    }
}

// Unlike plainNamePath, resolve takes both slashes as separators and matches part by part,
// ignoring case. A doubled separator counts as one, and "." and ".." stay in the result while
// matching goes on behind them.
TEST_F(Folder, ResolvesStoredNames)
{
    struct Case {
        const char *stored;
        const char *path; // relative to the folder
    };
    const Case cases[] = {
        { "clr.bmp", "CLR.BMP" },
        { "SUB\\DEEP\\FILE.txt", "Sub/Deep/File.TXT" },
        { "sub/deep/file.txt", "Sub/Deep/File.TXT" },
        { "sub\\\\deep\\file.txt", "Sub/Deep/File.TXT" },
        { "SUB\\new.txt", "Sub/new.txt" },
        { "NEW\\Deep\\x.txt", "NEW/Deep/x.txt" }, // kept as written after the first miss
        { "new.rgy", "new.rgy" },
        { ".\\clr.bmp", "./CLR.BMP" },
        { "sub\\..\\clr.bmp", "Sub/../CLR.BMP" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            files::resolve(m_base, QString::fromUtf8(c.stored)), m_base + QString::fromUtf8(c.path))
            << c.stored;
    EXPECT_EQ(files::resolve(m_dir.path(), "CLR.bmp"), m_base + "CLR.BMP");
    // A stored path that already starts with the folder is not joined to it a second time.
    EXPECT_EQ(files::resolve(m_base, m_base + "sub\\deep"), m_base + "Sub/Deep");
}

} // namespace

// A backslash ends a folder name as well, so the dot in "v1.2" does not count. A closing dot does:
// "NEW." stays without an extension.
TEST(WithDefaultExtension, AddsItOnlyWhenTheFileNameHasNoDot)
{
    struct Case {
        const char *chosen;
        const char *result;
    };
    const Case cases[] = {
        { "/sign/NEW", "/sign/NEW.RTF" },
        { "/sign/NEW.rtf", "/sign/NEW.rtf" },
        { "/my.signs/NEW", "/my.signs/NEW.RTF" }, // a dot in a folder does not count
        { "C:\\v1.2\\NEW", "C:\\v1.2\\NEW.RTF" },
        { "NEW.", "NEW." },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            files::withDefaultExtension(QString::fromLatin1(c.chosen), QStringLiteral(".RTF")),
            QString::fromLatin1(c.result))
            << c.chosen;
}
