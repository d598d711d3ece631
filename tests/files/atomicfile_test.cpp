/*
 * Runs the atomic write and copy functions and the ANSI text writers against real files in a
 * temporary folder. The tests lay out starting files with plain QFile calls, call the function
 * under test, then read the result back from disk and often list the folder as well, because a
 * leftover temporary file counts as a failure even when the content is right. Modes, owners and
 * inode numbers are checked through POSIX calls. What can be tested depends on the user: root may
 * write where others may not, so two tests skip and one changes its expectation.
 */
#include "core/files/atomicfile.h"
#include "core/lang/codepage.h"
#include "core/lang/textfile.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The test framework builds a new fixture for each test, so each starts with its own empty folder,
// which QTemporaryDir deletes at the end.
class AtomicFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The trailing slash lets tests append a bare name, or a path such as "ro/CONFIG.RGY".
        m_base = m_dir.path() + "/";
    }

    // Creates or truncates the file without using the code under test. A failed ASSERT here leaves
    // only this helper; the calling test runs on.
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_base + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray content(const QString &name)
    {
        QFile f(m_base + name);
        // The marker keeps a file that cannot be opened apart from an empty one, which gives an
        // empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Everything in the folder, hidden temporary files included.
    QStringList entries(const QString &sub = QString())
    {
        QStringList list
            = QDir(m_base + sub)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The sort is case-sensitive, so "CONFIG.RGY" comes before "src"; expected lists must be
        // written in that order.
        list.sort();
        return list;
    }

    QTemporaryDir m_dir;
    QString m_base;
};

TEST_F(AtomicFile, WritesNewAndReplacesOldContent)
{
    // The length is given because the data starts with a zero byte; without it the array would end
    // there and be empty.
    const QByteArray binary("\x00\x01\xff\r\n", 5);
    QString error;
    EXPECT_TRUE(files::writeFileAtomically(m_base + "a.set", binary, &error))
        << error.toStdString();
    EXPECT_EQ(content("a.set"), binary);
    EXPECT_TRUE(files::writeFileAtomically(m_base + "a.set", "new", &error)) << error.toStdString();
    EXPECT_EQ(content("a.set"), QByteArray("new"));
    // Empty content must leave an existing file of zero bytes, neither the old content nor no
    // file.
    EXPECT_TRUE(files::writeFileAtomically(m_base + "a.set", QByteArray(), &error))
        << error.toStdString();
    EXPECT_EQ(content("a.set"), QByteArray());
    EXPECT_EQ(entries(), QStringList { "a.set" });
}

