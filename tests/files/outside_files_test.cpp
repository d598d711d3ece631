// Files that come from outside: FIFOs, links, oversized files and files that change while they
// are copied, for the bounded reader, the copies between the sign folder and a share, and every
// reader of the sign folder's files.
#include "core/canvas/bmp_file.h"
#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"
#include "core/files/diskspace.h"
#include "core/lang/textfile.h"
#include "core/layout/page_start_table.h"
#include "core/pagerec/page_settings_file.h"
#include "core/playfile/play_file.h"
#include "core/richtext/richtext.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/print_qstring.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

using files::CopyProblem;
using files::Links;
using files::ReadProblem;

class OutsideFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_base = m_dir.path() + "/";
    }
    QString path(const QString &name) const { return m_base + name; }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray content(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void fifo(const QString &name) { ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)), 0644), 0); }
    void socketFile(const QString &name) { testing_support::makeSocket(path(name)); }
    void link(const QString &target, const QString &name)
    {
        ASSERT_TRUE(QFile::link(path(target), path(name)));
    }
    // A sparse file: its size costs no disk.
    void sized(const QString &name, qint64 size)
    {
        put(name, QByteArray());
        ASSERT_EQ(::truncate(QFile::encodeName(path(name)), size), 0);
    }
    QStringList entries() const
    {
        return QDir(m_base).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    QString m_base;
};

TEST_F(OutsideFiles, TheBoundedReaderTakesOnlyWholeRegularFilesWithinTheBound)
{
    put("plain", "12345");
    link("plain", "link");
    fifo("fifo");
    socketFile("socket");
    ASSERT_TRUE(QDir(m_base).mkdir("folder"));
    sized("large", 6);
    const struct {
        const char *name;
        Links links;
        ReadProblem problem;
    } cases[] = {
        { "plain", Links::Refuse, ReadProblem::None },
        { "link", Links::Follow, ReadProblem::None },
        { "link", Links::Refuse, ReadProblem::Link },
        { "fifo", Links::Follow, ReadProblem::NotRegular },
        { "socket", Links::Follow, ReadProblem::NotRegular },
        { "socket", Links::Refuse, ReadProblem::NotRegular },
        { "folder", Links::Follow, ReadProblem::NotRegular },
        { "large", Links::Follow, ReadProblem::TooLarge },
        { "missing", Links::Follow, ReadProblem::Missing },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const files::ReadOutcome r = files::readBounded(path(c.name), 5, c.links);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.bytes, c.problem == ReadProblem::None ? QByteArray("12345") : QByteArray());
        EXPECT_EQ(r.error.isEmpty(), c.problem == ReadProblem::None) << r.error.toStdString();
        if (c.problem != ReadProblem::None && c.problem != ReadProblem::Unreadable)
            EXPECT_TRUE(r.error.contains(path(c.name))) << r.error.toStdString();
    }
}

// The readers of the sign folder's files come back at once from a FIFO of the file's name,
// where opening it for reading would wait for a writer for ever.
TEST_F(OutsideFiles, NoReaderBlocksOnAFifo)
{
    fifo("CONFIG.RGY");
    fifo("SEND.RTF");
    fifo("SEND.SET");
    fifo("SEND.xh");
    fifo("PIC.BMP");
    EXPECT_FALSE(playfile::readLines(path("CONFIG.RGY")).opened);
    EXPECT_FALSE(textfile::readAnsiLines(path("CONFIG.RGY")));
    richtext::RichText text;
    EXPECT_FALSE(text.loadFile(path("SEND.RTF")).ok);
    pagerec::PageSettingsFile settings;
    EXPECT_FALSE(settings.open(path("SEND.SET")));
    layout::PageStartTable starts;
    EXPECT_FALSE(starts.load(path("SEND.xh")));
    QString error;
    EXPECT_TRUE(readBmp(path("PIC.BMP"), &error).isNull());
    EXPECT_TRUE(error.contains("no regular file")) << error.toStdString();
}

