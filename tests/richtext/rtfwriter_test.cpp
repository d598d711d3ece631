/*
 * Pins the RTF that writeRtf produces, byte for byte in one case and by charset in a table, and
 * checks that reading it back restores the content. The last part builds random documents through
 * RichText's editing calls and takes them through write, read and write again under two system
 * code pages. That suite changes the system code page itself and puts CP950 back after a test,
 * while the charset cases pass theirs as an argument.
 */
#include "core/richtext/richtext.h"
#include "core/richtext/rtfreader.h"
#include "core/richtext/rtfwriter.h"
#include "richtext_test_support.h"

#include <QRandomGenerator>

namespace richtext
{
namespace
{

class WriterTest : public CodePageTest
{
};

TEST_F(WriterTest, WritesTheControlsForm)
{
    RichContent c;
    const CharAttributes arialBold = attrs(0, QStringLiteral("Arial"), 10, "b");
    const CharAttributes mingUnderlined = attrs(0, kMing, 12, "u");
    c.paragraphs = {
        { { { QStringLiteral("中A"), attrs(kRed, kMing, 12) }, { QStringLiteral("B"), arialBold } },
            arialBold },
        { {}, arialBold },
        { { { QStringLiteral("{x}\\\t許7"), mingUnderlined } }, mingUnderlined },
    };
    // Only changes are written: the second paragraph is a bare \par because its mark equals the
    // formatting in force, and the third drops bold with \b0 but does not repeat \cf0. \fs counts
    // half points, so 12 pt is 24. The colour table opens with an empty entry, which makes red
    // \cf1. The second byte of 許 is 5c, an ASCII backslash, which would start a control word if it
    // were not written as hex.
    const QByteArray expected = "{\\rtf1\\ansi\\ansicpg950\\deff0\\deflang1033\\deflangfe1028"
                                "{\\fonttbl{\\f0\\fnil\\fcharset136 \\'b7\\'73\\'b2\\'d3\\'a9\\'fa"
                                "\\'c5\\'e9;}{\\f1\\fnil\\fcharset0 Arial;}}\r\n"
                                "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                                "\\viewkind4\\uc1\\pard\\lang1028\\f0\\fs24\\cf1 \\'a4\\'a4A"
                                "\\f1\\fs20\\cf0\\b B\\par\r\n"
                                "\\par\r\n"
                                "\\f0\\fs24\\b0\\ul\\{x\\}\\\\\\tab \\'b3\\'5c7\\par\r\n"
                                "}\r\n";
    EXPECT_EQ(writeRtf(c, QStringLiteral("CP950")), expected);
    EXPECT_EQ(readRtf(expected, QStringLiteral("CP950")).content, c);
}

TEST_F(WriterTest, EmptyDocument)
{
    RichText rt;
    const QByteArray rtf = rt.toRtf();
    // An empty text still has one paragraph and so one \par; reading it back must not turn that
    // into a line end.
    EXPECT_TRUE(rtf.endsWith("\\f0\\fs24\\par\r\n}\r\n")) << rtf.constData();
    RichText back;
    back.loadBytes(rtf);
    EXPECT_EQ(back.text(), QString());
    EXPECT_EQ(back.attributesBefore(0), attrs(0, kMing, 12));
}

struct CharsetCase {
    const char *systemCodePage;
    QString font;
    QString text;
    const char *charset;
};

class CharsetTest : public ::testing::TestWithParam<CharsetCase>
{
};

// Each font gets the charset of a code page that holds its name and its text.
TEST_P(CharsetTest, ChoosesTheFontsCharset)
{
    const CharsetCase &c = GetParam();
    RichContent content;
    content.append(c.text, attrs(0, c.font, 12));
    const QByteArray rtf = writeRtf(content, QLatin1String(c.systemCodePage));
    // The closing space ends the number, so a charset that merely starts with these digits does
    // not match.
    const QByteArray entry = "{\\f1\\fnil\\fcharset" + QByteArray(c.charset) + ' ';
    EXPECT_TRUE(rtf.contains(entry)) << rtf.constData();
    EXPECT_EQ(readRtf(rtf, QLatin1String(c.systemCodePage)).content.text(), c.text);
}

// Arial with 中文 gives 136 under CP950 and 134 under GBK, as both code pages hold the text and the
// system's own is taken. The font's name can overrule that: kKai gives 136 under GBK, and kSong
// gives 134 under CP950.
INSTANTIATE_TEST_SUITE_P(Cases, CharsetTest,
    ::testing::Values(CharsetCase { "CP950", QStringLiteral("Arial"), QStringLiteral("Abc"), "0" },
        CharsetCase { "CP950", QStringLiteral("Arial"), QStringLiteral("Café"), "0" },
        CharsetCase { "CP950", QStringLiteral("Arial"), QStringLiteral("中文"), "136" },
        CharsetCase { "GBK", QStringLiteral("Arial"), QStringLiteral("中文"), "134" },
        CharsetCase { "CP950", kKai, QStringLiteral("abc"), "136" },
        CharsetCase { "CP950", kHei, QStringLiteral("简体"), "134" },
        CharsetCase { "GBK", kKai, QStringLiteral("繁體"), "136" },
        CharsetCase { "GBK", kSong, QStringLiteral("abc"), "134" },
        CharsetCase { "CP950", kSong, QStringLiteral("中文"), "134" },
        // a Big5 face with text Big5 lacks
        CharsetCase { "CP950", kKai, QStringLiteral("简体"), "134" },
        // Korean fits neither: the name's code page, the text as \u
        CharsetCase { "CP950", kKai, QStringLiteral("한글"), "136" }));

// --- round trip ---------------------------------------------------------------------------------

QString pick(QRandomGenerator &rng, const QStringList &from)
{
    return from.at(rng.bounded(static_cast<int>(from.size())));
}

// A document built through the editing calls, with text and formatting drawn at random.
void buildRandom(RichText &rt, QRandomGenerator &rng)
{
    // Includes pieces that are awkward in RTF: its special characters, digits that could run into
    // a control word's number, 許 and 功 with a backslash as second Big5 byte, and 😀, which takes
    // two UTF-16 units.
    static const QStringList pieces = {
        "A",
        "z",
        " ",
        "\\",
        "{",
        "}",
        ";",
        "\t",
        "0",
        "9",
        "?",
        "中",
        "許",
        "功",
        "简",
        "한",
        "😀",
        "é",
        "€",
        "\r\n",
        "\r\n\r\n",
        "文字",
        "Page 1",
    };
    QString text;
    const int n = rng.bounded(60);
    for (int i = 0; i < n; ++i)
        text += pick(rng, pieces);
    // About one text in three gets a further line end, and so a last line without text.
    if (rng.bounded(3) == 0)
        text += "\r\n";
    rt.setText(text);
    static const QStringList fonts = { kMing, kKai, kSong, kHei, "Arial", "Times New Roman" };
    // The draws below use 6 and 5 as plain numbers, which have to follow the lengths of this list
    // and the next.
    static const int colours[] = { 0, kRed, kGreen, kYellow, 0x123456, 1 };
    static const double sizes[] = { 8, 10.5, 12, 16, 72 };
    const int edits = rng.bounded(12);
    for (int e = 0; e < edits; ++e) {
        const int len = rt.length();
        // bounded() needs a positive limit, hence the test for an empty text.
        const int start = len > 0 ? rng.bounded(len) : 0;
        // With ten characters and start 4 the length is 0 to 6; at 0 the change goes to a caret.
        rt.setSelection(start, rng.bounded(len - start + 1));
        SelectionAttributes s;
        switch (rng.bounded(7)) {
        case 0:
            s.colour = colours[rng.bounded(6)];
            break;
        case 1:
            s.fontName = pick(rng, fonts);
            break;
        case 2:
            s.size = sizes[rng.bounded(5)];
            break;
        case 3:
            s.bold = rng.bounded(2) == 1;
            break;
        case 4:
            s.italic = rng.bounded(2) == 1;
            break;
        case 5:
            s.underline = rng.bounded(2) == 1;
            break;
        default:
            s.strikeThrough = rng.bounded(2) == 1;
        }
        rt.setSelectionAttributes(s);
    }
}

class RoundTripTest : public ::testing::TestWithParam<const char *>
{
protected:
    void TearDown() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
};

TEST_P(RoundTripTest, WriteThenReadGivesTheSameTextAndAttributes)
{
    cp::setSystemCodePage(QLatin1String(GetParam()));
    // One generator runs through the 200 rounds, so they differ, and its fixed seed repeats them
    // on the next run.
    QRandomGenerator rng(77);
    for (int round = 0; round < 200; ++round) {
        RichText built;
        buildRandom(built, rng);
        const QByteArray rtf = built.toRtf();
        RichText copy;
        ASSERT_TRUE(copy.loadBytes(rtf));
        ASSERT_EQ(copy.text(), built.text()) << rtf.constData();
        // Also covers the mark of the last paragraph, which has no characters and so escapes the
        // loop over positions.
        ASSERT_TRUE(copy.content() == built.content()) << rtf.constData();
        for (int p = 1; p <= built.length(); ++p)
            ASSERT_EQ(copy.attributesAt(p), built.attributesAt(p)) << "at " << p;
        ASSERT_EQ(copy.toRtf(), rtf);
    }
}

INSTANTIATE_TEST_SUITE_P(SystemCodePages, RoundTripTest, ::testing::Values("CP950", "GBK"));

} // namespace
} // namespace richtext
