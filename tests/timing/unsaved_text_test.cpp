/*
 * Checks where a typed text goes when it is not saved under its own name: into a recovery file
 * named after the stem, at the first free number, while the files already there keep their bytes.
 * recoveryFilePath picks the name, keepUnsavedText writes the text there and reports the outcome
 * in a KeptText, and keptTextStatus turns that into the status line. The tests use real files in
 * temporary folders, which are removed when their objects go, so no test sees the files of
 * another.
 */
#include "core/timing/timing_texts.h"
#include "core/timing/unsaved_text.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using timing::KeptText;

class UnsavedText : public ::testing::Test
{
public:
    // The functions under test take the folder with its closing slash, which QTemporaryDir::path()
    // does not have.
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // ASSERT_TRUE leaves just this helper, not the test that called it. A file that cannot be made
    // is still reported as a failure, but the test runs on.
    void put(const QString &name, const QByteArray &bytes = "old")
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        // The marker keeps a file that cannot be opened apart from one that is there but empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST_F(UnsavedText, RecoveryNameIsTheFirstFreeOneOfTheStem)
{
    // The first name has no number and the next one is 2. Names are compared without regard to
    // case, even where the file system tells cases apart. A gap is filled: with the plain name and
    // 3 taken, 2 is chosen. An empty stem, or one with a folder part, falls back to TEXT, so the
    // file stays in the folder given.
    const struct {
        const char *name;
        QStringList there;
        const char *stem;
        const char *expected;
    } cases[] = {
        { "empty folder", {}, "SEND", "SEND_UNSAVED.RTF" },
        { "one there in another case", { "send_unsaved.rtf" }, "SEND", "SEND_UNSAVED2.RTF" },
        { "a gap is used", { "A_UNSAVED.RTF", "A_UNSAVED3.RTF" }, "A", "A_UNSAVED2.RTF" },
        { "another stem's do not count", { "SEND_UNSAVED.RTF" }, "LED01", "LED01_UNSAVED.RTF" },
        { "no stem", {}, "", "TEXT_UNSAVED.RTF" },
        { "stem with a folder part", {}, "sub/T", "TEXT_UNSAVED.RTF" },
    };
    for (const auto &c : cases) {
        // A new folder for each case, or the files of one case would take names away from the
        // next.
        QTemporaryDir dir;
        for (const QString &name : c.there) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
        }
        EXPECT_EQ(
            timing::recoveryFilePath(dir.path() + QLatin1Char('/'), QString::fromUtf8(c.stem)),
            dir.filePath(QString::fromUtf8(c.expected)))
            << c.name;
    }
}

TEST_F(UnsavedText, AnEntryOfTheNameIsPassedOverAndNeverFollowed)
{
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("elsewhere.rtf"));
    // The target does not exist, and QFile::exists follows a link and says no for such a one. A
    // check by that alone would take the name for free, and writing to it would create the file in
    // the other folder.
    ASSERT_TRUE(QFile::link(target, path(QStringLiteral("send_unsaved.rtf"))));
    // A folder occupies a name just as a file does, so 2 is taken as well and 3 is the first free
    // one.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("SEND_UNSAVED2.RTF")));
    EXPECT_EQ(timing::recoveryFilePath(folder(), QStringLiteral("SEND")),
        path(QStringLiteral("SEND_UNSAVED3.RTF")));
    const KeptText kept = timing::keepUnsavedText(folder(), QStringLiteral("SEND"), "{\\rtf1 x}");
    EXPECT_TRUE(kept.kept);
    // Still missing after the text was kept: nothing was written through the link.
    EXPECT_FALSE(QFile::exists(target));
}