TEST_F(AtomicFile, KeepsPermissionsAndSymlinks)
{
    put("perm.txt", "old");
    // Owner read and write plus group read is 0400 + 0200 + 0040 = 0640, the mode expected after
    // the replacement.
    ASSERT_TRUE(QFile::setPermissions(
        m_base + "perm.txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(files::writeFileAtomically(m_base + "perm.txt", "new"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(m_base + "perm.txt").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    put("target.txt", "old");
    ASSERT_TRUE(QFile::link(m_base + "target.txt", m_base + "link.txt"));
    ASSERT_TRUE(files::writeFileAtomically(m_base + "link.txt", "through"));
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // target.txt old, so both are checked.
    EXPECT_TRUE(QFileInfo(m_base + "link.txt").isSymLink());
    EXPECT_EQ(content("target.txt"), QByteArray("through"));
}

TEST_F(AtomicFile, FailedWriteLeavesOldStateAndNoTemporaryFile)
{
    put("blocker", "a file where a folder should be");
    ASSERT_TRUE(QDir(m_base).mkdir("adir"));
    struct Case {
        const char *what;
        QString path;
    };
    // The first two cases leave no folder to create a file in; in the third the folder exists, but
    // the target name is taken by a directory.
    const Case cases[] = {
        { "folder missing", m_base + "missing/x.txt" },
        { "file in place of the folder", m_base + "blocker/x.txt" },
        { "target is a folder", m_base + "adir" },
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(files::writeFileAtomically(c.path, "data", &error)) << c.what;
        EXPECT_TRUE(error.contains(c.path)) << c.what << ": " << error.toStdString();
        QString copyError;
        // The source is made and removed within each round, so the final listing shows only what a
        // failed call left behind.
        put("src", "data");
        EXPECT_FALSE(files::copyFileAtomically(m_base + "src", c.path, &copyError)) << c.what;
        EXPECT_FALSE(copyError.isEmpty()) << c.what;
        QFile::remove(m_base + "src");
    }
    EXPECT_EQ(content("blocker"), QByteArray("a file where a folder should be"));
    EXPECT_EQ(entries(), (QStringList { "adir", "blocker" }));
    EXPECT_TRUE(entries("adir").isEmpty());
}

TEST_F(AtomicFile, ReadOnlyFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which may write into a read-only folder";
    ASSERT_TRUE(QDir(m_base).mkdir("ro"));
    put("ro/CONFIG.RGY", "old");
    // Without its write bit the folder takes no new entries, while the old file may still be
    // writable itself. The expected failure thus also rules out falling back to overwriting in
    // place.
    ASSERT_TRUE(QFile::setPermissions(m_base + "ro", QFile::ReadOwner | QFile::ExeOwner));
    QString error;
    EXPECT_FALSE(files::writeFileAtomically(m_base + "ro/CONFIG.RGY", "new", &error));
    EXPECT_FALSE(error.isEmpty());
    // The write bit must come back, since deleting the folder's contents needs it.
    QFile::setPermissions(m_base + "ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(content("ro/CONFIG.RGY"), QByteArray("old"));
    EXPECT_EQ(entries("ro"), QStringList { "CONFIG.RGY" });
}

TEST_F(AtomicFile, ReadOnlyFileIsRefusedAndKept)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        mode_t mode;
        bool refused;
    };
    // Without any write bit a file is read-only for everyone; with only another class's write
    // bit it is read-only for its owner but not for root.
    const Case cases[] = {
        { 0444, true },
        { 0400, true },
        { 0555, true },
        { 0464, !root },
        { 0644, false },
    };
    for (const Case &c : cases) {
        for (const bool copy : { false, true }) {
            const std::string what
                = QByteArray::number(c.mode, 8).toStdString() + (copy ? " copy" : " write");
            // Each round starts from newly created files, because a read-only one left from the
            // round before could not be opened for writing here.
            put("CONFIG.RGY", "old");
            put("src", "new");
            ASSERT_EQ(::chmod(QFile::encodeName(m_base + "CONFIG.RGY").constData(), c.mode), 0);
            struct stat before;
            ASSERT_EQ(::stat(QFile::encodeName(m_base + "CONFIG.RGY").constData(), &before), 0);
            QString error;
            const bool written = copy
                ? files::copyFileAtomically(m_base + "src", m_base + "CONFIG.RGY", &error)
                : files::writeFileAtomically(m_base + "CONFIG.RGY", "new", &error);
            struct stat after;
            ASSERT_EQ(::stat(QFile::encodeName(m_base + "CONFIG.RGY").constData(), &after), 0);
            // This also covers the accepted cases: for root, a replaced 0464 file must come out as
            // 0464 again.
            EXPECT_EQ(after.st_mode & 07777, c.mode) << what;
            EXPECT_EQ(entries(), (QStringList { "CONFIG.RGY", "src" })) << what;
            if (c.refused) {
                EXPECT_FALSE(written) << what;
                EXPECT_TRUE(error.contains(m_base + "CONFIG.RGY")) << what;
                EXPECT_EQ(content("CONFIG.RGY"), QByteArray("old")) << what;
                // Same content is not enough for a refusal; an unchanged inode shows that the file
                // was not swapped for another.
                EXPECT_EQ(after.st_ino, before.st_ino) << what;
            } else {
                EXPECT_TRUE(written) << what << ": " << error.toStdString();
                EXPECT_EQ(content("CONFIG.RGY"), QByteArray("new")) << what;
            }
            ::chmod(QFile::encodeName(m_base + "CONFIG.RGY").constData(), 0644);
            QFile::remove(m_base + "CONFIG.RGY");
            QFile::remove(m_base + "src");
        }
    }
}

TEST_F(AtomicFile, ReplacedFileKeepsItsOwnerAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    // Plain numbers suffice, as chown does not need a matching account.
    const uid_t owner = 4321;
    const gid_t group = 4322;
    for (const bool copy : { false, true }) {
        put("TAVLOX.RGY", "old");
        put("src", "new");
        const QByteArray name = QFile::encodeName(m_base + "TAVLOX.RGY");
        ASSERT_EQ(::chown(name.constData(), owner, group), 0);
        // The mode is set after the owner because chown may clear the set-group-ID bit, the
        // leading 2.
        ASSERT_EQ(::chmod(name.constData(), 02660), 0);
        QString error;
        EXPECT_TRUE(copy ? files::copyFileAtomically(m_base + "src", m_base + "TAVLOX.RGY", &error)
                         : files::writeFileAtomically(m_base + "TAVLOX.RGY", "new", &error))
            << error.toStdString();
        EXPECT_EQ(content("TAVLOX.RGY"), QByteArray("new"));
        struct stat st;
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, owner) << copy;
        EXPECT_EQ(st.st_gid, group) << copy;
        // The mask 07777 keeps the set-group-ID bit in the comparison; 0777 would hide its loss.
        EXPECT_EQ(st.st_mode & 07777, 02660u) << copy;
    }
}

