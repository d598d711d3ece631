/*
 * Checks RichText, which presents a QTextDocument as text with CR LF line ends: positions,
 * selection, formatting, Return, files and long reads. Three ways of counting meet here:
 * characters count from 1, carets count from 0 and stand after that many characters, and document
 * positions count from 0 with one place per line end. Tests typically load text or RTF, act at a
 * caret or selection, then compare text, attributes or the whole RichContent. A line end carries
 * formatting of its own, the paragraph's mark, and many cases turn on whether that mark survives
 * an edit and a reread.
 */
#include "core/richtext/richtext.h"
#include "core/richtext/rtfreader.h"
#include "richtext_test_support.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>
#include <functional>
#include <vector>

namespace richtext
{
namespace
{

// --- positions ----------------------------------------------------------------------------------

struct PositionCase {
    // Character position, counted from 1; 0 and length + 1 lie outside the text and read as a null
    // character.
    int pos;
    QChar character;
    // A CR and its LF share one document position: characters 3 and 4 both map to 2.
    int documentPosition;
};

class PositionTest : public ::testing::TestWithParam<PositionCase>
{
};

// "AB" CR LF CR LF "CD": the document holds A B | | C D, one separator per line end.
TEST_P(PositionTest, MapsPositionsWithCrLfCountingTwo)
{
    RichText rt;
    rt.setText(QStringLiteral("AB\r\n\r\nCD"));
    const PositionCase &c = GetParam();
    EXPECT_EQ(rt.charAt(c.pos), c.character);
    EXPECT_EQ(rt.toDocumentPosition(c.pos), c.documentPosition);
}

// The outer cases pin the edges: 0 maps to document position 0, as the first character does, and
// 9, one past the eight characters, maps to 6, the end of the document.
INSTANTIATE_TEST_SUITE_P(Cases, PositionTest,
    ::testing::Values(PositionCase { 0, QChar(), 0 }, PositionCase { 1, 'A', 0 },
        PositionCase { 2, 'B', 1 }, PositionCase { 3, '\r', 2 }, PositionCase { 4, '\n', 2 },
        PositionCase { 5, '\r', 3 }, PositionCase { 6, '\n', 3 }, PositionCase { 7, 'C', 4 },
        PositionCase { 8, 'D', 5 }, PositionCase { 9, QChar(), 6 }));

TEST(PositionTest, DocumentPositionsMapBack)
{
    RichText rt;
    rt.setText(QStringLiteral("AB\r\n\r\nCD"));
    EXPECT_EQ(rt.text(), QStringLiteral("AB\r\n\r\nCD"));
    EXPECT_EQ(rt.length(), 8);
    // The way back gives the CR of a pair and not its LF: document position 2 becomes 3, and 3
    // becomes 5. The last entry, 6 to 9, is the end of the text, length + 1.
    const int expected[] = { 1, 2, 3, 5, 7, 8, 9 };
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(rt.fromDocumentPosition(d), expected[d]) << "document position " << d;
}

TEST(PositionTest, EveryLineEndBecomesCrLf)
{
    RichText rt;
    // Lone LF, lone CR, CR LF and the Unicode line separator count as one line end apiece; the CR
    // LF must not turn into two.
    rt.setText(QStringLiteral("a\nb\rc\r\nd\u2028e"));
    EXPECT_EQ(rt.text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"));
    rt.setText(QString());
    EXPECT_EQ(rt.length(), 0);
    // With no text even position 1 is outside.
    EXPECT_EQ(rt.charAt(1), QChar());
}

// --- selection ----------------------------------------------------------------------------------

struct SelectionCase {
    // A caret, not a character position: 1 selects from the second character on.
    int start;
    int length;
    // What is reported after clamping to the text and widening to whole CR LF pairs.
    int selStart;
    int selLength;
    QString selected;
};

class SelectionTest : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(SelectionTest, SetsAndReportsTheSelection)
{
    RichText rt;
    rt.setText(QStringLiteral("AB\r\n\r\nCD"));
    const SelectionCase &c = GetParam();
    rt.setSelection(c.start, c.length);
    EXPECT_EQ(rt.selStart(), c.selStart);
    EXPECT_EQ(rt.selLength(), c.selLength);
    EXPECT_EQ(rt.selectedText(), c.selected);
}

// The first CR LF lies between carets 2 and 4. Asking for 2, 1 ends at caret 3, inside the pair,
// so the end moves on to 4; asking for 3, 1 starts at 3, so the start moves back to 2. Input out
// of range is clamped: 0, 100 stops at 8, 50, 3 becomes a caret at 8, -5, 2 starts at 0 and keeps
// its length, and a negative length counts as 0.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionTest,
    ::testing::Values(SelectionCase { 0, 2, 0, 2, "AB" }, SelectionCase { 1, 3, 1, 3, "B\r\n" },
        // an end inside a CR LF takes the pair in; a start inside it moves before
        SelectionCase { 2, 1, 2, 2, "\r\n" }, SelectionCase { 3, 1, 2, 2, "\r\n" },
        SelectionCase { 3, 0, 2, 0, "" }, SelectionCase { 0, 100, 0, 8, "AB\r\n\r\nCD" },
        SelectionCase { 50, 3, 8, 0, "" }, SelectionCase { -5, 2, 0, 2, "AB" },
        SelectionCase { 6, -1, 6, 0, "" }));

TEST(SelectionTest, ReplacesTheSelection)
{
    RichText rt;
    rt.setText(QStringLiteral("AB\r\n\r\nCD"));
    rt.setSelection(1, 3);
    // B and its line end give way to x, CR LF, y, CR LF, z. That is seven characters, as the lone
    // LF counts two once stored, so the caret lands at 1 + 7 = 8.
    rt.replaceSelection(QStringLiteral("x\r\ny\nz"));
    EXPECT_EQ(rt.text(), QStringLiteral("Ax\r\ny\r\nz\r\nCD"));
    EXPECT_EQ(rt.selStart(), 8);
    EXPECT_EQ(rt.selLength(), 0);
    EXPECT_EQ(rt.charAt(10), QChar('\n'));
}

TEST(SelectionTest, UsesTheGivenSelectionSource)
{
    RichText rt;
    rt.setText(QStringLiteral("AB\r\nCD"));
    QTextCursor editor(rt.document());
    // From here on the selection lives in editor: the first function reads it, the second stores
    // it. Both capture by reference, so editor has to outlive their use.
    rt.setSelectionSource([&] { return editor; }, [&](const QTextCursor &c) { editor = c; });
    rt.setSelection(1, 4);
    EXPECT_EQ(editor.selectionStart(), 1);
    EXPECT_EQ(editor.selectionEnd(), 4);
    // Moves the cursor without telling rt, which must see it on the next read: document position 4
    // is after C, caret 5.
    editor.setPosition(4);
    EXPECT_EQ(rt.selStart(), 5);
    EXPECT_EQ(rt.selLength(), 0);
}

// --- attributes ---------------------------------------------------------------------------------

class AttributeTest : public CodePageTest
{
protected:
    // "A" red, its line end green, an empty line green, "B" blue.
    void SetUp() override
    {
        // The code page is set before the load. The RTF names no font, and the tests expect such
        // text in kMing.
        CodePageTest::SetUp();
        rt.loadBytes("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                     "\\red0\\green0\\blue255;}\\cf1 A\\cf2\\par\\par\\cf3 B}");
        // A fatal failure here skips the test body, whose fixed positions depend on this text.
        ASSERT_EQ(rt.text(), QStringLiteral("A\r\n\r\nB"));
    }
    RichText rt;
};

TEST_F(AttributeTest, CharactersAndLineEnds)
{
    const int colours[] = { kRed, kGreen, kGreen, kGreen, kGreen, kBlue };
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(rt.attributesAt(p).colour, colours[p - 1]) << "at " << p;
    // Positions outside the text report the nearest character: 0 gives A, 7 gives B.
    EXPECT_EQ(rt.attributesAt(0).colour, kRed);
    EXPECT_EQ(rt.attributesAt(7).colour, kBlue);
}

TEST_F(AttributeTest, Caret)
{
    // caret -> colour: the character before it, but the first character at the start of a line
    const int colours[] = { kRed, kRed, kGreen, kGreen, kGreen, kBlue, kBlue };
    // Caret 3 starts the empty line and reads that line's own end. Caret 5 starts the last line
    // and reads the blue B, though the character before it is a green LF.
    for (int caret = 0; caret <= 6; ++caret)
        EXPECT_EQ(rt.attributesBefore(caret).colour, colours[caret]) << "caret " << caret;
}

TEST_F(AttributeTest, CaretOnAnEmptyFirstLine)
{
    // \fs counts half points, so \fs40 is 20 pt. The first line has no text, and caret 0 takes the
    // formatting in force at its \par.
    rt.loadBytes("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1\\fs40\\par\\cf0\\fs24 B}");
    EXPECT_EQ(rt.text(), QStringLiteral("\r\nB"));
    EXPECT_EQ(rt.attributesBefore(0), attrs(kRed, kMing, 20));
    EXPECT_EQ(rt.attributesAt(3), attrs(0, kMing, 12));
}

struct SelectionAttributeCase {
    int start;
    int length;
    SelectionAttributes expected;
};

class SelectionAttributeTest : public CodePageTest,
                               public ::testing::WithParamInterface<SelectionAttributeCase>
{
};

// Expected attributes of a uniform selection in kMing; without() then clears those that differ
// within it.
SelectionAttributes partly(int colour, double size, bool bold)
{
    SelectionAttributes s = SelectionAttributes::of(attrs(colour, kMing, size, bold ? "b" : ""));
    return s;
}

// "A" red bold, "B" red, line end red, "CD" green 16 pt.
TEST_P(SelectionAttributeTest, AbsentWhereTheSelectionDiffers)
{
    RichText rt;
    rt.loadBytes("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                 "\\cf1\\b A\\b0 B\\par\\cf2\\fs32 CD}");
    const SelectionAttributeCase &c = GetParam();
    rt.setSelection(c.start, c.length);
    EXPECT_TRUE(rt.selectionAttributes() == c.expected);
}

// Clears attributes by letter: c colour, z size, b bold. Whatever value partly() was given for a
// cleared attribute no longer matters, such as the colour 0 in the cases below.
SelectionAttributes without(SelectionAttributes s, const char *which)
{
    const QByteArray w(which);
    if (w.contains('c'))
        s.colour.reset();
    if (w.contains('z'))
        s.size.reset();
    if (w.contains('b'))
        s.bold.reset();
    return s;
}

// The text is A, B, CR, LF, C, D. Selecting 1, 4 covers B to C: red against green and 12 against
// 16 pt clear colour and size, while bold is off throughout and stays. Selecting 2, 2 holds
// nothing but the line end, so there it does count and gives red.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionAttributeTest,
    ::testing::Values(SelectionAttributeCase { 0, 1, partly(kRed, 12, true) },
        SelectionAttributeCase { 0, 2, without(partly(kRed, 12, false), "b") },
        // a line end in a selection of text does not count
        SelectionAttributeCase { 1, 3, partly(kRed, 12, false) },
        SelectionAttributeCase { 1, 4, without(partly(0, 12, false), "cz") },
        SelectionAttributeCase { 2, 2, partly(kRed, 12, false) },
        SelectionAttributeCase { 0, 6, without(partly(0, 12, false), "czb") },
        // a caret reports the character before it
        SelectionAttributeCase { 1, 0, partly(kRed, 12, true) }));