// A text, play file or picture larger than any sign shows is refused before it is read, so a
// hostile file cannot make the program allocate what the machine does not have.
TEST_F(OutsideFiles, OversizedFilesAreRefusedBeforeTheyAreRead)
{
    sized("BIG.RTF", files::bound::kText + 1);
    sized("BIG.RGY", files::bound::kPlayFile + 1);
    richtext::RichText text;
    const richtext::LoadResult loaded = text.loadFile(path("BIG.RTF"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.error.contains("larger than")) << loaded.error.toStdString();
    EXPECT_FALSE(playfile::readLines(path("BIG.RGY")).opened);

    // A small file whose header claims more dots than any sign has.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<quint32>(54, bmp.data() + 2);
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(8192, bmp.data() + 18);
    qToLittleEndian<qint32>(2049, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    put("HUGE.BMP", bmp);
    QString error;
    EXPECT_TRUE(readBmp(path("HUGE.BMP"), &error).isNull());
    EXPECT_TRUE(error.contains("larger than any sign")) << error.toStdString();
}

TEST_F(OutsideFiles, ACopyOutOfTheShareTakesNoLinkNoFifoAndNothingTooLarge)
{
    put("outside", "secret");
    link("outside", "TAVLOX.RGY");
    fifo("TAVLOX.TXT");
    socketFile("TAVLOX.BMP");
    sized("TAVLOX.RTF", 11);
    files::CopyRules rules;
    rules.source = Links::Refuse;
    rules.maxBytes = 10;
    const struct {
        const char *name;
        CopyProblem problem;
    } cases[] = {
        { "TAVLOX.RGY", CopyProblem::SourceLink },
        { "TAVLOX.TXT", CopyProblem::SourceNotRegular },
        { "TAVLOX.BMP", CopyProblem::SourceNotRegular },
        { "TAVLOX.RTF", CopyProblem::SourceTooLarge },
        { "TAVLOX.SET", CopyProblem::SourceMissing },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files::copyFile(path(c.name), path("copy"), rules).problem, c.problem);
        EXPECT_FALSE(QFile::exists(path("copy")));
    }
    // The sign folder's own links are followed as before.
    rules.source = Links::Follow;
    EXPECT_TRUE(files::copyFile(path("TAVLOX.RGY"), path("copy"), rules).ok());
    EXPECT_EQ(content("copy"), "secret");
}

TEST_F(OutsideFiles, ACopyIntoTheShareReplacesNoLinkTarget)
{
    put("outside", "passwords");
    put("new", "play file");
    link("outside", "TAVLOX.RGY");
    ASSERT_TRUE(QDir(m_base).mkdir("TAVLOX.TXT"));
    files::CopyRules rules;
    rules.destination = Links::Refuse;
    EXPECT_EQ(files::copyFile(path("new"), path("TAVLOX.RGY"), rules).problem,
        CopyProblem::DestinationLink);
    EXPECT_EQ(files::copyFile(path("new"), path("TAVLOX.TXT"), rules).problem,
        CopyProblem::DestinationNotRegular);
    EXPECT_EQ(content("outside"), "passwords");
    EXPECT_TRUE(QFileInfo(path("TAVLOX.RGY")).isSymLink());
    EXPECT_EQ(entries(), QStringList({ "TAVLOX.RGY", "TAVLOX.TXT", "new", "outside" }));
    // A regular file there is replaced as always.
    put("TAVLOX.RTF", "old");
    EXPECT_TRUE(files::copyFile(path("new"), path("TAVLOX.RTF"), rules).ok());
    EXPECT_EQ(content("TAVLOX.RTF"), "play file");
}

TEST_F(OutsideFiles, AFileThatChangedSinceItWasLookedAtIsNotCopied)
{
    put("TAVLOX.RTF", "{\\rtf1 whole}");
    const auto look = files::lookAt(path("TAVLOX.RTF"), Links::Refuse);
    ASSERT_TRUE(look);
    files::CopyRules rules;
    rules.source = Links::Refuse;
    rules.expected = look;
    EXPECT_TRUE(files::copyFile(path("TAVLOX.RTF"), path("copy"), rules).ok());

    // Rewritten in place: truncated, the writer not done yet.
    put("TAVLOX.RTF", "");
    EXPECT_EQ(files::copyFile(path("TAVLOX.RTF"), path("copy2"), rules).problem,
        CopyProblem::SourceChanged);
    EXPECT_FALSE(QFile::exists(path("copy2")));
    EXPECT_EQ(content("copy"), "{\\rtf1 whole}");
}

// A copy onto a disk that fills up says so, and leaves the old file and no part of the new.
TEST_F(OutsideFiles, ACopyOntoAFullDiskIsNoRoom)
{
    testing_support::SmallDisk disk(1);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    sized("BIG.BMP", 2 << 20);
    QFile old(disk.path() + "BIG.BMP");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    ASSERT_EQ(old.write("old"), 3);
    old.close();
    const files::CopyOutcome copy = files::copyFile(path("BIG.BMP"), disk.path() + "BIG.BMP");
    EXPECT_EQ(copy.problem, CopyProblem::NoRoom) << copy.error.toStdString();
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ "BIG.BMP" }));
    QFile kept(disk.path() + "BIG.BMP");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

TEST_F(OutsideFiles, TheRoomLeftOnADisk)
{
    EXPECT_EQ(files::freeBytes(path("missing/")), std::nullopt);
    testing_support::SmallDisk disk(8);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    const std::optional<qint64> empty = files::freeBytes(disk.path());
    ASSERT_TRUE(empty);
    EXPECT_GT(*empty, qint64(7) << 20);
    EXPECT_LE(*empty, qint64(8) << 20);
    ASSERT_TRUE(files::writeFileAtomically(disk.path() + "FILL", QByteArray(3 << 20, 'x')));
    const std::optional<qint64> filled = files::freeBytes(disk.path());
    ASSERT_TRUE(filled);
    EXPECT_LE(*filled, *empty - (qint64(3) << 20));
}

// A save killed between creating its temporary file and the rename leaves the temporary file;
// the next save of that file removes it, and only files of that naming.
TEST_F(OutsideFiles, TemporaryFilesOfAKilledSaveGoAtTheNextSave)
{
    put(".CONFIG.RGY.0123abcd.tmp", "half");
    put(".CONFIG.RGY.notours.tmp", "other");
    put(".SEND.RTF.0123abcd.tmp", "another file's");
    put("target", "kept");
    link("target", ".CONFIG.RGY.89abcdef.tmp");
    ASSERT_TRUE(files::writeFileAtomically(path("CONFIG.RGY"), "new"));
    EXPECT_EQ(entries(),
        QStringList({ ".CONFIG.RGY.89abcdef.tmp", ".CONFIG.RGY.notours.tmp",
            ".SEND.RTF.0123abcd.tmp", "CONFIG.RGY", "target" }));
    EXPECT_EQ(content("target"), "kept");
    EXPECT_EQ(content("CONFIG.RGY"), "new");
}

} // namespace
