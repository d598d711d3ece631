/*
 * Checks the rules that turn single lines of a play file into values, and the texts written back
 * for them. Most tests walk a table of input texts and expected results, where an empty optional
 * or a null pointer means the line yields no value and the earlier setting stands. The number in a
 * test's name is the line of the play file that the rule belongs to. Conversions work on text
 * alone; the last test also needs the fixture's temporary folder, because it looks up real files
 * by stem.
 */
#include "core/playfile/line_rules.h"
#include "tests/playfile/sign_folder_fixture.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>

namespace
{

using playfile::PortText;

class LineRulesTest : public SignFolderTest
{
};

TEST_F(LineRulesTest, PortSettingsLine10)
{
    struct Case {
        const char *line;
        std::optional<PortText> result; // nothing: DRUX, CHECK and COMSET keep their values
    };
    // The first comma splits the line, unless nothing stands before it. "4800,E,8,1" gives drux
    // "4800" and check "E", the one character after the comma, and comset joins the two again as
    // "4800,E". Without a split the whole text becomes drux and check falls back to "M", so ",E"
    // ends up as ",E,M". A comma with nothing behind it leaves check empty instead of "M". Blanks
    // in front are kept, but a line of blanks alone counts as empty.
    const Case cases[] = {
        { "9600,M", PortText { "9600", "M", "9600,M" } },
        { "19200", PortText { "19200", "M", "19200,M" } },
        { "9600,none", PortText { "9600", "n", "9600,n" } },
        { ",E", PortText { ",E", "M", ",E,M" } },
        { "9600,", PortText { "9600", "", "9600," } },
        { "4800,E,8,1", PortText { "4800", "E", "4800,E" } },
        { " 9600,M", PortText { " 9600", "M", " 9600,M" } },
        { "", std::nullopt },
        { "   ", std::nullopt },
    };
    for (const Case &c : cases) {
        const auto r = playfile::portTextFromLine(QString::fromLatin1(c.line));
        // This has to be an ASSERT: the block below dereferences c.result whenever r has a value,
        // which is valid only if both agree.
        ASSERT_EQ(r.has_value(), c.result.has_value()) << c.line;
        if (r) {
            EXPECT_EQ(r->drux, c.result->drux) << c.line;
            EXPECT_EQ(r->check, c.result->check) << c.line;
            EXPECT_EQ(r->comset, c.result->comset) << c.line;
        }
    }
}

TEST_F(LineRulesTest, TextStemLine9)
{
    struct Case {
        const char *line;
        const char *stem; // nullptr: keeps the stem it had
    };
    // The first five characters are dropped whatever they are, so "XXXXXTAVLOX" gives "TAVLOX".
    // "FILE:" has exactly five and gives an empty stem, which is a value; "FILE" has four and
    // gives none. Blanks after the prefix belong to the stem, while one leading backslash is
    // removed.
    const Case cases[] = {
        { "FILE:SEND", "SEND" }, { "FILE:", "" }, { "FILE", nullptr }, { "", nullptr },
        { "file:ABC", "ABC" }, { "XXXXXTAVLOX", "TAVLOX" }, { "FILE:節目一", "節目一" },
        { "FILE: A B ", " A B " },
        { "FILE:\\SEND", "SEND" }, // the label's design caption: SEND of the program folder
    };
    for (const Case &c : cases) {
        const auto stem = playfile::stemFromLine(QString::fromUtf8(c.line));
        if (c.stem)
            EXPECT_EQ(stem, QString::fromUtf8(c.stem)) << c.line;
        else
            EXPECT_FALSE(stem.has_value()) << c.line;
    }
}

TEST_F(LineRulesTest, ListIndexLines1And44)
{
    struct Case {
        const char *line;
        int last;
        std::optional<int> index;
    };
    // Numbers round to the nearest whole one, and halves go to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4. The range is checked after rounding, so with last = 10 the text "10.5" becomes
    // 10 and passes, while "10.6" becomes 11 and is refused. The lowest index is -1; "-1.5" rounds
    // to -2 and falls out. Text without a leading number counts as 0, and "5 boards" as 5.
    const Case cases[] = {
        { "0", 10, 0 },
        { "10", 10, 10 },
        { "11", 10, std::nullopt },
        { "-1", 10, -1 },
        { "-2", 10, std::nullopt },
        { "2.5", 10, 2 },
        { "3.5", 10, 4 },
        { "10.4", 10, 10 },
        { "10.5", 10, 10 },
        { "10.6", 10, std::nullopt },
        { "-1.5", 10, std::nullopt },
        { "abc", 10, 0 },
        { "", 10, 0 },
        { "5 boards", 10, 5 },
        { "1e3", 10, std::nullopt },
        { "000", 21, 0 },
        { "21", 21, 21 },
        { "22", 21, std::nullopt },
        { "99999999999999999999", 21, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(playfile::listIndexFromLine(QString::fromLatin1(c.line), c.last), c.index)
            << c.line << " (last " << c.last << ")";
}

TEST_F(LineRulesTest, PortNumberLine4)
{
    struct Case {
        const char *line;
        const char *comk;
        std::optional<int> port;
    };
    // comk is "COM" plus the line exactly as it stands, even when no port number comes out of it.
    // The number is worked out separately: "07" keeps its zero in "COM07" but gives port 7, and
    // "99" gives "COM99" with no port.
    const Case cases[] = {
        { "1", "COM1", 1 },
        { "07", "COM07", 7 },
        { "16", "COM16", 16 },
        { "99", "COM99", std::nullopt },
        { "0", "COM0", std::nullopt },
        { "", "COM", std::nullopt },
        { "2.5", "COM2.5", 2 },
        { "-3", "COM-3", std::nullopt },
        { "x", "COMx", std::nullopt },
    };
    for (const Case &c : cases) {
        const auto r = playfile::portFromLine(QString::fromLatin1(c.line));
        EXPECT_EQ(r.comk, QString::fromLatin1(c.comk)) << c.line;
        EXPECT_EQ(r.portNumber, c.port) << c.line;
    }
    // written back: characters 4 and 5 of COMK
    const char *const digits[][2] = {
        { "COM1", "1" },
        { "COM12", "12" },
        { "COM99", "99" },
        { "COM", "" },
        { "COM123", "12" },
    };
    // At most two characters are taken after "COM", so "COM123" comes back as "12" and a bare
    // "COM" as an empty text.
    for (const auto &d : digits)
        EXPECT_EQ(playfile::portDigits(QString::fromLatin1(d[0])), QString::fromLatin1(d[1]));
}

TEST_F(LineRulesTest, PageLine5)
{
    struct Case {
        const char *line;
        std::optional<int> page;
    };
    // Valid pages run from 1 to 9999, tested after rounding: "0.6" becomes 1 and is accepted, "0"
    // is not. A half again goes to the even number, so "2.5" is page 2.
    const Case cases[] = {
        { "3", 3 },
        { "0", std::nullopt },
        { "9999", 9999 },
        { "10000", std::nullopt },
        { "", std::nullopt },
        { "2.5", 2 },
        { "0.6", 1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(playfile::pageFromLine(QString::fromLatin1(c.line)), c.page) << c.line;
}

TEST_F(LineRulesTest, ExactTextFlags)
{
    struct Case {
        const char *line;
        bool timing, connect;
        int swap;
        const char *protocol;
        bool ytck;
    };
    // The whole text must match, including letter case and blanks. The two flags fall back in
    // opposite directions: swapFlag is 0 just for "0" and 1 for anything else here, whereas
    // protocolFlag is "1" just for "1" and otherwise "0". So "00" gives swap 1 and protocol "0".
    const Case cases[] = {
        { "YES", true, false, 1, "0", false },
        { "yes", false, false, 1, "0", false },
        { "YES ", false, false, 1, "0", false },
        { "ZDQD=TRUE", false, true, 1, "0", false },
        { "zdqd=true", false, false, 1, "0", false },
        { "0", false, false, 0, "0", false },
        { "0 ", false, false, 1, "0", false },
        { "00", false, false, 1, "0", false },
        { "1", false, false, 1, "1", false },
        { "1 ", false, false, 1, "0", false },
        { "01", false, false, 1, "0", false },
        { "", false, false, 1, "0", false },
        { "YTCK", false, false, 1, "0", true },
        { "ytck", false, false, 1, "0", false },
    };
    // Every line goes through all five functions, which also shows that a text meant for one of
    // them leaves the others at their fallback.
    for (const Case &c : cases) {
        const QString l = QString::fromLatin1(c.line);
        EXPECT_EQ(playfile::timingTableOffered(l), c.timing) << c.line;
        EXPECT_EQ(playfile::autoConnect(l), c.connect) << c.line;
        EXPECT_EQ(playfile::swapFlag(l), c.swap) << c.line;
        EXPECT_EQ(playfile::protocolFlag(l), QString::fromLatin1(c.protocol)) << c.line;
        EXPECT_EQ(playfile::linkTypeIsYtck(l), c.ytck) << c.line;
    }
}

TEST_F(LineRulesTest, WrittenForms)
{
    EXPECT_EQ(playfile::timingTableText(true), QStringLiteral("YES"));
    EXPECT_EQ(playfile::timingTableText(false), QStringLiteral("NO"));
    EXPECT_EQ(playfile::autoConnectText(true), QStringLiteral("ZDQD=TRUE"));
    EXPECT_EQ(playfile::autoConnectText(false), QStringLiteral("ZDQD=FALSE"));
    // True gives "DNCK" here, while linkTypeIsYtck returns true for "YTCK". A value read with that
    // function must be negated before it is written with this one.
    EXPECT_EQ(playfile::linkTypeText(true), QStringLiteral("DNCK"));
    EXPECT_EQ(playfile::linkTypeText(false), QStringLiteral("YTCK"));
    EXPECT_EQ(playfile::flagText(0), QStringLiteral("0"));
    EXPECT_EQ(playfile::flagText(1), QStringLiteral("1"));
    EXPECT_EQ(playfile::flagText(2), QStringLiteral("2"));
    // A flag can have no text at all, so callers must check the optional before writing it.
    EXPECT_FALSE(playfile::flagText(-100000).has_value());
    EXPECT_EQ(playfile::decimalText(-1), QStringLiteral("-1"));
    EXPECT_EQ(playfile::decimalText(21), QStringLiteral("21"));
}

TEST_F(LineRulesTest, StemFilePathStaysInTheFolder)
{
    // The file is created in lower case so that the stem "SHOW" can match it only by ignoring
    // letter case.
    QFile f(path(QStringLiteral("show.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder exists, so the refusal of "sub/SHOW" below comes from the separator and not from
    // a missing folder.
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    struct Case {
        const char *stem;
        const char *path; // relative to the folder; nullptr: refused
    };
    // An existing file is returned under its name on disk, "show.rtf" for "SHOW"; a stem with no
    // file gets the extension as passed, "NEW.RTF". Both kinds of slash are refused, also on a
    // platform where a backslash is an ordinary character in file names.
    const Case cases[] = {
        { "SHOW", "show.rtf" },
        { "NEW", "NEW.RTF" },
        { "節目", "節目.RTF" },
        { "..\\SHOW", nullptr },
        { "../SHOW", nullptr },
        { "sub/SHOW", nullptr },
        { "sub\\SHOW", nullptr },
        { "/etc/passwd", nullptr },
    };
    for (const Case &c : cases) {
        const auto p = playfile::stemFilePath(
            m_dir.path(), QString::fromUtf8(c.stem), QStringLiteral(".RTF"));
        if (c.path) {
            // Stops the test before *p is read from an empty optional.
            ASSERT_TRUE(p.has_value()) << c.stem;
            EXPECT_EQ(QDir::cleanPath(*p), path(QString::fromUtf8(c.path))) << c.stem;
        } else {
            EXPECT_FALSE(p.has_value()) << c.stem;
        }
    }
}

} // namespace