// Only a recovery file is written: never the text file, never an earlier recovery file.
TEST_F(UnsavedText, GoesIntoTheFirstFreeRecoveryFileOnly)
{
    const QByteArray rtf = "{\\rtf1 typed}";
    struct Case {
        const char *name;
        QStringList there; // files holding "old"
        const char *holder; // the file that holds the text afterwards
    };
    // The text file SEND.RTF may exist without changing the choice; just the names with _UNSAVED
    // count.
    const Case cases[] = {
        { "empty folder", {}, "SEND_UNSAVED.RTF" },
        { "beside its text file", { "SEND.RTF", "send.set" }, "SEND_UNSAVED.RTF" },
        { "an earlier recovery stays", { "SEND.RTF", "SEND_UNSAVED.RTF" }, "SEND_UNSAVED2.RTF" },
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString at = dir.path() + QLatin1Char('/');
        for (const QString &name : c.there) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
            f.write("old");
        }
        const KeptText kept = timing::keepUnsavedText(at, QStringLiteral("SEND"), rtf);
        const QString holder = dir.filePath(QString::fromUtf8(c.holder));
        EXPECT_TRUE(kept.kept) << c.name;
        EXPECT_EQ(kept.recoveryFile, holder) << c.name;
        QFile written(holder);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(written.readAll(), rtf) << c.name;
        // One file more than before is expected. Hidden files are listed too, so a helper file
        // left behind would also break the count.
        const QStringList names = QDir(at).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(names.size(), c.there.size() + 1)
            << c.name << " " << names.join(' ').toStdString();
        // The earlier files are read again, since the count alone would not show that one had been
        // overwritten.
        for (const QString &name : c.there) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(f.readAll(), QByteArray("old")) << c.name << " " << name.toStdString();
        }
        EXPECT_EQ(timing::keptTextStatus(kept), texts::unsavedTextRecovered(holder)) << c.name;
    }
}

TEST_F(UnsavedText, EveryNameTakenGivesNoneAndIsSaid)
{
    put(QStringLiteral("SEND_UNSAVED.RTF"));
    // The plain name stands for number 1, so 2 up to kMaxRecoveryFiles takes the rest. The message
    // expected below gives 99 as the last name tried.
    for (int n = 2; n <= timing::kMaxRecoveryFiles; ++n)
        put(QStringLiteral("SEND_UNSAVED%1.RTF").arg(n));
    EXPECT_EQ(timing::recoveryFilePath(folder(), QStringLiteral("SEND")), std::nullopt);
    const KeptText kept = timing::keepUnsavedText(folder(), QStringLiteral("SEND"), "{\\rtf1 x}");
    EXPECT_FALSE(kept.kept);
    // With no free name there is no file to speak of, so the field stays empty. This differs from
    // a failed write, where it holds the name that was tried.
    EXPECT_EQ(kept.recoveryFile, QString());
    EXPECT_EQ(timing::keptTextStatus(kept),
        texts::unsavedTextNotKept(texts::noFreeRecoveryName(
            path(QStringLiteral("SEND_UNSAVED.RTF")), QStringLiteral("SEND_UNSAVED99.RTF"))));
    EXPECT_EQ(contents(QStringLiteral("SEND_UNSAVED.RTF")), QByteArray("old"));
}

TEST_F(UnsavedText, AFolderThatTakesNothingIsSaid)
{
    // The folder is not created. Its names all look free, so a path is chosen first and the
    // failure comes with the writing.
    const QString gone = folder() + QStringLiteral("gone/");
    const KeptText kept = timing::keepUnsavedText(gone, QStringLiteral("SEND"), "{\\rtf1 x}");
    EXPECT_FALSE(kept.kept);
    EXPECT_EQ(kept.recoveryFile, gone + QStringLiteral("SEND_UNSAVED.RTF"));
    // The error must name the file, because the status line is built from this text alone.
    EXPECT_TRUE(kept.error.contains(kept.recoveryFile)) << kept.error.toStdString();
    EXPECT_EQ(timing::keptTextStatus(kept), texts::unsavedTextNotKept(kept.error));
}

} // namespace
