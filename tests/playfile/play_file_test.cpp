#include "core/playfile/play_file.h"
#include "tests/playfile/sign_folder_fixture.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace
{

using playfile::Lines;

// A play file as the writer leaves it: 63 lines, each with CR LF, then an empty line.
QByteArray writerForm(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    // playFileBytes adds this last CR LF after the second block, whose own lines already end in CR
    // LF. Without it here the byte comparisons of the round trip would fail.
    return out + "\r\n";
}

QList<QByteArray> typicalLines()
{
    return {
        "0",
        "0240",
        "032",
        "1",
        "3",
        "1",
        "0",
        "0",
        "FILE:SEND",
        "9600,M",
        "040",
        "040",
        "040",
        "YES",
        "\\\\SIGNPC\\SHARE\\",
        "ZDQD=FALSE",
        "00",
        "00",
        "0",
        "0",
        "1",
        "0",
        // settings block
        "100",
        "400",
        "DNCK",
        "/opt/sign/j_q.bin",
        "16",
        "5",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "000",
        "3",
        "016",
        "016",
        "010",
        "001",
        "0",
        "0",
        "2",
        "1",
        "001",
        "017",
        "008",
        "032",
        "009",
        "017",
        "030",
        "032",
        "0240",
        "032",
        "0",
    };
}

class PlayFileTest : public SignFolderTest
{
};

TEST_F(PlayFileTest, DefaultsTable)
{
    for (int n = 1; n <= 63; ++n) {
        const bool none = n <= 10 || n == 15 || n == 16;
        EXPECT_EQ(!playfile::lineDefault(n).has_value(), none) << "line " << n;
    }
    struct Case {
        int line;
        const char *value;
    };
    const Case cases[] = {
        { 11, "040" },
        { 14, "YES" },
        { 17, "00" },
        { 21, "0" },
        { 23, "100" },
        { 24, "400" },
        { 25, "DNCK" },
        { 26, "MUST LOAD [J_Q.BIN]FILE" },
        { 27, "16" },
        { 28, "5" },
        { 43, "000" },
        { 44, "000" },
        { 45, "016" },
        { 48, "001" },
        { 50, "2*33" },
        { 51, "" },
        { 52, "" },
        { 54, "017" },
        { 57, "009" },
        { 59, "020" },
        { 61, "0160" },
        { 62, "032" },
        { 63, "0" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(playfile::lineDefault(c.line), QString::fromLatin1(c.value)) << c.line;
    // 0 and 64 lie just outside the range 1 to 63 and give no default instead of a neighbour's.
    EXPECT_FALSE(playfile::lineDefault(0).has_value());
    EXPECT_FALSE(playfile::lineDefault(64).has_value());
}

TEST_F(PlayFileTest, WriterFormReadsAndWritesBackByteForByte)
{
    QList<QByteArray> lines = typicalLines();
    lines[8] = "FILE:" + big5("節目一");
    lines[14] = big5("\\\\招牌電腦\\共享\\");
    const QByteArray given = writerForm(lines);
    put(QStringLiteral("CONFIG.RGY"), given);

    const Lines values = playfile::readPlayFile(path(QStringLiteral("CONFIG.RGY")));
    EXPECT_EQ(values[8], QString::fromUtf8("FILE:節目一"));
    // The list of current control texts may be empty here because the file supplies all 22 lines,
    // so nothing has to be kept from the controls.
    const QString config1 = playfile::mainBlockAfterRead(values, {});
    const QString config2 = playfile::settingsBlockAfterRead(values);
    EXPECT_TRUE(config2.startsWith(QLatin1String("100\r\n400\r\n")));
    EXPECT_EQ(playfile::playFileBytes(config1, config2), given);

    QString error;
    // The save is checked through the stored bytes as well, since playFileBytes alone says nothing
    // about what reaches the disk.
    ASSERT_TRUE(playfile::savePlayFile(path(QStringLiteral("COPY.RGY")), config1, config2, &error))
        << error.toStdString();
    EXPECT_EQ(contents(QStringLiteral("COPY.RGY")), given);
}

TEST_F(PlayFileTest, MissingLinesTakeTheirDefaultOrStayAbsent)
{
    // Cut after line 8: lines 9 and 10 have no default and must not take line 8's text.
    QByteArray bytes;
    for (const QByteArray &l : typicalLines().mid(0, 8))
        bytes += l + "\r\n";
    const Lines values = playfile::readerValues(playfile::parseLines(bytes));
    EXPECT_EQ(values[7], QStringLiteral("0"));
    EXPECT_FALSE(values[8].has_value());
    EXPECT_FALSE(values[9].has_value());
    EXPECT_EQ(values[10], QStringLiteral("040"));
    EXPECT_EQ(values[13], QStringLiteral("YES"));
    EXPECT_FALSE(values[14].has_value());
    EXPECT_FALSE(values[15].has_value());
    EXPECT_EQ(values[16], QStringLiteral("00"));
    for (int n = 23; n <= 63; ++n)
        EXPECT_EQ(values[n - 1], playfile::lineDefault(n)) << n;

    // CONFIG1 keeps what the controls of the absent lines still hold
    QStringList current;
    // Each control gets its own text, "was1" to "was22", so a text kept from the wrong control is
    // noticed.
    for (int n = 1; n <= 22; ++n)
        current << QStringLiteral("was%1").arg(n);
    const QStringList config1 = playfile::blockLines(playfile::mainBlockAfterRead(values, current));
    ASSERT_EQ(config1.size(), 22);
    EXPECT_EQ(config1[7], QStringLiteral("0"));
    EXPECT_EQ(config1[8], QStringLiteral("was9"));
    EXPECT_EQ(config1[9], QStringLiteral("was10"));
    EXPECT_EQ(config1[10], QStringLiteral("040"));
    EXPECT_EQ(config1[14], QStringLiteral("was15"));
    EXPECT_EQ(config1[15], QStringLiteral("was16"));
}

TEST_F(PlayFileTest, ASizeNoBoxHoldsIsLeftOutSoTheBoxKeepsItsText)
{
    struct Case {
        const char *length;
        const char *height;
        bool lengthKept;
        bool heightKept;
    };
    const Case cases[] = {
        { "9999", "999", true, true },
        { "0160", "032", true, true },
        { "-5", "0", true, true }, // small sizes are the size handlers' to treat
        { "10000", "1000", false, false },
        { "9999.5", "999.1", false, false },
        { "8388608", "99999999", false, false },
        { "1e10", "1e300", false, false },
        { "2147483648", "2147483648", false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        QList<QByteArray> lines = typicalLines();
        lines[1] = c.length;
        lines[2] = c.height;
        const Lines values = playfile::readerValues(playfile::parseLines(writerForm(lines)));
        // The two sizes are judged apart from each other, and a dropped one is absent, not empty;
        // an empty text would overwrite the box.
        EXPECT_EQ(values[1], c.lengthKept ? std::optional<QString>(c.length) : std::nullopt);
        EXPECT_EQ(values[2], c.heightKept ? std::optional<QString>(c.height) : std::nullopt);
        // Dropping a size must not move the later lines up by one.
        EXPECT_EQ(values[3], QString::fromLatin1(typicalLines()[3])); // the lines after it stay

        QStringList current;
        for (int n = 1; n <= 22; ++n)
            current << QStringLiteral("was%1").arg(n);
        const QStringList config1
            = playfile::blockLines(playfile::mainBlockAfterRead(values, current));
        EXPECT_EQ(config1[1], c.lengthKept ? QString::fromLatin1(c.length) : "was2");
        EXPECT_EQ(config1[2], c.heightKept ? QString::fromLatin1(c.height) : "was3");
    }
}

TEST_F(PlayFileTest, FileEndingAfterTheMainBlock)
{
    QByteArray bytes;
    for (const QByteArray &l : typicalLines().mid(0, 22))
        bytes += l + "\r\n";
    const Lines values = playfile::readerValues(playfile::parseLines(bytes));
    for (int n = 1; n <= 22; ++n)
        EXPECT_EQ(values[n - 1], QString::fromLatin1(typicalLines()[n - 1])) << n;
    EXPECT_EQ(values[49], QStringLiteral("2*33"));
    EXPECT_EQ(values[62], QStringLiteral("0"));
    // the next save writes the defaults as lines 23-63
    const QStringList config2 = playfile::blockLines(playfile::settingsBlockAfterRead(values));
    // 63 lines less the 22 of the main block leave 41.
    ASSERT_EQ(config2.size(), 41);
    EXPECT_EQ(config2.first(), QStringLiteral("100"));
    EXPECT_EQ(config2[50 - 23], QStringLiteral("2*33"));
    EXPECT_EQ(config2.last(), QStringLiteral("0"));
}

TEST_F(PlayFileTest, EmptyOrMissingLine63IsZero)
{
    QList<QByteArray> lines = typicalLines();
    lines[62] = "";
    EXPECT_EQ(playfile::readPlayFile(path(QStringLiteral("nofile.RGY")))[62], QStringLiteral("0"));
    const Lines values = playfile::readerValues(playfile::parseLines(writerForm(lines)));
    EXPECT_EQ(values[62], QStringLiteral("0"));
    lines[62] = "12";
    EXPECT_EQ(
        playfile::readerValues(playfile::parseLines(writerForm(lines)))[62], QStringLiteral("12"));
}

// CR LF, a lone LF and a lone CR each end one line. A line end at the end of the data starts no
// further line, while two in a row give a line that is present and empty. Blanks and tabs around
// the text stay.
TEST_F(PlayFileTest, LinesAsTheReaderSplitsThem)
{
    struct Case {
        QByteArray bytes;
        QList<const char *> lines; // nullptr: absent
    };
    const Case cases[] = {
        { "", { nullptr } },
        { "A\r\nB\r\n", { "A", "B", nullptr } },
        { "A\nB\n", { "A", "B", nullptr } },
        { "A\rB", { "A", "B", nullptr } },
        { "A\r\n\r\nC", { "A", "", "C", nullptr } },
        // a file cut short in its last line still gives that line
        { "0\r\n024", { "0", "024", nullptr } },
        { " 9600,M \t\r\n", { " 9600,M \t", nullptr } },
    };
    for (const Case &c : cases) {
        const Lines lines = playfile::parseLines(c.bytes);
        for (int i = 0; i < c.lines.size(); ++i) {
            // An empty text in the table is no null pointer, so it demands a line that is present
            // and empty. The nullptr at the end of each row demands that nothing follows.
            if (c.lines[i])
                EXPECT_EQ(lines[i], QString::fromLatin1(c.lines[i])) << c.bytes.toStdString();
            else
                EXPECT_FALSE(lines[i].has_value()) << c.bytes.toStdString() << " line " << i + 1;
        }
    }
}

TEST_F(PlayFileTest, FileCutInsideADoubleByteCharacter)
{
    const QByteArray full = "0\r\n" + QByteArray("FILE:") + big5("節目");
    // Taking off one byte leaves the first byte of the second character alone at the end of the
    // data.
    const Lines lines = playfile::parseLines(full.left(full.size() - 1));
    ASSERT_TRUE(lines[1].has_value());
    EXPECT_TRUE(lines[1]->startsWith(QString::fromUtf8("FILE:節")));
    // Five characters of "FILE:", the whole first character and one in place of the lone byte make
    // 7. Which character stands for that byte is left open.
    EXPECT_EQ(lines[1]->size(), 7);
    EXPECT_FALSE(lines[2].has_value());
}

TEST_F(PlayFileTest, LinesAfter63AreIgnored)
{
    QList<QByteArray> lines = typicalLines();
    lines << "EXTRA1"
          << "EXTRA2";
    const Lines values = playfile::parseLines(writerForm(lines));
    EXPECT_EQ(values[62], QStringLiteral("0"));
    EXPECT_EQ(int(values.size()), 63);
}

TEST_F(PlayFileTest, UnreadableFileGivesOnlyDefaults)
{
    const auto result = playfile::readLines(path(QStringLiteral("MISSING.RGY")));
    EXPECT_FALSE(result.opened);
    EXPECT_FALSE(result.error.isEmpty());
    // readLines fills in no defaults, so after a failure all lines are absent. The defaults appear
    // only in readPlayFile, further down.
    for (const auto &l : result.lines)
        EXPECT_FALSE(l.has_value());
    // A folder under the file's name must count as not opened, just like a missing file.
    QDir(m_dir.path()).mkdir(QStringLiteral("DIR.RGY"));
    EXPECT_FALSE(playfile::readLines(path(QStringLiteral("DIR.RGY"))).opened);
    const Lines values = playfile::readPlayFile(path(QStringLiteral("MISSING.RGY")));
    for (int n = 1; n <= 63; ++n)
        EXPECT_EQ(values[n - 1], playfile::lineDefault(n)) << n;
}

TEST_F(PlayFileTest, BlocksEndEveryLineWithCrLf)
{
    EXPECT_EQ(playfile::blockText({ "0", "", "FILE:A" }), QStringLiteral("0\r\n\r\nFILE:A\r\n"));
    // No lines give no text at all, not a single line end.
    EXPECT_EQ(playfile::blockText({}), QString());
    // Three line ends give three lines: the last CR LF closes the empty third line and starts no
    // fourth.
    EXPECT_EQ(playfile::blockLines(QStringLiteral("100\r\n400\r\n\r\n")),
        (QStringList { "100", "400", "" }));
    EXPECT_EQ(playfile::playFileBytes(QString::fromUtf8("FILE:節\r\n"), QStringLiteral("0\r\n")),
        "FILE:" + big5("節") + "\r\n0\r\n\r\n");
}

TEST_F(PlayFileTest, FailedSaveIsReported)
{
    // A plain file stands where the path needs a folder, so the save cannot succeed even for root.
    put(QStringLiteral("NOTAFOLDER"), "x");
    QString error;
    EXPECT_FALSE(playfile::savePlayFile(path(QStringLiteral("NOTAFOLDER/CONFIG.RGY")),
        QStringLiteral("0\r\n"), QStringLiteral("0\r\n"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(QStringLiteral("NOTAFOLDER")), QByteArray("x"));
}

TEST_F(PlayFileTest, FailedSaveLeavesTheOldFileWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "needs a user without root rights: root writes into a read-only folder";
    const QByteArray before = writerForm(typicalLines());
    QDir(m_dir.path()).mkdir(QStringLiteral("ro"));
    put(QStringLiteral("ro/CONFIG.RGY"), before);
    // Only the folder loses its write right; the old file keeps its own. A save that wrote
    // straight into the old file would therefore succeed and fail this test. The file has to be
    // put there before the right is taken away.
    QFile::setPermissions(
        path(QStringLiteral("ro")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    const bool saved = playfile::savePlayFile(path(QStringLiteral("ro/CONFIG.RGY")),
        QStringLiteral("1\r\n"), QStringLiteral("2\r\n"), &error);
    // The right comes back before the checks, because the temporary folder could not delete the
    // file in it otherwise.
    QFile::setPermissions(path(QStringLiteral("ro")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(QStringLiteral("ro/CONFIG.RGY")), before);
    // Hidden files are listed too, so a temporary file left behind by the failed save would show.
    EXPECT_EQ(QDir(path(QStringLiteral("ro"))).entryList(QDir::Files | QDir::Hidden),
        QStringList { "CONFIG.RGY" });
}

TEST_F(PlayFileTest, SaveOverAFolderFailsAndKeepsIt)
{
    // The folder is not empty, so the check on its inner folder shows whether the save removed
    // anything to make room.
    QDir(m_dir.path()).mkpath(QStringLiteral("CONFIG.RGY/inner"));
    QString error;
    EXPECT_FALSE(playfile::savePlayFile(
        path(QStringLiteral("CONFIG.RGY")), QStringLiteral("1\r\n"), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("CONFIG.RGY/inner"))).isDir());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "CONFIG.RGY" });
}

TEST_F(PlayFileTest, PlayFilePathIgnoresLetterCase)
{
    put(QStringLiteral("led01.rgy"), "");
    // The name on the disk wins over the one asked for. A name without a match, as in the next
    // check, comes back as given. cleanPath evens out the separators, so that only the name
    // decides.
    EXPECT_EQ(QDir::cleanPath(playfile::playFilePath(m_dir.path(), QStringLiteral("LED01.RGY"))),
        path(QStringLiteral("led01.rgy")));
    EXPECT_EQ(QDir::cleanPath(playfile::playFilePath(m_dir.path(), QStringLiteral("NEW.RGY"))),
        path(QStringLiteral("NEW.RGY")));
}

} // namespace