TEST_F(AttributeTest, SetsAttributesOnTheSelection)
{
    // The end at 4 falls inside the second CR LF and moves to 5, so the selection covers
    // characters 1 to 5 and stops short of B.
    rt.setSelection(0, 4); // "A" CR LF CR
    // Attributes left unset are not touched: A stays red and its line end green.
    SelectionAttributes change;
    change.fontName = kKai;
    change.size = 20;
    change.underline = true;
    rt.setSelectionAttributes(change);
    EXPECT_EQ(rt.attributesAt(1), attrs(kRed, kKai, 20, "u"));
    EXPECT_EQ(rt.attributesAt(2), attrs(kGreen, kKai, 20, "u"));
    EXPECT_EQ(rt.attributesAt(6), attrs(kBlue, kMing, 12));
    // The colour is red and not absent, although the line ends in the selection are green: beside
    // selected text they are left out.
    const SelectionAttributes s = rt.selectionAttributes();
    EXPECT_EQ(s.fontName, kKai);
    EXPECT_EQ(s.colour, kRed);
}

TEST_F(AttributeTest, CaretAttributesApplyToTypedText)
{
    // With nothing selected the change is held for the caret. It shows in selectionAttributes()
    // and goes to the next text put in, while B in front of the caret stays blue.
    rt.setSelection(6, 0);
    SelectionAttributes change;
    change.bold = true;
    change.colour = kYellow;
    rt.setSelectionAttributes(change);
    EXPECT_EQ(rt.selectionAttributes().bold, true);
    EXPECT_EQ(rt.selectionAttributes().colour, kYellow);
    rt.replaceSelection(QStringLiteral("Z"));
    EXPECT_EQ(rt.attributesAt(7), attrs(kYellow, kMing, 12, "b"));
    EXPECT_EQ(rt.attributesAt(6).colour, kBlue);
}