TEST_F(AtomicFile, CopiesWholeFiles)
{
    QByteArray big(200000, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values before repeating, zero and line
    // ends included; index 37 gives 259, stored as 3.
    for (int i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    put("big.bmp", big);
    put("old.rgy", "old");
    QString error;
    EXPECT_TRUE(files::copyFileAtomically(m_base + "big.bmp", m_base + "copy.bmp", &error))
        << error.toStdString();
    EXPECT_EQ(content("copy.bmp"), big);
    EXPECT_TRUE(files::copyFileAtomically(m_base + "big.bmp", m_base + "old.rgy", &error))
        << error.toStdString();
    EXPECT_EQ(content("old.rgy"), big);
    // A copy onto itself must keep the content, which truncating the target before reading the
    // source would destroy.
    EXPECT_TRUE(files::copyFileAtomically(m_base + "big.bmp", m_base + "big.bmp", &error))
        << error.toStdString();
    EXPECT_EQ(content("big.bmp"), big);
    EXPECT_EQ(entries(), (QStringList { "big.bmp", "copy.bmp", "old.rgy" }));
}

TEST_F(AtomicFile, CopyOfAMissingOrNoPlainSourceChangesNothing)
{
    put("dst.txt", "kept");
    ASSERT_TRUE(QDir(m_base).mkdir("adir"));
    // One source does not exist and the other is a folder; both must fail before the target is
    // touched, with an error naming the source.
    for (const QString &source : { m_base + "missing.txt", m_base + "adir" }) {
        QString error;
        EXPECT_FALSE(files::copyFileAtomically(source, m_base + "dst.txt", &error))
            << source.toStdString();
        EXPECT_TRUE(error.contains(source)) << error.toStdString();
    }
    EXPECT_EQ(content("dst.txt"), QByteArray("kept"));
    EXPECT_EQ(entries(), (QStringList { "adir", "dst.txt" }));
}

TEST_F(AtomicFile, AnsiTextFiles)
{
    // The code page is shared by the whole process, so it is restored at the end. The checks
    // between are EXPECT, which lets a failing test still reach that line.
    const QString saved = cp::systemCodePage();
    cp::setSystemCodePage(QStringLiteral("CP950"));
    const QStringList lines { "CONFIG.RGY", "", QString::fromUtf8("中文") };
    EXPECT_TRUE(files::writeAnsiLines(m_base + "PLAYNAME.LED", lines));
    // Each line gets a CR LF, the last one too, and the empty line is a bare CR LF. In CP950 the
    // two characters become A4 A4 and A4 E5.
    EXPECT_EQ(content("PLAYNAME.LED"), QByteArray("CONFIG.RGY\r\n\r\n\xA4\xA4\xA4\xE5\r\n"));
    EXPECT_EQ(textfile::readAnsiLines(m_base + "PLAYNAME.LED"), lines);
    EXPECT_TRUE(files::writeAnsiText(m_base + "CH.TXT", QString::fromUtf8("a\r\n中")));
    // Unlike the line writer, this one adds no line end and leaves the CR LF within the text as it
    // is.
    EXPECT_EQ(content("CH.TXT"), QByteArray("a\r\n\xA4\xA4"));
    EXPECT_FALSE(files::writeAnsiLines(m_base + "missing/x.txt", lines));
    cp::setSystemCodePage(saved);
}

} // namespace
