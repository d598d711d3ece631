/*
 * Checks the list of play files in a folder and the rules for naming, renaming and deleting its
 * files. Each test fills a temporary folder with small files, calls the functions with that
 * folder's path and then looks at what is left on disk. The check functions only report a problem
 * or a refusal; renameFile, deleteEntry and the two functions that delete everything change the
 * folder. Letter case is ignored when names are compared with existing files, but not when the
 * protected names are checked.
 */
#include "core/lang/codepage.h"
#include "core/playlist/play_list.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using playlist::NameProblem;

class PlayListTest : public ::testing::Test
{
protected:
    void put(const QString &name, const QByteArray &bytes = "x")
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    bool has(const QString &name) const { return QFile::exists(m_dir.filePath(name)); }
    QByteArray contents(const QString &name) const
    {
        QFile f(m_dir.filePath(name));
        // The marker keeps a missing file apart from an empty one, which would give an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray playFile(const QByteArray &line9)
    {
        QByteArray out;
        for (int i = 1; i <= 8; ++i)
            out += QByteArray::number(i) + "\r\n";
        return out + line9 + "\r\n10\r\n";
    }
    // The functions under test are given the folder with a slash at its end.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    QTemporaryDir m_dir;
};

TEST_F(PlayListTest, TextEntryFromLine9)
{
    put(QStringLiteral("A.RGY"), playFile("FILE:SEND"));
    put(QStringLiteral("B.RGY"), playFile("file:LED01"));
    put(QStringLiteral("C.RGY"), "1\r\n2\r\n3\r\n");
    put(QStringLiteral("D.RGY"), playFile("FILE:"));
    put(QStringLiteral("e.rgy"), playFile("xxxx:Abc"));
    put(QStringLiteral("F.RTF"));
    // Neither this file nor F.RTF may appear in the list: the name has to end in ".RGY", in either
    // letter case.
    put(QStringLiteral("G.RGY.BAK"));
    const auto list = playlist::buildPlayList(folder());
    // The loop below indexes five entries, so a wrong size has to stop the test here.
    ASSERT_EQ(list.size(), 5);
    const struct {
        const char *play;
        std::optional<QString> text;
    } expected[] = {
        { "A.RGY", QStringLiteral("SEND.RTF") },
        { "B.RGY", QStringLiteral("LED01.RTF") },
        { "C.RGY", std::nullopt },
        { "D.RGY", QStringLiteral(".RTF") },
        { "e.rgy", QStringLiteral("Abc.RTF") },
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i].playFile, QString::fromLatin1(expected[i].play));
        EXPECT_EQ(list[i].textFile, expected[i].text) << expected[i].play;
    }
}

TEST_F(PlayListTest, AtMost201PlayFiles)
{
    // One file more than the limit is created. The three padded digits make the order by name
    // equal the order by number, so P201.RGY is the one left out.
    for (int i = 0; i < 202; ++i)
        put(QStringLiteral("P%1.RGY").arg(i, 3, 10, QLatin1Char('0')), playFile("FILE:SEND"));
    const auto list = playlist::buildPlayList(folder());
    ASSERT_EQ(list.size(), 201);
    EXPECT_EQ(list.front().playFile, QStringLiteral("P000.RGY"));
    EXPECT_EQ(list.back().playFile, QStringLiteral("P200.RGY"));
}

TEST_F(PlayListTest, NewTextNames)
{
    put(QStringLiteral("OLD.RTF"));
    put(QStringLiteral("REC.SET"));
    const struct {
        const char *name;
        NameProblem problem;
    } cases[] = {
        { "LED01.RTF", NameProblem::None },
        { "Send.rtf", NameProblem::None },
        { "", NameProblem::Empty },
        { "   ", NameProblem::Empty },
        { "A.RT", NameProblem::TooShort },
        { "A.RTF", NameProblem::None },
        { "sub/A.RTF", NameProblem::NotPlain },
        { "OLD.RTF", NameProblem::TextExists },
        { "old.rtf", NameProblem::TextExists },
        { "REC.RTF", NameProblem::SettingsExists },
        { "rec.rtf", NameProblem::SettingsExists },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(playlist::checkNewTextName(folder(), QString::fromLatin1(c.name)), c.problem)
            << c.name;
    }
    EXPECT_EQ(playlist::checkNewTextName(folder(), QStringLiteral("..\\..\\X.RTF")),
        NameProblem::NotPlain);
}

