/*
 * Checks how the lines of a play file become the values of a sending run, and which files are
 * refused beforehand. A test edits goodFile(), lets fileOf() shape it and hands it to
 * takePlayLines(), which fills the gaps. The result then goes to playSession(), which lays the
 * values over the session from before(), or to playProblem(), which returns the text of a refusal
 * or nullopt. The two table-driven suites change one line per row, so a wrong value points at the
 * line that caused it.
 */
#include "autosend/play_lines.h"

#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using autosend::PlayLines;

const QString kConfig = QStringLiteral("TAVLOX.RGY");

// The list must not be longer than playfile::Lines, since the index is not checked here. A shorter
// list leaves the remaining entries as a default Lines holds them, and those are the ones the
// reading tests expect to count as missing.
playfile::Lines fileOf(const QStringList &lines)
{
    playfile::Lines out;
    for (int i = 0; i < lines.size(); ++i)
        out[size_t(i)] = lines[i];
    return out;
}

QStringList taken(const PlayLines &lines)
{
    QStringList out;
    for (const QString &t : lines.text)
        out << t;
    return out;
}

// A play file as the main program writes it, lines 1 to 16.
QStringList goodFile()
{
    return { "5", "64", "16", "1", "3", "7", "1", "0", "FILE:TAVLOX", "9600,M", "100", "090", "040",
        "YES", "\\\\PC\\SHARE\\", "ZDQD=FALSE" };
}

TEST(PlayLinesReading, AMissingLineTakesTheTextReadLastAndLines11To13Give128)
{
    const PlayLines nine = autosend::takePlayLines(fileOf(goodFile().mid(0, 9)), true, kConfig);
    EXPECT_EQ(nine.present, 9);
    EXPECT_EQ(taken(nine),
        QStringList({ "5", "64", "16", "1", "3", "7", "1", "0", "FILE:TAVLOX", "FILE:TAVLOX", "128",
            "128", "128", "128", "128", "128" }));

    const PlayLines twelve = autosend::takePlayLines(fileOf(goodFile().mid(0, 12)), true, kConfig);
    EXPECT_EQ(twelve.line(12), "090");
    EXPECT_EQ(twelve.line(13), "128");
    EXPECT_EQ(twelve.line(16), "128");

    const PlayLines whole = autosend::takePlayLines(fileOf(goodFile()), true, kConfig);
    EXPECT_EQ(whole.present, 16);
    EXPECT_EQ(taken(whole), goodFile());
}

TEST(PlayLinesReading, AFileThatCannotBeReadGivesItsOwnNameForEveryLine)
{
    const PlayLines none = autosend::takePlayLines(fileOf(goodFile()), false, kConfig);
    EXPECT_EQ(none.present, 0);
    EXPECT_EQ(none.line(1), kConfig);
    EXPECT_EQ(none.line(10), kConfig);
    EXPECT_EQ(none.line(11), "128");
    EXPECT_EQ(none.line(16), "128");
    EXPECT_FALSE(autosend::readPlayLines(QStringLiteral("/no/such/TAVLOX.RGY"), kConfig).opened);
}

// What a line leaves as it was: away from every value the good file gives.
session::Session before()
{
    // The table test calls this again to learn what an untouched value looks like, so it has to
    // return the same session on every call.
    session::Session s;
    s.link.portNumber = 9;
    s.textname = QStringLiteral("KEPT");
    autosend::setBaudText(s.link, QStringLiteral("1200"));
    return s;
}

TEST(PlayLinesValues, EachLineAsTheRunSetsIt)
{
    const session::Session v = autosend::playSession(
        autosend::takePlayLines(fileOf(goodFile()), true, kConfig), before());
    EXPECT_EQ(v.sign.boardType, 5);
    EXPECT_EQ(v.sign.TextLEN, "64");
    EXPECT_EQ(v.sign.scrlen, 8);
    EXPECT_EQ(v.sign.TextWID, "16");
    EXPECT_EQ(v.sign.scrwid, 16);
    EXPECT_EQ(v.link.COMK, "COM1");
    EXPECT_EQ(v.link.portNumber, 1);
    EXPECT_EQ(v.page, "3");
    EXPECT_EQ(autosend::scrollPageOf(v.page), 3);
    EXPECT_EQ(v.link.PH, "7");
    EXPECT_EQ(v.link.COD, 7);
    EXPECT_EQ(v.options.clocklang, 1);
    EXPECT_EQ(v.options.clock12, 0);
    EXPECT_EQ(v.PLAY, "FILE:TAVLOX");
    EXPECT_EQ(v.textname, QStringLiteral("TAVLOX"));
    EXPECT_EQ(v.link.DRUX(), QStringLiteral("9600"));
    // The minimums are held as text, so the leading zero of "090" must survive.
    EXPECT_EQ(v.thresholds.min_r.text(), "100");
    EXPECT_EQ(v.thresholds.min_g.text(), "090");
    EXPECT_EQ(v.thresholds.min_b.text(), "040");
}

