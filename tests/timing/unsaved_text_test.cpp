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
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void put(const QString &name, const QByteArray &bytes = "old")
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST_F(UnsavedText, RecoveryNameIsTheFirstFreeOneOfTheStem)
{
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

TEST_F(UnsavedText, EveryRecoveryNameTakenGivesNone)
{
    put(QStringLiteral("A_UNSAVED.RTF"));
    for (int n = 2; n <= timing::kMaxRecoveryFiles; ++n)
        put(QStringLiteral("A_UNSAVED%1.RTF").arg(n));
    EXPECT_EQ(timing::recoveryFilePath(folder(), QStringLiteral("A")), std::nullopt);
}

TEST_F(UnsavedText, GoesToItsTextFileElseToARecoveryFile)
{
    const QByteArray rtf = "{\\rtf1 typed}";
    struct Case {
        const char *name;
        std::function<void(UnsavedText &)> prepare;
        bool loaded;
        KeptText::Where where;
        const char *holder; // the file that holds the text afterwards
    };
    const Case cases[] = {
        { "its own file, in the folder's case",
            [](UnsavedText &t) { t.put(QStringLiteral("send.rtf")); }, true,
            KeptText::Where::TextFile, "send.rtf" },
        { "its own file, still to be made", [](UnsavedText &) {}, true, KeptText::Where::TextFile,
            "SEND.RTF" },
        // A text the editor could not read is not written over.
        { "file the editor could not load",
            [](UnsavedText &t) { t.put(QStringLiteral("SEND.RTF")); }, false,
            KeptText::Where::RecoveryFile, "SEND_UNSAVED.RTF" },
        { "file that cannot be written",
            [](UnsavedText &t) { ASSERT_TRUE(QDir(t.folder()).mkdir(QStringLiteral("SEND.RTF"))); },
            true, KeptText::Where::RecoveryFile, "SEND_UNSAVED.RTF" },
        { "an earlier recovery stays",
            [](UnsavedText &t) {
                ASSERT_TRUE(QDir(t.folder()).mkdir(QStringLiteral("SEND.RTF")));
                t.put(QStringLiteral("SEND_UNSAVED.RTF"));
            },
            true, KeptText::Where::RecoveryFile, "SEND_UNSAVED2.RTF" },
    };
    for (const Case &c : cases) {
        for (const QString &name :
            QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QFile::remove(path(name)) || QDir(path(name)).removeRecursively());
        c.prepare(*this);
        const QStringList before = QDir(folder()).entryList(QDir::Files);
        const KeptText kept
            = timing::keepUnsavedText(folder(), QStringLiteral("SEND"), c.loaded, rtf);
        EXPECT_EQ(kept.where, c.where) << c.name;
        EXPECT_EQ(contents(QString::fromUtf8(c.holder)), rtf) << c.name;
        for (const QString &name : before) {
            if (name != QString::fromUtf8(c.holder))
                EXPECT_EQ(contents(name), QByteArray("old")) << c.name << " " << name.toStdString();
        }
        if (c.where == KeptText::Where::TextFile) {
            EXPECT_EQ(kept.textFile, path(QString::fromUtf8(c.holder))) << c.name;
            EXPECT_EQ(timing::keptTextStatus(kept), QString()) << c.name;
        } else {
            EXPECT_EQ(kept.recoveryFile, path(QString::fromUtf8(c.holder))) << c.name;
            EXPECT_EQ(timing::keptTextStatus(kept),
                texts::unsavedTextRecovered(kept.textFile, kept.recoveryFile))
                << c.name;
        }
    }
}

TEST_F(UnsavedText, AFolderThatTakesNothingIsSaid)
{
    const QString gone = folder() + QStringLiteral("gone/");
    const KeptText kept = timing::keepUnsavedText(gone, QStringLiteral("SEND"), true, "{\\rtf1 x}");
    EXPECT_EQ(kept.where, KeptText::Where::Nowhere);
    EXPECT_EQ(kept.textFile, gone + QStringLiteral("SEND.RTF"));
    EXPECT_EQ(
        timing::keptTextStatus(kept), texts::unsavedTextNotKept(gone + QStringLiteral("SEND.RTF")));
}

} // namespace