TEST_F(PlayListTest, RenameRules)
{
    put(QStringLiteral("A.RGY"), "a");
    put(QStringLiteral("B.RGY"), "b");
    put(QStringLiteral("c.rgy"), "c");
    const struct {
        const char *from;
        const char *to;
        NameProblem problem;
    } cases[] = {
        { "A.RGY", "N.RGY", NameProblem::None },
        { "A.RGY", "B.RGY", NameProblem::Exists },
        { "A.RGY", "b.rgy", NameProblem::Exists },
        { "A.RGY", "A.RGY", NameProblem::None },
        { "c.rgy", "C.RGY", NameProblem::None },
        { "A.RGY", "  ", NameProblem::Empty },
        { "A.RGY", "x/N.RGY", NameProblem::NotPlain },
    };
    // checkRename leaves the files alone, so the rows can share one folder and none depends on the
    // row before it.
    for (const auto &c : cases)
        EXPECT_EQ(
            playlist::checkRename(folder(), QString::fromLatin1(c.from), QString::fromLatin1(c.to)),
            c.problem)
            << c.from << " -> " << c.to;

    ASSERT_TRUE(playlist::renameFile(folder(), QStringLiteral("A.RGY"), QStringLiteral("N.RGY")));
    EXPECT_FALSE(has(QStringLiteral("A.RGY")));
    EXPECT_EQ(contents(QStringLiteral("N.RGY")), QByteArray("a"));
    // Renaming a file to its own name must succeed and keep the content; removing the target first
    // would destroy the file.
    ASSERT_TRUE(playlist::renameFile(folder(), QStringLiteral("B.RGY"), QStringLiteral("B.RGY")));
    EXPECT_EQ(contents(QStringLiteral("B.RGY")), QByteArray("b"));
    ASSERT_TRUE(playlist::renameFile(folder(), QStringLiteral("c.rgy"), QStringLiteral("C.RGY")));
    EXPECT_EQ(contents(QStringLiteral("C.RGY")), QByteArray("c"));
    EXPECT_FALSE(has(QStringLiteral("c.rgy")));
    // A missing source gives a failure and creates no target.
    EXPECT_FALSE(
        playlist::renameFile(folder(), QStringLiteral("GONE.RGY"), QStringLiteral("X.RGY")));
    EXPECT_FALSE(has(QStringLiteral("X.RGY")));
}

TEST_F(PlayListTest, DeleteRules)
{
    using playlist::DeleteRefusal;
    const struct {
        const char *name;
        DeleteRefusal refusal;
    } cases[] = {
        { "SEND.RTF", DeleteRefusal::SendProtected },
        { "SEND.RGY", DeleteRefusal::SendProtected },
        { "send.rtf", DeleteRefusal::None },
        { "CONFIG.RGY", DeleteRefusal::ConfigProtected },
        { "config.rgy", DeleteRefusal::None },
        { "A.RTF", DeleteRefusal::None },
    };
    for (const auto &c : cases)
        EXPECT_EQ(playlist::checkDelete(QString::fromLatin1(c.name)), c.refusal) << c.name;

    for (const char *n : { "A.RTF", "A.SET", "AB.SET", "A.xh", "P.RGY", "P.SET" })
        put(QString::fromLatin1(n));
    // Deleting a text also removes the settings file with the same stem, A.SET. The stem must
    // match in full, so AB.SET stays. Deleting a play file takes nothing else with it, which is
    // why P.SET is still there.
    EXPECT_TRUE(playlist::deleteEntry(folder(), QStringLiteral("A.RTF")).isEmpty());
    EXPECT_TRUE(playlist::deleteEntry(folder(), QStringLiteral("P.RGY")).isEmpty());
    EXPECT_FALSE(has(QStringLiteral("A.RTF")));
    EXPECT_FALSE(has(QStringLiteral("A.SET")));
    EXPECT_FALSE(has(QStringLiteral("P.RGY")));
    EXPECT_TRUE(has(QStringLiteral("AB.SET")));
    EXPECT_TRUE(has(QStringLiteral("A.xh")));
    EXPECT_TRUE(has(QStringLiteral("P.SET")));
}