// Whatever the play file's parity letter, the link the fixed frame is built from has mark for
// the address byte and space after it.
TEST(PlayLinesValues, TheLinkIsMarkThenSpaceWhateverTheLetter)
{
    QStringList file = goodFile();
    file[9] = QStringLiteral("19200,N");
    const session::Session v
        = autosend::playSession(autosend::takePlayLines(fileOf(file), true, kConfig), before());
    const frame::LineSettings &line = v.link.lineSettings();
    EXPECT_EQ(line.addressSettings, (serial::PortSettings { 19200, serial::Parity::Mark, 8, 1 }));
    EXPECT_TRUE(line.switchesParity);
    EXPECT_EQ(line.dataSettings, (serial::PortSettings { 19200, serial::Parity::Space, 8, 1 }));
}

// One changed line and the values expected afterwards. The optional fields do not all read nullopt
// the same way: for portNumber, textname and drux it means that the value from before() stays.
struct LineCase {
    int line;
    const char *text;
    int boardType;
    double scrlen;
    std::optional<int> portNumber;
    // Here nullopt is itself the expected answer of scrollPageOf(), for a page outside the bar's
    // range; it does not fall back to before().
    std::optional<int> scrollPage;
    std::optional<QString> textname;
    std::optional<QString> drux;
};

class PlayLineValue : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(PlayLineValue, OneLineChanged)
{
    const LineCase &c = GetParam();
    QStringList file = goodFile();
    // Lines are counted from 1 and the list from 0, so c.line must be 1 to 16.
    file[c.line - 1] = QString::fromUtf8(c.text);
    const session::Session v
        = autosend::playSession(autosend::takePlayLines(fileOf(file), true, kConfig), before());
    EXPECT_EQ(v.sign.boardType, c.boardType);
    EXPECT_EQ(v.sign.scrlen, c.scrlen);
    EXPECT_EQ(v.link.portNumber, c.portNumber.value_or(before().link.portNumber));
    EXPECT_EQ(autosend::scrollPageOf(v.page), c.scrollPage);
    EXPECT_EQ(v.textname, c.textname.value_or(before().textname));
    EXPECT_EQ(v.link.DRUX(), c.drux.value_or(before().link.DRUX()));
}

const QString T = QStringLiteral("TAVLOX");
const QString B = QStringLiteral("9600");

INSTANTIATE_TEST_SUITE_P(Lines, PlayLineValue,
    ::testing::Values(
        // Line 1: the whole number, halves to even; a main-program board 10 selects nothing.
        LineCase { 1, "2.5", 2, 8, 1, 3, T, B }, LineCase { 1, "10", -1, 8, 1, 3, T, B },
        LineCase { 1, "-1", -1, 8, 1, 3, T, B },
        // Line 2: a length that is no multiple of 8 gives a fractional scrlen.
        LineCase { 2, "100", 5, 12.5, 1, 3, T, B },
        // Line 4: port 0 is refused and the control keeps its own.
        LineCase { 4, "0", 5, 8, std::nullopt, 3, T, B }, LineCase { 4, "3.5", 5, 8, 4, 3, T, B },
        // Line 5: outside the bar's 1..999 the bar keeps its page.
        LineCase { 5, "1000", 5, 8, 1, std::nullopt, T, B },
        LineCase { 5, "0", 5, 8, 1, std::nullopt, T, B },
        // Line 9: the stem from the sixth character; under five characters it keeps its own.
        LineCase { 9, "FILE:", 5, 8, 1, 3, QString(), B },
        LineCase { 9, "FILE", 5, 8, 1, 3, std::nullopt, B },
        LineCase { 9, "file:ABC", 5, 8, 1, 3, QStringLiteral("ABC"), B },
        // Line 10: up to the first comma; the parity letter is never used.
        LineCase { 10, "19200,N", 5, 8, 1, 3, T, QStringLiteral("19200") },
        LineCase { 10, "4800", 5, 8, 1, 3, T, QStringLiteral("4800") },
        LineCase { 10, ",M", 5, 8, 1, 3, T, QStringLiteral(",M") },
        LineCase { 10, "  ", 5, 8, 1, 3, T, std::nullopt }));

struct ProblemCase {
    int line; // 0: the file as it is
    const char *text;
    bool sent;
};

