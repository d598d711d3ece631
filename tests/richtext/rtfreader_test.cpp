/*
 * Checks the RTF reader from three sides: fixture files with known text and formatting, small
 * malformed inputs with a known outcome, and random damage where only general rules can be
 * checked. The fixture cases go through RichText::loadFile(), which takes the system code page
 * from global state, while the malformed cases and most of the fuzzing call readRtf() with the
 * code page as an argument. The expected text holds each line end as CR LF, and both characters
 * count as positions.
 */
#include "core/richtext/richtext.h"
#include "core/richtext/rtfreader.h"
#include "richtext_test_support.h"

#include <QRandomGenerator>
#include <vector>

namespace richtext
{
namespace
{

struct Check {
    // Counted from 1 in UTF-16 units, with CR and LF as one each. In "中文ABC\r\n第" the A is 3, the
    // line end is 6 and 7, and 第 is 8.
    int pos;
    CharAttributes attributes;
};

struct FixtureCase {
    const char *file;
    // Set as the global code page before the file is loaded, so it belongs to the case and not to
    // the file.
    const char *systemCodePage;
    QString text;
    // Spot checks, mostly at the first and last character of a run, where an attribute change
    // placed one character off would show.
    std::vector<Check> checks;
};

void PrintTo(const FixtureCase &c, std::ostream *os)
{
    *os << c.file;
}

class FixtureTest : public ::testing::TestWithParam<FixtureCase>
{
protected:
    // The GBK case would otherwise leave its code page in force for the tests that follow.
    void TearDown() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
};

TEST_P(FixtureTest, ReadsTextAndAttributes)
{
    const FixtureCase &c = GetParam();
    // Must come before loadFile(), which has no parameter for the code page.
    cp::setSystemCodePage(QLatin1String(c.systemCodePage));
    RichText rt;
    const LoadResult r = rt.loadFile(fixturePath(c.file));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(rt.text(), c.text);
    // Both sides count UTF-16 units: 😀 in unicode.rtf takes positions 4 and 5, which puts the dash
    // of the second line at 8.
    EXPECT_EQ(rt.length(), c.text.size());
    for (const Check &k : c.checks)
        EXPECT_EQ(rt.attributesAt(k.pos), k.attributes) << "at " << k.pos;
}

const QString kArial = QStringLiteral("Arial");

INSTANTIATE_TEST_SUITE_P(WindowsControlFiles, FixtureTest,
    ::testing::Values(
        // Big5 font names and text in \'hh, colours, sizes, styles, an empty line.
        FixtureCase { "big5_pages.rtf", "CP950",
            QStringLiteral("中文ABC\r\n第一頁 Café\r\n\r\n許功蓋X"),
            {
                { 1, attrs(kRed, kMing, 12) },
                { 2, attrs(kRed, kMing, 12) },
                { 3, attrs(kGreen, kMing, 12, "b") },
                { 5, attrs(kGreen, kMing, 12, "b") },
                { 8, attrs(kYellow, kKai, 16) },
                { 10, attrs(kYellow, kKai, 16) },
                { 11, attrs(kYellow, kArial, 10, "i") },
                { 15, attrs(kYellow, kArial, 10, "i") },
                // the line ends carry the formatting of their \par
                { 16, attrs(kYellow, kArial, 10) },
                { 17, attrs(kYellow, kArial, 10) },
                { 20, attrs(0, kMing, 12, "u") },
                { 22, attrs(0, kMing, 12, "u") },
                { 23, attrs(0, kMing, 12, "s") },
            } },
        // The older form: no \ansicpg, a colour table without the automatic entry, \plain.
        FixtureCase { "riched1_form.rtf", "CP950", QStringLiteral("紅色綠色\r\nOK"),
            {
                { 1, attrs(kRed, kMing, 12) },
                { 3, attrs(kGreen, kMing, 12) },
                { 5, attrs(kGreen, kMing, 12) },
                { 7, attrs(0, QStringLiteral("MS Sans Serif"), 8.5) },
            } },
        // Trail bytes written as plain characters ("\\", "@", "\{") after a \'hh lead byte.
        FixtureCase { "big5_raw_trail.rtf", "CP950", QStringLiteral("許功蓋一廾"),
            { { 1, attrs(0, kMing, 12) }, { 5, attrs(0, kMing, 12) } } },
        FixtureCase { "gb2312.rtf", "GBK", QStringLiteral("简体字\r\n测试"),
            {
                { 1, attrs(kBlue, kSong, 14) },
                { 3, attrs(kBlue, kSong, 14) },
                { 6, attrs(0, kHei, 12, "b") },
                { 7, attrs(0, kHei, 12, "b") },
            } },
        // \u with \uc1, \uc2 (two \'hh of fallback), \uc0, a surrogate pair, symbol words.
        FixtureCase { "unicode.rtf", "CP950", QStringLiteral("한中文😀\r\n—“x”\ta\\{}\u00a0b"),
            { { 1, attrs(0, kMing, 12) }, { 8, attrs(0, kArial, 12) } } },
        // Ignorable and unknown destinations, unknown words, fields, \bin, \pntext.
        FixtureCase { "destinations.rtf", "CP950", QStringLiteral("bar link after"),
            { { 1, attrs(0, kMing, 12) } } },
        // Not RTF: plain text in the system code page, every line end a CR LF.
        FixtureCase { "plain_big5.txt", "CP950", QStringLiteral("中文\r\nAB\r\nC\r\n"),
            { { 1, attrs(0, kMing, 12) }, { 4, attrs(0, kMing, 12) } } }));

// --- malformed input ----------------------------------------------------------------------------

struct MalformedCase {
    const char *name;
    // A byte array and not a C string, since one case holds a NUL byte and has to give its length
    // of 16 explicitly.
    QByteArray input;
    QString text;
    // False where the input ends before its groups are closed. Odd values inside a closed document
    // leave it true, and so do closing braces too many.
    bool complete;
};

void PrintTo(const MalformedCase &c, std::ostream *os)
{
    *os << c.name;
}

class MalformedTest : public ::testing::TestWithParam<MalformedCase>
{
};

// Checks the text together with the completeness flag: damaged input must still give up the text
// before the damage, and the flag is what tells a caller that something is missing.
TEST_P(MalformedTest, ReadsWhatCanBeRead)
{
    const MalformedCase &c = GetParam();
    const RtfReadResult r = readRtf(c.input, QStringLiteral("CP950"));
    EXPECT_EQ(r.content.text(), c.text);
    EXPECT_EQ(r.complete, c.complete);
}

// Puts x inside depth nested groups and y after them. Getting "xy" back shows that the reader went
// all the way down and came out at the right level; a reader that called itself for each brace
// could run out of stack at 200000.
QByteArray deepNesting(int depth)
{
    return "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "y}";
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedTest,
    ::testing::Values(
        MalformedCase { "truncated", "{\\rtf1 abc\\par de", QStringLiteral("abc\r\nde"), false },
        MalformedCase { "truncated_in_word", "{\\rtf1 abc\\pa", QStringLiteral("abc"), false },
        MalformedCase { "truncated_in_hex", "{\\rtf1 abc\\'", QStringLiteral("abc"), false },
        MalformedCase {
            "truncated_after_lead_byte", "{\\rtf1 ab\\'a4", QStringLiteral("ab\uFFFD"), false },
        MalformedCase { "extra_closing_braces", "{\\rtf1 a}}}}b", QStringLiteral("a"), true },
        MalformedCase { "unclosed_groups", "{\\rtf1 {{{a", QStringLiteral("a"), false },
        MalformedCase {
            "huge_font_size", "{\\rtf1\\fs99999999999999999999 x}", QStringLiteral("x"), true },
        MalformedCase {
            "huge_negative", "{\\rtf1\\f-99999999999999999999 x}", QStringLiteral("x"), true },
        MalformedCase {
            "unicode_out_of_range", "{\\rtf1\\u99999999999?}", QStringLiteral("?"), true },
        MalformedCase { "bad_hex", "{\\rtf1 a\\'zzb}", QStringLiteral("azzb"), true },
        MalformedCase { "one_hex_digit", "{\\rtf1 \\'4g}", QStringLiteral("\u0004g"), true },
        MalformedCase {
            "huge_bin", "{\\rtf1 a{\\*\\x\\bin99999999999 }}", QStringLiteral("a"), false },
        MalformedCase { "negative_bin", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab"), true },
        MalformedCase { "huge_uc", "{\\rtf1\\uc99999\\u20013 abc}", QStringLiteral("中"), true },
        MalformedCase { "long_control_word",
            "{\\rtf1 " + QByteArray("\\") + QByteArray(5000, 'a') + " z}", QStringLiteral("z"),
            true },
        MalformedCase { "star_without_word", "{\\rtf1 a{\\* b}c}", QStringLiteral("a bc"), true },
        MalformedCase { "colour_index_out_of_range", "{\\rtf1{\\colortbl;}\\cf7 x}",
            QStringLiteral("x"), true },
        MalformedCase { "font_index_unknown", "{\\rtf1\\f42 x}", QStringLiteral("x"), true },
        MalformedCase {
            "unknown_code_page", "{\\rtf1\\ansicpg54321 x\\'41}", QStringLiteral("xA"), true },
        MalformedCase {
            "nul_bytes", QByteArray("{\\rtf1 a\0b\\'00c}", 16), QStringLiteral("abc"), true },
        MalformedCase { "deep_nesting", deepNesting(200000), QStringLiteral("xy"), true }));

TEST(MalformedTest, OutOfRangeValuesAreClamped)
{
    const RtfReadResult r
        = readRtf("{\\rtf1{\\colortbl;\\red999\\green-4\\blue256;}\\cf1\\fs99999999 x}",
            QStringLiteral("CP950"));
    // One run is asserted first because the next line takes a reference to the first run, which
    // must exist.
    ASSERT_EQ(r.content.paragraphs.front().runs.size(), 1u);
    const CharAttributes &a = r.content.paragraphs.front().runs.front().attributes;
    // Red 999 becomes 255, green -4 becomes 0 and blue 256 becomes 255. With blue in the high byte
    // that makes 0xFF00FF.
    EXPECT_EQ(a.colour, 0xFF00FF);
    // \fs counts half points, so 99999999 would be almost 50 million points; the reader stops at
    // 1638.
    EXPECT_EQ(a.size, 1638.0);
}

// Random and truncated input must end in a document, never a crash or a hang.
TEST(FuzzTest, RandomAndTruncatedInput)
{
    // A fixed seed gives the same inputs on every run, so a failure can be repeated.
    QRandomGenerator rng(20240611);
    const std::vector<QByteArray> seeds = { fixture("big5_pages.rtf"), fixture("gb2312.rtf"),
        fixture("unicode.rtf"), fixture("destinations.rtf") };
    // fixture() returns an empty array when a file cannot be opened, and the loops below would
    // then pass without testing anything.
    for (const QByteArray &s : seeds)
        ASSERT_FALSE(s.isEmpty());
    // An ASSERT in here leaves the lambda and not the test, so the loops go on to the next input
    // after a failure.
    auto exercise = [](const QByteArray &input) {
        const RtfReadResult r = readRtf(input, QStringLiteral("CP950"));
        ASSERT_FALSE(r.content.paragraphs.empty());
        // No reading makes more characters than there are bytes, but for the line ends.
        EXPECT_LE(r.content.text().size(), 2 * input.size() + 2);
    };
    // Cuts every seed at every byte, from nothing to the whole file, so each control word, hex
    // pair and group gets broken at each possible place.
    for (const QByteArray &s : seeds)
        for (int n = 0; n <= s.size(); ++n)
            exercise(s.left(n));
    // Mostly characters that mean something to RTF, so that edits hit the syntax more often than
    // random bytes would. The two high bytes are the Big5 lead bytes of 中 (a4 a4) and 許 (b3 5c).
    static const char alphabet[] = "{}\\'*;uc0123456789abfsparlinetx- \r\n\xa4\xb3";
    for (int round = 0; round < 3000; ++round) {
        QByteArray input = seeds[rng.bounded(static_cast<int>(seeds.size()))];
        const int edits = 1 + rng.bounded(8);
        // Stops once the edits have removed everything, because a position can only be drawn from
        // input that is not empty.
        for (int e = 0; e < edits && !input.isEmpty(); ++e) {
            const int at = rng.bounded(static_cast<int>(input.size()));
            switch (rng.bounded(3)) {
            case 0:
                input[at] = static_cast<char>(rng.bounded(256));
                break;
            case 1:
                // sizeof counts the terminating NUL, which the - 1 keeps out of the draw.
                input.insert(at, alphabet[rng.bounded(static_cast<int>(sizeof alphabet - 1))]);
                break;
            default:
                input.remove(at, 1 + rng.bounded(6));
            }
        }
        exercise(input);
    }
    for (int round = 0; round < 300; ++round) {
        // The RTF opening stays in front so that the noise is mostly read as RTF and not as plain
        // text. No closing brace is added.
        QByteArray input("{\\rtf1");
        const int n = rng.bounded(400);
        for (int i = 0; i < n; ++i)
            input += rng.bounded(2) ? alphabet[rng.bounded(static_cast<int>(sizeof alphabet - 1))]
                                    : static_cast<char>(rng.bounded(256));
        exercise(input);
        // The document side takes whatever the reader gives.
        RichText rt;
        // The result is not checked, since noise may well be reported as incomplete; what must
        // hold is that length and text agree.
        rt.loadBytes(input);
        EXPECT_EQ(rt.length(), rt.text().size());
    }
}

} // namespace
} // namespace richtext