TEST_F(PlayListTest, DeleteAllPlayFilesKeepsConfig)
{
    put(QStringLiteral("CONFIG.RGY"), "config");
    put(QStringLiteral("A.RGY"));
    put(QStringLiteral("b.rgy"));
    put(QStringLiteral("A.RTF"));
    // CONFIG.RGY is copied to CONFIG.BAK and also stays in place, while the other play files go,
    // in either letter case.
    const auto r = playlist::deleteAllPlayFiles(folder());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), QByteArray("config"));
    EXPECT_EQ(contents(QStringLiteral("CONFIG.BAK")), QByteArray("config"));
    EXPECT_FALSE(has(QStringLiteral("A.RGY")));
    EXPECT_FALSE(has(QStringLiteral("b.rgy")));
    EXPECT_TRUE(has(QStringLiteral("A.RTF")));
}

TEST_F(PlayListTest, DeleteAllTextFilesKeepsTheDefaultText)
{
    put(QStringLiteral("SEND.RTF"), "text");
    put(QStringLiteral("SEND.SET"), "records");
    put(QStringLiteral("A.RTF"));
    put(QStringLiteral("A.SET"));
    put(QStringLiteral("b.rtf"));
    put(QStringLiteral("A.xh"));
    put(QStringLiteral("A.RGY"));
    int closed = 0;
    // The callback runs once and before the first deletion, which gives the caller a chance to let
    // go of an open text. A.RTF must therefore still exist inside it.
    const auto r = playlist::deleteAllTextFiles(folder(), [&] {
        ++closed;
        EXPECT_TRUE(has(QStringLiteral("A.RTF")));
    });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(contents(QStringLiteral("SEND.RTF")), QByteArray("text"));
    EXPECT_EQ(contents(QStringLiteral("SEND.SET")), QByteArray("records"));
    // The backups change just the last letter of the ending: SEND.RTF goes to SEND.RTB and
    // SEND.SET to SEND.SEB.
    EXPECT_EQ(contents(QStringLiteral("SEND.RTB")), QByteArray("text"));
    EXPECT_EQ(contents(QStringLiteral("SEND.SEB")), QByteArray("records"));
    for (const char *gone : { "A.RTF", "A.SET", "b.rtf" })
        EXPECT_FALSE(has(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(has(QStringLiteral("A.xh")));
    EXPECT_TRUE(has(QStringLiteral("A.RGY")));
}

TEST_F(PlayListTest, DeleteAllStopsWhenABackupFails)
{
    put(QStringLiteral("SEND.RTF"), "text");
    put(QStringLiteral("A.RTF"));
    put(QStringLiteral("CONFIG.RGY"), "config");
    put(QStringLiteral("A.RGY"));
    // A folder in the backup's place makes the copy fail.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("SEND.RTB")));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("CONFIG.BAK")));
    bool closed = false;
    const auto texts = playlist::deleteAllTextFiles(folder(), [&] { closed = true; });
    EXPECT_FALSE(texts.ok);
    EXPECT_FALSE(texts.error.isEmpty());
    // The backup comes before the callback, so after a failed copy the caller has not closed
    // anything and no text has been deleted.
    EXPECT_FALSE(closed);
    EXPECT_TRUE(has(QStringLiteral("A.RTF")));
    // The same order holds for play files: without CONFIG.BAK, A.RGY is not deleted.
    const auto plays = playlist::deleteAllPlayFiles(folder());
    EXPECT_FALSE(plays.ok);
    EXPECT_TRUE(has(QStringLiteral("A.RGY")));
}

} // namespace