class PlayCheck : public ::testing::TestWithParam<ProblemCase>
{
};

TEST_P(PlayCheck, ValuesThatMustNotReachThePort)
{
    const ProblemCase &c = GetParam();
    QStringList file = goodFile();
    if (c.line > 0)
        file[c.line - 1] = QString::fromUtf8(c.text);
    const std::optional<QString> problem
        = autosend::playProblem(autosend::takePlayLines(fileOf(file), true, kConfig), kConfig);
    if (c.sent) {
        EXPECT_EQ(problem, std::nullopt);
    } else {
        ASSERT_TRUE(problem.has_value());
        // The comparison stops at the opening bracket because the reason after it depends on the
        // line and the value. The line number and the rejected text must both be quoted.
        EXPECT_TRUE(problem->startsWith(QStringLiteral("TAVLOX.RGY LINE %1 ERROR: \"%2\" (")
                                            .arg(c.line)
                                            .arg(QString::fromUtf8(c.text))))
            << problem->toStdString();
    }
}

// The rows sit on both sides of the limits: board 0 to 9, length 8 to 9999, height 1 to 999, port
// from 1, page 1 to 255, address 0 to 255. Fractions just outside are refused too: "7.9" is not
// rounded up to the permitted 8. 2147483648 is one more than a signed 32-bit integer holds, and
// 1e999 is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(Values, PlayCheck,
    ::testing::Values(ProblemCase { 0, "", true }, ProblemCase { 1, "0", true },
        ProblemCase { 1, "9", true }, ProblemCase { 1, "9.5", false },
        ProblemCase { 1, "10", false }, ProblemCase { 1, "-1", false },
        ProblemCase { 2, "8", true }, ProblemCase { 2, "7.9", false }, ProblemCase { 2, "", false },
        // The most the size boxes hold; beyond, the picture alone would take gigabytes.
        ProblemCase { 2, "9999", true }, ProblemCase { 2, "9999.5", false },
        ProblemCase { 2, "10000", false }, ProblemCase { 2, "8388608", false },
        ProblemCase { 2, "1e10", false }, ProblemCase { 2, "1e999", false },
        ProblemCase { 3, "1", true }, ProblemCase { 3, "0", false }, ProblemCase { 3, "999", true },
        ProblemCase { 3, "1000", false }, ProblemCase { 3, "99999999", false },
        ProblemCase { 3, "2147483648", false }, ProblemCase { 3, "1e10", false },
        ProblemCase { 4, "1", true }, ProblemCase { 4, "0", false },
        ProblemCase { 4, "COM1", false }, ProblemCase { 5, "1", true },
        ProblemCase { 5, "255", true }, ProblemCase { 5, "0", false },
        ProblemCase { 5, "256", false }, ProblemCase { 5, "0.4", false },
        ProblemCase { 6, "0", true }, ProblemCase { 6, "255", true },
        ProblemCase { 6, "255.5", false }, ProblemCase { 6, "-1", false },
        ProblemCase { 6, "300", false }));

TEST(PlayCheck, TheRefusalOfASizeNamesTheRange)
{
    QStringList file = goodFile();
    file[2] = QStringLiteral("99999999");
    EXPECT_EQ(autosend::playProblem(autosend::takePlayLines(fileOf(file), true, kConfig), kConfig),
        QStringLiteral("TAVLOX.RGY LINE 3 ERROR: \"99999999\" (HEIGHT 999 DOTS OR LESS)"));
    file = goodFile();
    file[1] = QStringLiteral("8388608");
    EXPECT_EQ(autosend::playProblem(autosend::takePlayLines(fileOf(file), true, kConfig), kConfig),
        QStringLiteral("TAVLOX.RGY LINE 2 ERROR: \"8388608\" (LENGTH 9999 DOTS OR LESS)"));
}

TEST(PlayCheck, AFileThatCannotBeReadOrEndsBeforeLine10SendsNothing)
{
    EXPECT_EQ(
        autosend::playProblem(autosend::takePlayLines(fileOf(goodFile()), false, kConfig), kConfig),
        QStringLiteral("CAN NOT READ TAVLOX.RGY! "));
    // Nine lines: line 10, the baud rate, would be the text stem's line.
    EXPECT_EQ(autosend::playProblem(
                  autosend::takePlayLines(fileOf(goodFile().mid(0, 9)), true, kConfig), kConfig),
        QStringLiteral("TAVLOX.RGY ERROR: 9 LINES (10 NEEDED)"));
    EXPECT_EQ(autosend::playProblem(
                  autosend::takePlayLines(fileOf(goodFile().mid(0, 10)), true, kConfig), kConfig),
        std::nullopt);
}

} // namespace