// --- sharing a document -------------------------------------------------------------------------

TEST(SharedDocumentTest, SeesChangesMadeThroughTheDocument)
{
    QTextDocument doc;
    RichText rt(&doc);
    rt.setText(QStringLiteral("AB\r\nCD"));
    // Read once before the edits below, so that anything remembered from this read would show up
    // as a stale answer.
    EXPECT_EQ(rt.attributesAt(5).colour, 0);
    EXPECT_EQ(rt.charAt(5), QChar('C'));

    QTextCursor c(&doc);
    // C is character 5 but document position 3, as the line end before it counts one there.
    c.setPosition(3);
    c.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    c.mergeCharFormat(red);
    EXPECT_EQ(rt.attributesAt(5).colour, kRed);

    // The new line moves C by three characters, from 5 to 8, and its red has to move with it.
    c.setPosition(0);
    c.insertText(QStringLiteral("x\n"));
    EXPECT_EQ(rt.text(), QStringLiteral("x\r\nAB\r\nCD"));
    EXPECT_EQ(rt.charAt(8), QChar('C'));
    EXPECT_EQ(rt.attributesAt(8).colour, kRed);
}

// --- empty lines ------------------------------------------------------------------------------

// Typing into an empty line continues in the formatting in force at that line's \par, and a
// line end before it keeps its own.
class EmptyLineTest : public CodePageTest
{
protected:
    // Types "x" at a caret through the adapter and through a cursor of the document; returns
    // the formatting each gave.
    std::pair<CharAttributes, CharAttributes> typeAt(const QByteArray &rtf, int caret)
    {
        RichText rt;
        rt.loadBytes(rtf);
        rt.setSelection(caret, 0);
        rt.replaceSelection(QStringLiteral("x"));
        // The typed x is the character after the caret, hence caret + 1.
        const CharAttributes adapter = rt.attributesAt(caret + 1);
        // Loading again drops the first x, so both ways of typing start from the same document.
        rt.loadBytes(rtf);
        QTextCursor c(rt.document());
        // In the loaded text character caret + 1 is the empty line's own CR, or one past the end
        // on the last line. Both map to the document position of the empty line.
        c.setPosition(rt.toDocumentPosition(caret + 1));
        c.insertText(QStringLiteral("x"));
        return { adapter, rt.attributesAt(caret + 1) };
    }
};

