/*
 * Checks the step between the lines of a play file and the Session, in both directions. Bytes pass
 * through parseLines and readerValues into readSession, which lays the values over an earlier
 * session; sessionLines makes the 63 lines again, which are cut into two blocks and joined to
 * bytes. The suites compare whole files after a round trip, single lines with the fields they
 * fill, values that leave the earlier session alone, and forms the writer makes itself. The build
 * must define KX_DATA_DIR as the folder of the data file.
 */
#include "core/playfile/play_session.h"
#include "tests/playfile/sign_folder_fixture.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <functional>

namespace
{

using playfile::Lines;
using session::Session;

// A file that cannot be opened gives a marker text, so the caller can tell it from a file that is
// empty.
QByteArray dataFile(const QString &name)
{
    QFile f(QDir(QStringLiteral(KX_DATA_DIR)).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray writerForm(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out + "\r\n";
}

// Every value away from the data file's and from the defaults, each line distinct from its
// neighbours, so a line written in another's place shows.
QList<QByteArray> unusualLines()
{
    // The first 22 values are the main block and the other 41 the settings block, so line n is at
    // index n - 1 throughout.
    return { "5", "1024", "128", "3", "12", "7", "1", "2", "FILE:OTHER", "19200,E", "100", "120",
        "130", "NO", "\\\\SIGNPC\\SHARE\\", "ZDQD=TRUE", "02", "04", "1", "1", "1", "9",
        // settings block
        "250", "800", "YTCK", "/opt/sign/J_Q.BIN", "32", "7", "001", "002", "255", "004", "005",
        "012", "006", "020", "007", "029", "008", "042", "009", "051", "010", "13", "008", "009",
        "020", "002", "1", "2*33", "2", "4", "000", "017", "008", "032", "009", "017", "020", "032",
        "1024", "128", "16" };
}

// Lines that are still absent after readerValues keep what the earlier session holds. Without a
// second argument that is a newly made Session.
Session readBytes(const QByteArray &bytes, const Session &before = Session())
{
    return playfile::readSession(playfile::readerValues(playfile::parseLines(bytes)), before);
}

QByteArray writtenBytes(const Session &s)
{
    const QStringList lines = playfile::sessionLines(s);
    // The list is cut at kMainBlockLines because playFileBytes takes the two blocks as separate
    // texts. A wrong cut would not change the joined bytes.
    return playfile::playFileBytes(playfile::blockText(lines.mid(0, playfile::kMainBlockLines)),
        playfile::blockText(lines.mid(playfile::kMainBlockLines)));
}

// The parameter is an index, not the bytes: the files are put together in the test body, after
// SetUp has set the code page.
class SessionRoundTrip : public SignFolderTest, public ::testing::WithParamInterface<int>
{
};

// A file in the writer's forms, read into the session and written from it, keeps its bytes:
// every line comes back in its place and as it was typed.
TEST_P(SessionRoundTrip, GivesTheFileBack)
{
    QList<QByteArray> lines = unusualLines();
    lines[8] = "FILE:" + big5("節目一");
    lines[14] = big5("\\\\招牌電腦\\共享\\");
    const QByteArray files[]
        = { dataFile(QStringLiteral("CONFIG.RGY")), writerForm(unusualLines()), writerForm(lines) };
    const QByteArray &given = files[GetParam()];
    // Stops here if the data file is absent; the marker would otherwise be read as a play file of
    // one line.
    ASSERT_NE(given, QByteArray("<missing>"));
    const Session s = readBytes(given);
    EXPECT_EQ(playfile::sessionLines(s).size(), playfile::kLineCount);
    EXPECT_EQ(writtenBytes(s), given);
}

// The values must stay within the indexes of the array in the test, which has three files.
INSTANTIATE_TEST_SUITE_P(, SessionRoundTrip, ::testing::Values(0, 1, 2));

// Each line in its part of the session, typed where its readers take a number.
struct LineCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    // Counted from 1, as in the file.
    int line;
    const char *text;
    std::function<void(const Session &)> check;
};

class SessionLine : public SignFolderTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(SessionLine, ReadsIntoItsPart)
{
    QList<QByteArray> lines = unusualLines();
    // Only this line changes; the rest keep their unusual values, and the session before the read
    // is a new one.
    lines[GetParam().line - 1] = GetParam().text;
    GetParam().check(readBytes(writerForm(lines)));
}

const LineCase kLines[] = {
    { "BoardType", 1, "4", [](const Session &s) { EXPECT_EQ(s.sign.boardType, 4); } },
    { "BoardTypeRounded", 1, "2.5", [](const Session &s) { EXPECT_EQ(s.sign.boardType, 2); } },
    { "Length", 2, "0100",
        [](const Session &s) {
            EXPECT_EQ(s.sign.TextLEN, QStringLiteral("0100"));
            // The number is the length divided by 8 and keeps its fraction: 100 / 8 = 12.5. The
            // text beside it keeps the leading zero.
            EXPECT_EQ(s.sign.scrlen, 12.5);
        } },
    { "Height", 3, "016", [](const Session &s) { EXPECT_EQ(s.sign.scrwid, 16); } },
    { "Port", 4, "07",
        [](const Session &s) {
            EXPECT_EQ(s.link.COMK, QStringLiteral("COM07"));
            EXPECT_EQ(s.link.portNumber, 7);
        } },
    { "Address", 6, "12abc",
        [](const Session &s) {
            EXPECT_EQ(s.link.PH, QStringLiteral("12abc"));
            // The text is kept whole, while the number takes the leading digits only.
            EXPECT_EQ(s.link.COD, 12);
        } },
    { "ClockLanguageAnyNumber", 7, "2",
        [](const Session &s) { EXPECT_EQ(s.options.clocklang, 2); } },
    { "PortText", 10, "9600,none",
        [](const Session &s) {
            EXPECT_EQ(s.link.DRUX(), QStringLiteral("9600"));
            // Of the text after the comma only the first character is kept, so "none" becomes "n",
            // and COMSET is put together from the shortened parts.
            EXPECT_EQ(s.link.CHECK(), QStringLiteral("n"));
            EXPECT_EQ(s.link.COMSET(), QStringLiteral("9600,n"));
            EXPECT_EQ(s.link.lineSettings().addressSettings,
                (serial::PortSettings { 9600, serial::Parity::None, 8, 1 }));
            EXPECT_FALSE(s.link.lineSettings().switchesParity);
        } },
    { "PortTextCommaFirst", 10, ",E",
        [](const Session &s) {
            // With the comma in first place there is no speed. COMSET then comes out as the typed
            // text with ",M" behind it, and no address settings can be made.
            EXPECT_EQ(s.link.COMSET(), QStringLiteral(",E,M"));
            EXPECT_FALSE(s.link.lineSettings().addressSettings.has_value());
        } },
    { "Threshold", 11, "040", [](const Session &s) { EXPECT_EQ(s.thresholds.min_r.value(), 40); } },
    { "TimingTableLowerCase", 14, "yes",
        [](const Session &s) { EXPECT_FALSE(s.options.timingTableOffered); } },
    { "TimingTable", 14, "YES",
        [](const Session &s) { EXPECT_TRUE(s.options.timingTableOffered); } },
    { "Inverse", 20, "x", [](const Session &s) { EXPECT_EQ(s.options.inv_flag, 1); } },
    { "ProtocolTrailingBlank", 21, "1 ", [](const Session &s) { EXPECT_FALSE(s.link.XY); } },
    { "ClockValue", 22, "200", [](const Session &s) { EXPECT_EQ(s.options.Text2.value(), 200); } },
    { "ReplyWait", 24, "0400", [](const Session &s) { EXPECT_EQ(s.settings.HCYS.value(), 400); } },
    { "LinkTypeLowerCase", 25, "ytck", [](const Session &s) { EXPECT_TRUE(s.settings.dnck); } },
    { "LinkType", 25, "YTCK", [](const Session &s) { EXPECT_FALSE(s.settings.dnck); } },
    { "FontPath", 26, "J_Q.BIN",
        [](const Session &s) { EXPECT_EQ(s.settings.Text3.text(), QStringLiteral("J_Q.BIN")); } },
    { "ScanBoard", 44, "3", [](const Session &s) { EXPECT_EQ(s.sign.scanBoard, 3); } },
    { "Border", 50, "2*33",
        [](const Session &s) {
            EXPECT_EQ(s.settings.JZCPU.text(), QStringLiteral("2*33"));
            // The number ends at the first character that cannot belong to it, so "2*33" counts as
            // 2 while the text stays whole.
            EXPECT_EQ(s.settings.JZCPU.value(), 2);
        } },
    { "EraseWaitEmpty", 51, "", [](const Session &s) { EXPECT_EQ(s.settings.bak1.value(), 0); } },
    { "ScreenHeight", 62, "064", [](const Session &s) { EXPECT_EQ(s.settings.LEDY.value(), 64); } },
    { "SecondSignEmpty", 63, "", [](const Session &s) { EXPECT_EQ(s.sign.HP.text(), "0"); } },
};

INSTANTIATE_TEST_SUITE_P(, SessionLine, ::testing::ValuesIn(kLines),
    [](const auto &info) { return std::string(info.param.name); });

// What a line leaves as it was, and every line the file lacks without a default, stays as the
// session held it.
TEST_F(SignFolderTest, ValuesALineLeavesKeepTheSessions)
{
    // Each of these values differs from what the file lines below would give, so a value that was
    // not kept is noticed.
    Session before;
    before.sign.boardType = 4;
    before.sign.scanBoard = 3;
    before.link.portNumber = 5;
    before.textname = QStringLiteral("KEPT");
    before.link.setDRUX(QStringLiteral("4800"));
    before.link.setCHECK(QStringLiteral("E"));
    before.link.setCOMSET(QStringLiteral("4800,E"));
    before.sharepath = QStringLiteral("/share/");

    QList<QByteArray> lines = unusualLines();
    // These five lines are taken in part or not at all. "11" and "25" leave the board type and
    // scan board alone. "99" goes into COMK but not into portNumber. "FILE" without a colon sets
    // PLAY and leaves textname, and a port text of blanks leaves the port settings.
    lines[0] = "11";
    lines[3] = "99";
    lines[8] = "FILE";
    lines[9] = "  ";
    lines[43] = "25";
    Session s = readBytes(writerForm(lines), before);
    EXPECT_EQ(s.sign.boardType, 4);
    EXPECT_EQ(s.sign.scanBoard, 3);
    EXPECT_EQ(s.link.COMK, QStringLiteral("COM99"));
    EXPECT_EQ(s.link.portNumber, 5);
    EXPECT_EQ(s.PLAY, QStringLiteral("FILE"));
    EXPECT_EQ(s.textname, QStringLiteral("KEPT"));
    EXPECT_EQ(s.link.COMSET(), QStringLiteral("4800,E"));
    EXPECT_EQ(s.link.lineSettings().addressSettings,
        (serial::PortSettings { 4800, serial::Parity::Even, 8, 1 }));

    // A file of one line: the lines without a default keep their values, the others take the
    // defaults.
    s = readBytes("2\r\n", before);
    EXPECT_EQ(s.sign.boardType, 2);
    EXPECT_EQ(s.sharepath, QStringLiteral("/share/"));
    EXPECT_EQ(s.textname, QStringLiteral("KEPT"));
    EXPECT_EQ(s.link.DRUX(), QStringLiteral("4800"));
    EXPECT_EQ(s.thresholds.min_g.text(), QStringLiteral("040"));
    EXPECT_EQ(s.settings.JZCPU.text(), QStringLiteral("2*33"));
    EXPECT_EQ(s.settings.LEDX.text(), QStringLiteral("0160"));
    EXPECT_TRUE(s.settings.dnck);
    EXPECT_EQ(s.sign.scanBoard, 0);
}

// The writer's forms of the values that are no texts as typed.
TEST(SessionLines, WriteTheValuesInTheWritersForms)
{
    Session s;
    // Numbers are written as they stand, without padding or a limit: -1, 21 and 256 come out as
    // "-1", "21" and "256".
    s.sign.boardType = -1;
    s.sign.scanBoard = 21;
    s.link.COMK = QStringLiteral("COM123");
    s.link.COD = 256;
    s.options.clocklang = 2;
    s.options.timingTableOffered = false;
    s.options.autoConnect = true;
    s.link.XY = true;
    s.settings.dnck = false;
    const QStringList lines = playfile::sessionLines(s);
    ASSERT_EQ(lines.size(), 63);
    EXPECT_EQ(lines.at(0), QStringLiteral("-1"));
    EXPECT_EQ(lines.at(3), QStringLiteral("12")); // characters 4 and 5 of COMK
    EXPECT_EQ(lines.at(5), QStringLiteral("256"));
    EXPECT_EQ(lines.at(6), QStringLiteral("2"));
    EXPECT_EQ(lines.at(13), QStringLiteral("NO"));
    EXPECT_EQ(lines.at(15), QStringLiteral("ZDQD=TRUE"));
    EXPECT_EQ(lines.at(20), QStringLiteral("1"));
    EXPECT_EQ(lines.at(24), QStringLiteral("YTCK"));
    EXPECT_EQ(lines.at(43), QStringLiteral("21"));
    // Before any play file the settings block is the settings window's design texts.
    EXPECT_EQ(lines.at(22), QStringLiteral("100"));
    EXPECT_EQ(lines.at(60), QStringLiteral("0240"));
    EXPECT_EQ(lines.at(62), QStringLiteral("0"));
}

} // namespace