TEST_F(EmptyLineTest, DemoTextTypesInTheColoursOfItsEmptyLines)
{
    QFile f(QStringLiteral(KX_DATA_DIR "/SEND.RTF"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray demo = f.readAll();
    RichText rt;
    rt.loadBytes(demo);
    const QString text = rt.text();
    ASSERT_EQ(text, QStringLiteral("歡迎光臨\r\nWELCOME\r\n\r\nLED顯示屏\r\n多謝惠顧\r\n"));
    const CharAttributes yellow = attrs(kYellow, kMing, 12);
    const CharAttributes red = attrs(kRed, kMing, 12);
    // the third line, after "WELCOME" in green Arial, and the last line
    const int third = text.indexOf(QStringLiteral("WELCOME")) + 9;
    // WELCOME starts at index 6; its seven letters and CR LF put the caret at 15. The last line
    // has no line end in text(), so its red can come from the paragraph's mark alone.
    EXPECT_EQ(typeAt(demo, third), std::make_pair(yellow, yellow));
    EXPECT_EQ(typeAt(demo, text.size()), std::make_pair(red, red));
    EXPECT_EQ(rt.attributesBefore(third), yellow);
    EXPECT_EQ(rt.attributesBefore(text.size()), red);
    // third - 1 is the CR that ends the WELCOME line, third + 1 the CR of the empty line itself.
    EXPECT_EQ(rt.attributesAt(third - 1), attrs(kGreen, QStringLiteral("Arial"), 12));
    EXPECT_EQ(rt.attributesAt(third + 1), yellow);
    // written back byte for byte
    EXPECT_EQ(rt.toRtf(), demo);
}

TEST_F(EmptyLineTest, EveryEmptyLineKeepsItsOwnFormatting)
{
    // Five \par give four line ends: the last one closes the final, empty paragraph instead of
    // opening another, and its green is kept as that paragraph's mark.
    const QByteArray rtf = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                           "\\red0\\green0\\blue255;}\\cf1 A\\par\\cf2\\par\\cf3\\fs40\\par"
                           "\\cf1\\fs24 B\\par\\cf2\\par}";
    RichText rt;
    rt.loadBytes(rtf);
    ASSERT_EQ(rt.text(), QStringLiteral("A\r\n\r\n\r\nB\r\n"));
    const CharAttributes red = attrs(kRed, kMing, 12);
    const CharAttributes green = attrs(kGreen, kMing, 12);
    const CharAttributes blue = attrs(kBlue, kMing, 20);
    struct Case {
        int caret;
        CharAttributes typed;
    };
    // Caret 3 follows A and its line end, 5 follows the next line end, and 10 is the end of the
    // text.
    const Case cases[] = { { 3, green }, { 5, blue }, { 10, green } };
    for (const Case &c : cases) {
        EXPECT_EQ(typeAt(rtf, c.caret), std::make_pair(c.typed, c.typed)) << "caret " << c.caret;
        EXPECT_EQ(rt.attributesBefore(c.caret), c.typed) << "caret " << c.caret;
    }
    // positions 2 to 10: the line ends, and "B"
    const CharAttributes at[] = { red, red, green, green, blue, blue, red, red, red };
    // CR and LF report the same mark, so the list goes in pairs around B at position 8. The green
    // of the final paragraph does not appear, as that paragraph has no characters.
    for (int p = 2; p <= 10; ++p)
        EXPECT_EQ(rt.attributesAt(p), at[p - 2]) << "at " << p;

    const RichContent content = rt.content();
    ASSERT_EQ(content.paragraphs.size(), 5u);
    EXPECT_EQ(content.paragraphs[0].mark, red);
    EXPECT_EQ(content.paragraphs[1].mark, green);
    EXPECT_EQ(content.paragraphs[2].mark, blue);
    EXPECT_EQ(content.paragraphs[4].mark, green);
    // Reading back and writing again has to give the same content and the same bytes, including
    // marks of lines that hold no text.
    RichText back;
    back.loadBytes(rt.toRtf());
    EXPECT_TRUE(back.content() == content);
    EXPECT_EQ(back.toRtf(), rt.toRtf());
}

TEST_F(EmptyLineTest, RecolouredLineEndBeforeAnEmptyLineReportsItsNewColour)
{
    RichText rt;
    rt.loadBytes("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                 "\\cf1 A\\par\\cf2\\par}");
    ASSERT_EQ(rt.attributesAt(2).colour, kRed);
    // Covers just the CR LF between A and the empty last line.
    rt.setSelection(1, 2);
    SelectionAttributes blue;
    blue.colour = kBlue;
    rt.setSelectionAttributes(blue);
    EXPECT_EQ(rt.attributesAt(2).colour, kBlue);
    // Caret 3 is on the empty line, which was loaded green, and follows the line end before it to
    // blue.
    EXPECT_EQ(rt.attributesBefore(3).colour, kBlue);
    EXPECT_EQ(rt.content().paragraphs[0].mark.colour, kBlue);
}

// Each line of text in the fixture is followed by an empty line in another formatting. Text
// typed into an empty line leaves the line end before it as it was, in the document and in the
// file written from it.
TEST_F(EmptyLineTest, TypingIntoAnEmptyLineKeepsTheLineEndBefore)
{
    const QByteArray rtf = fixture("empty_lines.rtf");
    RichText loaded;
    loaded.loadBytes(rtf);
    const QString text = loaded.text();
    ASSERT_EQ(text, QStringLiteral("歡迎\r\nWELCOME\r\n\r\nLED\r\n"));
    // The fixture has to survive a plain load and write first; otherwise a difference found below
    // could not be put down to the typing.
    ASSERT_EQ(loaded.toRtf(), rtf);
    // The expected results are made from this copy. Paragraphs 2 and 4 are the empty lines, 1 and
    // 3 the text lines before them, and each pair has two different marks, so a mix-up shows.
    const RichContent before = loaded.content();
    ASSERT_EQ(before.paragraphs.size(), 5u);
    ASSERT_EQ(before.paragraphs[1].mark, attrs(kGreen, QStringLiteral("Arial"), 16));
    ASSERT_EQ(before.paragraphs[2].mark, attrs(kYellow, kMing, 12));
    ASSERT_EQ(before.paragraphs[3].mark, attrs(kYellow, kMing, 12, "b"));
    ASSERT_EQ(before.paragraphs[4].mark, attrs(kRed, kMing, 12));

    // Sets the caret itself, so that after an empty line has been split x still goes into the
    // upper of the two, at the old caret.
    const auto typeX = [](RichText &rt, int caret) {
        rt.setSelection(caret, 0);
        rt.replaceSelection(QStringLiteral("x"));
    };
    const struct {
        const char *what;
        std::function<void(RichText &, int caret)> edit;
        bool newLine; // the empty line was split first: an empty line like it follows
    } edits[] = {
        { "x", typeX, false },
        { "x through a document cursor",
            [](RichText &rt, int caret) {
                QTextCursor c(rt.document());
                c.setPosition(rt.toDocumentPosition(caret + 1));
                c.insertText(QStringLiteral("x"));
            },
            false },
        { "a new line, then x",
            [&typeX](RichText &rt, int caret) {
                rt.setSelection(caret, 0);
                rt.replaceSelection(QStringLiteral("\r\n"));
                typeX(rt, caret);
            },
            true },
        { "Return, then x",
            [&typeX](RichText &rt, int caret) {
                rt.setSelection(caret, 0);
                rt.insertLineEnd();
                typeX(rt, caret);
            },
            true },
    };
    // A caret on an empty line and the index of its paragraph: WELCOME starts at index 4, which
    // gives 4 + 9 = 13 for paragraph 2, and the text ends at 20 for paragraph 4.
    const struct {
        int caret;
        size_t paragraph;
    } lines[]
        = { { int(text.indexOf(QStringLiteral("WELCOME"))) + 9, 2 }, { int(text.size()), 4 } };
    for (const auto &line : lines) {
        for (const auto &e : edits) {
            // A fresh load for each pair of line and edit keeps one edit from showing in the next.
            RichText rt;
            rt.loadBytes(rtf);
            e.edit(rt, line.caret);
            RichContent want = before;
            RichParagraph &typed = want.paragraphs[line.paragraph];
            if (e.newLine)
                want.paragraphs.insert(want.paragraphs.begin() + long(line.paragraph) + 1, typed);
            // Fetched again, because the insert above may move the vector's storage and leave
            // typed dangling.
            RichParagraph &x = want.paragraphs[line.paragraph];
            x.runs = { RichRun { QStringLiteral("x"), x.mark } };
            const QByteArray written = rt.toRtf();
            EXPECT_TRUE(rt.content() == want) << e.what << " at " << line.caret << "\n"
                                              << written.constData();
            EXPECT_TRUE(readRtf(written, QStringLiteral("CP950")).content == want)
                << e.what << " at " << line.caret << "\n"
                << written.constData();
            // No control word stands between WELCOME and its \par, so in the file too the line end
            // has not taken on the formatting of the empty line.
            EXPECT_TRUE(written.contains("WELCOME\\par\r\n")) << e.what << " at " << line.caret;
        }
    }
}

// --- Return ------------------------------------------------------------------------------------

struct LineEndCase {
    const char *name;
    int caret;
    // Characters selected from the caret on; 0 for a plain caret.
    int selected;
    bool boldCaret; // bold set on the caret before Return
    // After Return and "x": each line's text (one formatting throughout) and line end.
    struct Line {
        QString text;
        int colour;
        int lineEnd;
        // The line end's style comes before the text's, so a row with a single "b", such as the
        // one for D, means plain text with a bold line end.
        const char *lineEndStyle = "";
        const char *style = "";
    };
    std::vector<Line> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes, so
// it has to stay in the namespace of LineEndCase.
void PrintTo(const LineEndCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineEndTest : public CodePageTest, public ::testing::WithParamInterface<LineEndCase>
{
};

// Red "A" with a green line end, blue "BC" with a blue one, an empty green line, yellow "D".
// The new line starts in the formatting at the caret, text typed there takes it, and every
// other line keeps its own line end, in the document and in the file written from it.
TEST_P(LineEndTest, ReturnStartsTheNewLineInTheFormattingAtTheCaret)
{
    const LineEndCase &c = GetParam();
    RichText rt;
    rt.loadBytes("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                 "\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
                 "\\cf1 A\\cf2\\par\\cf3 BC\\par\\cf2\\par\\cf4 D}");
    ASSERT_EQ(rt.text(), QStringLiteral("A\r\nBC\r\n\r\nD"));
    rt.setSelection(c.caret, c.selected);
    // Bold set without a selection waits at the caret. Return has to give it to the line end and
    // still leave it in force for x.
    if (c.boldCaret) {
        SelectionAttributes bold;
        bold.bold = true;
        rt.setSelectionAttributes(bold);
    }
    rt.insertLineEnd();
    // The new CR LF counts two. A selection is removed first, so the sum starts from its
    // beginning.
    EXPECT_EQ(rt.selStart(), c.caret + 2);
    EXPECT_EQ(rt.selLength(), 0);
    rt.replaceSelection(QStringLiteral("x"));

    RichContent want;
    // A new RichContent already holds a paragraph, which would stand as an extra first line.
    want.paragraphs.clear();
    for (const LineEndCase::Line &l : c.lines) {
        RichParagraph p { {}, attrs(l.lineEnd, kMing, 12, l.lineEndStyle) };
        // An empty line has no run at all, not a run without text; its text colour, kNone in the
        // table, is not used.
        if (!l.text.isEmpty())
            p.runs.push_back(RichRun { l.text, attrs(l.colour, kMing, 12, l.style) });
        want.paragraphs.push_back(p);
    }
    const QByteArray written = rt.toRtf();
    EXPECT_TRUE(rt.content() == want) << written.constData();
    EXPECT_TRUE(readRtf(written, QStringLiteral("CP950")).content == want) << written.constData();
}

constexpr int kNone = 0;
// The carets are 3 before B, 5 after C, 7 on the empty line, 9 before D and 10 at the end. Return
// at 4 splits BC: B gets a blue line end and xC follows, with the green line and D as before.
// OverASelection removes characters 5 to 9, from C to the LF before D, and B ends up with D's
// yellow on its line end.
const LineEndCase kLineEndCases[] = {
    { "AtTheEndOfTheText", 10, 0, false,
        { { "A", kRed, kGreen }, { "BC", kBlue, kBlue }, { "", kNone, kGreen },
            { "D", kYellow, kYellow }, { "x", kYellow, kYellow } } },
    { "WithBoldSetOnTheCaret", 10, 0, true,
        { { "A", kRed, kGreen }, { "BC", kBlue, kBlue }, { "", kNone, kGreen },
            { "D", kYellow, kYellow, "b" }, { "x", kYellow, kYellow, "b", "b" } } },
    { "OnAnEmptyLine", 7, 0, false,
        { { "A", kRed, kGreen }, { "BC", kBlue, kBlue }, { "", kNone, kGreen },
            { "x", kGreen, kGreen }, { "D", kYellow, kYellow } } },
    { "AtTheEndOfALine", 5, 0, false,
        { { "A", kRed, kGreen }, { "BC", kBlue, kBlue }, { "x", kBlue, kBlue },
            { "", kNone, kGreen }, { "D", kYellow, kYellow } } },
    { "InsideALine", 4, 0, false,
        { { "A", kRed, kGreen }, { "B", kBlue, kBlue }, { "xC", kBlue, kBlue },
            { "", kNone, kGreen }, { "D", kYellow, kYellow } } },
    // The line left empty takes the formatting of the text it held; the line end above stays.
    { "AtTheStartOfALine", 3, 0, false,
        { { "A", kRed, kGreen }, { "", kNone, kBlue }, { "xBC", kBlue, kBlue },
            { "", kNone, kGreen }, { "D", kYellow, kYellow } } },
    { "AtTheStartOfTheText", 0, 0, false,
        { { "", kNone, kRed }, { "xA", kRed, kGreen }, { "BC", kBlue, kBlue },
            { "", kNone, kGreen }, { "D", kYellow, kYellow } } },
    { "AtTheStartOfALineAfterAnEmptyOne", 9, 0, false,
        { { "A", kRed, kGreen }, { "BC", kBlue, kBlue }, { "", kNone, kGreen },
            { "", kNone, kYellow }, { "xD", kYellow, kYellow } } },
    // The selection goes, and the line end takes the formatting that typing over it would.
    { "OverASelection", 4, 5, false,
        { { "A", kRed, kGreen }, { "B", kBlue, kYellow }, { "xD", kYellow, kYellow } } },
};

// With an empty prefix a case is listed under its own name. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, LineEndTest, ::testing::ValuesIn(kLineEndCases),
    [](const auto &info) { return std::string(info.param.name); });

// --- files --------------------------------------------------------------------------------------

class FileTest : public CodePageTest
{
protected:
    // Deleted with its contents when the fixture goes, so the files written here do not reach
    // another test.
    QTemporaryDir dir;
};

TEST_F(FileTest, SaveThenLoad)
{
    ASSERT_TRUE(dir.isValid());
    RichText rt;
    ASSERT_TRUE(rt.loadFile(fixturePath("big5_pages.rtf")).ok);
    const QString path = dir.filePath(QStringLiteral("SEND.RTF"));
    const SaveResult saved = rt.saveRtf(path);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    RichText back;
    const LoadResult loaded = back.loadFile(path);
    ASSERT_TRUE(loaded.ok);
    // ok says that the file could be read, complete that it was whole; a truncated file sets the
    // first alone.
    EXPECT_TRUE(loaded.complete);
    EXPECT_EQ(back.text(), rt.text());
    EXPECT_TRUE(back.content() == rt.content());
}

TEST_F(FileTest, FailuresLeaveTheDocumentAlone)
{
    RichText rt;
    rt.setText(QStringLiteral("keep"));
    const LoadResult loaded = rt.loadFile(dir.filePath(QStringLiteral("NONE.RTF")));
    EXPECT_FALSE(loaded.ok);
    EXPECT_FALSE(loaded.error.isEmpty());
    // A failed load must not have cleared the text beforehand.
    EXPECT_EQ(rt.text(), QStringLiteral("keep"));
    // The folder does not exist, so no file can be created in it.
    const SaveResult saved = rt.saveRtf(dir.filePath(QStringLiteral("no/such/folder/A.RTF")));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.error.isEmpty());
}

TEST_F(FileTest, ReadOnlyTextIsNotReplaced)
{
    const QString path = dir.filePath(QStringLiteral("SEND.RTF"));
    {
        // The inner block ends the life of this QFile, which flushes and closes it before the
        // permissions change and the path is used again.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The folder stays writable, so the refusal has to come from the missing write permission on
    // the file itself.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    RichText rt;
    rt.setText(QStringLiteral("new"));
    const SaveResult saved = rt.saveRtf(path);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(path)) << saved.error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST_F(FileTest, TruncatedFileLoadsAsFarAsItGoes)
{
    const QByteArray whole = fixture("big5_pages.rtf");
    const QString path = dir.filePath(QStringLiteral("CUT.RTF"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The cut falls inside the document group, so its closing brace is gone; the text up to the
    // cut is still kept.
    f.write(whole.left(whole.indexOf("\\b0\\par")));
    // Flushes the bytes to disk, since loadFile opens the path on its own.
    f.close();
    RichText rt;
    const LoadResult loaded = rt.loadFile(path);
    EXPECT_TRUE(loaded.ok);
    EXPECT_FALSE(loaded.complete);
    EXPECT_EQ(rt.text(), QStringLiteral("中文ABC"));
}

// --- reading the whole text character by character ----------------------------------------------

// Reading every position of a long text in order, with the look-ahead of the page walks (four
// characters for a page break), gives each character and its formatting; the reads step through
// the document instead of searching it from the start.
TEST(SequentialReadTest, EveryPositionOfALongText)
{
    // The fixed seed makes a failing text repeatable.
    QRandomGenerator rng(5);
    const int colours[] = { 0, kRed, kGreen, kYellow };
    RichContent content;
    QString expectedText;
    std::vector<CharAttributes> expected;
    // The first paragraph exists from the start; clearing its runs leaves nothing in it that
    // expected lacks.
    content.paragraphs.front().runs.clear();
    while (expectedText.size() < 100000) {
        // mostly short lines, now and then one very long line
        const int lineLength = rng.bounded(10) == 0 ? rng.bounded(20000) : rng.bounded(80);
        int done = 0;
        // The last run is not cut to fit, so a line may exceed lineLength by up to six characters.
        // A length of 0 skips the loop and gives an empty line.
        while (done < lineLength) {
            const int run = 1 + rng.bounded(7);
            const CharAttributes a = attrs(colours[rng.bounded(4)], rng.bounded(2) ? kMing : kKai,
                10 + rng.bounded(3), rng.bounded(2) ? "b" : "");
            const QString piece(run, QChar(u'一' + rng.bounded(64)));
            content.append(piece, a);
            expectedText += piece;
            expected.insert(expected.end(), static_cast<size_t>(run), a);
            done += run;
        }
        const CharAttributes mark = attrs(colours[rng.bounded(4)], kMing, 12);
        content.breakParagraph(mark);
        expectedText += QLatin1String("\r\n");
        // Added twice, because CR and LF both report the mark of the paragraph they end.
        expected.push_back(mark);
        expected.push_back(mark);
    }
    RichText rt;
    rt.setContent(content);
    // Guards the indexing below: the loops run to rt.length() and use it on expectedText and
    // expected.
    ASSERT_EQ(rt.length(), expectedText.size());
    // Mismatches are counted, so that one fault gives a single failure and not one at every
    // position.
    int wrongChars = 0;
    int wrongAttributes = 0;
    for (int q = 1; q <= rt.length(); ++q) {
        // At q = 10 this reads characters 10 to 13, then the attribute reads return to 10, so
        // small steps back are mixed with the steps forward.
        for (int k = q; k < q + 4 && k <= rt.length(); ++k)
            wrongChars += rt.charAt(k) != expectedText.at(k - 1);
        wrongAttributes += rt.attributesAt(q) != expected[static_cast<size_t>(q - 1)];
        // attributesBefore(q) is the caret after character q. After an LF that caret starts the
        // next line and takes that line's formatting, so those positions are left out.
        wrongAttributes += rt.attributesBefore(q) != expected[static_cast<size_t>(q - 1)]
            && expectedText.at(q - 1) != QLatin1Char('\n');
    }
    EXPECT_EQ(wrongChars, 0);
    EXPECT_EQ(wrongAttributes, 0);

    // backwards, and jumping about
    int wrongBackwards = 0;
    for (int q = rt.length(); q >= 1; --q)
        wrongBackwards += rt.attributesAt(q) != expected[static_cast<size_t>(q - 1)]
            || rt.charAt(q) != expectedText.at(q - 1);
    EXPECT_EQ(wrongBackwards, 0);
    int wrongJumps = 0;
    for (int i = 0; i < 300; ++i) {
        // Gives 1 to length, both ends included.
        const int q = 1 + rng.bounded(rt.length());
        wrongJumps += rt.attributesAt(q) != expected[static_cast<size_t>(q - 1)]
            || rt.charAt(q) != expectedText.at(q - 1);
    }
    EXPECT_EQ(wrongJumps, 0);
}

} // namespace
} // namespace richtext
