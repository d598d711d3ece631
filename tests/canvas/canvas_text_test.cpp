#include "core/canvas/canvas.h"
#include "core/canvas/font_faces.h"
#include "tests/canvas/canvas_test_support.h"
#include "tests/support/print_qstring.h"

#include <QFontInfo>
#include <QRect>
#include <QTransform>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x606060;

struct TextCase {
    const char *face; // UTF-8
    const char *text; // UTF-8
    double points;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.face << " / " << c.text << " / " << c.points;
}

class PrintedText : public ::testing::TestWithParam<TextCase>
{
protected:
    void SetUp() override
    {
        const QString family = installedFace(QString::fromUtf8(GetParam().face));
        if (!familyInstalled(family))
            GTEST_SKIP() << "font " << family.toStdString() << " is not installed";
    }
};

// The cell sits at (10, 5); every dot drawn is pure red, inside the cell, and the background
// elsewhere stays untouched grey.
TEST_P(PrintedText, LitDotsArePureAndInsideTheCell)
{
    Canvas c(120, 60);
    ASSERT_TRUE(c.setBackColour(kGrey));
    ASSERT_TRUE(c.setForeColour(kRed));
    ASSERT_TRUE(c.setFontName(QString::fromUtf8(GetParam().face)));
    ASSERT_TRUE(c.setFontSize(GetParam().points));
    const QString text = QString::fromUtf8(GetParam().text);
    // Measured before printing, with the font already set, because the cell depends on both face
    // and size.
    const int w = c.textWidth(text);
    const int h = c.textHeight(text);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);

    c.setCurrentX(10);
    c.setCurrentY(5);
    c.print(text);

    // QRect covers columns 10 to 10 + w - 1, so a dot at 10 + w already belongs to the next
    // character's cell.
    const QRect cell(10, 5, w, h);
    int lit = 0;
    forEachDot(c, [&](int x, int y, int v) {
        if (v == kRed) {
            ++lit;
            EXPECT_TRUE(cell.contains(x, y)) << "dot (" << x << ", " << y << ") outside the cell";
        } else {
            // A smoothed edge would mix red with the grey behind it and give a third value.
            EXPECT_EQ(v, kGrey) << "dot (" << x << ", " << y << ") has a mixed colour";
        }
    });
    // A low bar that only rules out an empty or nearly empty cell.
    EXPECT_GT(lit, 4);
    // Only x moves, by exactly the measured width; the row stays for the next piece of text.
    EXPECT_EQ(c.currentX(), 10 + w);
    EXPECT_EQ(c.currentY(), 5);
}

const TextCase kTextCases[] = {
    { "Times New Roman", "H", 12 },
    { "Times New Roman", "Hx", 24 },
    { "Arial", "E", 12 },
    { "Courier New", "M", 9 },
    { "新細明體", "中", 12 },
    { "細明體", "國", 10.5 },
    { "宋体", "国", 12 },
    { "標楷體", "永", 16 },
    { "楷体", "永", 12 },
    { "黑体", "中文", 12 },
    { "微軟正黑體", "字", 24 },
    // Stand-ins fitted into a one-em cell: deep Latin descenders and the underline must stay in.
    { "黑体", "gjy中", 24 },
    { "新細明體", "Ag國", 24 },
    { "標楷體", "gy永", 12 },
};
INSTANTIATE_TEST_SUITE_P(Faces, PrintedText, ::testing::ValuesIn(kTextCases));

// A row of the cell that the underline fills across the text's width.
int longestRun(const Canvas &c, int colour)
{
    int best = 0;
    for (int y = 0; y < c.height(); ++y) {
        int run = 0;
        for (int x = 0; x < c.width(); ++x) {
            // Any dot of another colour ends the run, and each row starts again at 0. As best is
            // updated on every dot, a run that reaches the right edge counts too.
            run = c.point(x, y) == colour ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// height is the expected cell height in dots, for the face at that size.
struct CellCase {
    const char *face; // UTF-8
    double points;
    int height;
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.face << " / " << c.points;
}

// Skips on the same condition as PrintedText, so a missing font doesn't count as a wrong height.
class CellHeight : public ::testing::TestWithParam<CellCase>
{
protected:
    void SetUp() override
    {
        const QString family = installedFace(QString::fromUtf8(GetParam().face));
        if (!familyInstalled(family))
            GTEST_SKIP() << "font " << family.toStdString() << " is not installed";
    }
};

// The Windows Chinese faces have a cell of one em, so 16- and 32-dot signs hold exactly one line
// of 12- and 24-point text; other faces keep their stand-in's own cell.
TEST_P(CellHeight, IsTheSameForDrawingMeasuringAndTheDefaultMeasure)
{
    // Nothing is drawn here, so the size of the canvas has no bearing on the result.
    Canvas c(10, 10);
    ASSERT_TRUE(c.setFontName(QString::fromUtf8(GetParam().face)));
    ASSERT_TRUE(c.setFontSize(GetParam().points));
    // The height must agree whichever way it is asked for: without a text, with mixed Chinese and
    // Latin text, through the default measure, and from the cell metrics.
    EXPECT_EQ(c.textHeight(), GetParam().height);
    EXPECT_EQ(c.textHeight(QString::fromUtf8("國g")), GetParam().height);
    EXPECT_EQ(FontTextMeasure().height(c.font()), GetParam().height);
    EXPECT_EQ(cellMetrics(c.font()).height, GetParam().height);
    CanvasFont styled = c.font();
    // Bold, slant and underline must not make the cell taller, or lines of a sign in mixed styles
    // would not line up.
    styled.bold = styled.italic = styled.underline = true;
    EXPECT_EQ(FontTextMeasure().height(styled), GetParam().height);
}

// One em is the size times 96 / 72, rounded: 9 gives 12, 12 gives 16, 16 gives 21.33 and so 21,
// and 24 gives 32. English names and the "@" forms get the same cell as the Chinese names. The
// last two rows are faces with a cell taller than their em of 16 dots.
const CellCase kCellCases[] = {
    { "新細明體", 9, 12 },
    { "新細明體", 12, 16 },
    { "新細明體", 16, 21 },
    { "新細明體", 24, 32 },
    { "標楷體", 9, 12 },
    { "標楷體", 12, 16 },
    { "標楷體", 16, 21 },
    { "標楷體", 24, 32 },
    { "黑体", 9, 12 },
    { "黑体", 12, 16 },
    { "黑体", 16, 21 },
    { "黑体", 24, 32 },
    { "細明體", 12, 16 },
    { "宋体", 24, 32 },
    { "新宋体", 12, 16 },
    { "楷体", 16, 21 },
    { "PMingLiU", 24, 32 },
    { "MingLiU", 12, 16 },
    { "SimSun", 12, 16 },
    { "NSimSun", 16, 21 },
    { "DFKai-SB", 24, 32 },
    { "KaiTi", 12, 16 },
    { "SimHei", 12, 16 },
    { "@新細明體", 24, 32 },
    { "@黑体", 12, 16 },
    { "Arial", 12, 17 },
    { "微軟正黑體", 12, 20 },
};
INSTANTIATE_TEST_SUITE_P(Faces, CellHeight, ::testing::ValuesIn(kCellCases));

struct InkCase {
    const char *face; // UTF-8
    double points;
    const char *text; // UTF-8
};

void PrintTo(const InkCase &c, std::ostream *os)
{
    *os << c.face << " / " << c.points << " / " << c.text;
}

// As with the other fixtures, the case is skipped when the family behind the face is not
// installed.
class IdeographInk : public ::testing::TestWithParam<InkCase>
{
protected:
    void SetUp() override
    {
        const QString family = installedFace(QString::fromUtf8(GetParam().face));
        if (!familyInstalled(family))
            GTEST_SKIP() << "font " << family.toStdString() << " is not installed";
    }
};

// An ideograph fills its one-em cell from near the top row to near the bottom row and lights
// nothing below it, where the next line of the sign begins.
TEST_P(IdeographInk, FillsTheCellAndStaysInIt)
{
    const int cell = pointsToDots(GetParam().points);
    // The 16 extra rows leave room below the cell. Without them, ink that ran too low would be cut
    // off by the canvas and go unnoticed.
    Canvas c(64, cell + 16);
    c.setForeColour(kRed);
    ASSERT_TRUE(c.setFontName(QString::fromUtf8(GetParam().face)));
    ASSERT_TRUE(c.setFontSize(GetParam().points));
    // Fatal on purpose: the limits below mean nothing if the cell is not one em high.
    ASSERT_EQ(c.textHeight(), cell);
    c.print(QString::fromUtf8(GetParam().text));
    // Start values outside the canvas, so that the first red dot replaces both. If nothing is
    // drawn, bottom stays at -1 and the assertion below stops the test.
    int top = c.height(), bottom = -1;
    forEachDot(c, [&](int, int y, int v) {
        if (v == kRed) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    });
    ASSERT_GE(bottom, 0) << "nothing drawn";
    // Up to three rows may stay empty at either end. In a 32-dot cell the lowest ink must fall in
    // rows 28 to 31, and in a 16-dot cell in rows 12 to 15.
    EXPECT_LE(top, 3);
    EXPECT_GE(bottom, cell - 4);
    EXPECT_LT(bottom, cell);
}

const InkCase kInkCases[] = {
    { "新細明體", 24, "國" },
    { "標楷體", 24, "國" },
    { "黑体", 24, "國" },
    { "新細明體", 12, "國" },
    { "標楷體", 12, "國" },
    { "黑体", 12, "國" },
    { "宋体", 16, "国" },
    { "@新細明體", 24, "國" },
};
INSTANTIATE_TEST_SUITE_P(Faces, IdeographInk, ::testing::ValuesIn(kInkCases));

TEST(CanvasText, UnderlineOfAnEmCellFaceStaysInTheCell)
{
    // Asks for the family by name instead of going through installedFace(), so the test runs only
    // where this very font is present.
    if (!familyInstalled(QStringLiteral("WenQuanYi Zen Hei")))
        GTEST_SKIP() << "font WenQuanYi Zen Hei is not installed";
    const QString text = QStringLiteral("''''''");
    for (double points : { 12.0, 24.0 }) {
        Canvas c(120, 60);
        c.setForeColour(kRed);
        ASSERT_TRUE(c.setFontName(QString::fromUtf8("黑体")));
        c.setFontSize(points);
        c.setFontUnderline(true);
        c.print(text);
        const int cell = c.textHeight();
        // The print starts at the top row, so y alone tells whether a dot is still inside the
        // cell.
        forEachDot(c, [&](int x, int y, int v) {
            if (v == kRed) {
                EXPECT_LT(y, cell) << points << " pt dot (" << x << ", " << y << ")";
            }
        });
        // This proves that the underline was drawn at all. One that had been cut away would pass
        // the check above without it.
        EXPECT_GE(longestRun(c, kRed), c.textWidth(text) - 2) << points;
    }
}

struct StyleCase {
    bool bold, italic, underline, strikethrough;
};

void PrintTo(const StyleCase &c, std::ostream *os)
{
    *os << "bold " << c.bold << " italic " << c.italic << " underline " << c.underline << " strike "
        << c.strikethrough;
}

// Needs no SetUp of its own, as the font check sits in the test body, which goes through two faces
// for each style.
class StyledText : public ::testing::TestWithParam<StyleCase>
{
};

// Synthesised bold and slant, underline and strike-through must not bring in grey edge dots either.
TEST_P(StyledText, DrawsOnlyFullColours)
{
    if (!familyInstalled(QStringLiteral("AR PL UMing TW")))
        GTEST_SKIP() << "font AR PL UMing TW is not installed";
    for (const char *face : { "Times New Roman", "新細明體" }) {
        Canvas c(80, 40);
        c.setBackColour(kGrey);
        c.setForeColour(kRed);
        ASSERT_TRUE(c.setFontName(QString::fromUtf8(face)));
        c.setFontSize(14);
        c.setFontBold(GetParam().bold);
        c.setFontItalic(GetParam().italic);
        c.setFontUnderline(GetParam().underline);
        c.setFontStrikethrough(GetParam().strikethrough);
        c.setCurrentX(4);
        c.setCurrentY(4);
        // Latin letters, a descender and an ideograph in one text, so the style is applied to each
        // kind of glyph.
        c.print(QString::fromUtf8("Ag中"));
        int lit = 0;
        forEachDot(c, [&](int x, int y, int v) {
            // Adds 1 for each red dot. Unlike the PrintedText test, this one looks only at colours
            // and not at where the dots lie.
            lit += v == kRed;
            EXPECT_TRUE(v == kRed || v == kGrey) << face << " dot (" << x << ", " << y << ")";
        });
        EXPECT_GT(lit, 10) << face;
    }
}

// Each style alone, so a failure names its cause, and then all four together.
const StyleCase kStyles[] = {
    { true, false, false, false },
    { false, true, false, false },
    { false, false, true, false },
    { false, false, false, true },
    { true, true, true, true },
};
INSTANTIATE_TEST_SUITE_P(Styles, StyledText, ::testing::ValuesIn(kStyles));

TEST(CanvasText, UnderlineRunsAcrossTheText)
{
    // Apostrophes never touch one another, so only an underline makes a long run of dots.
    const QString text = QStringLiteral("''''''");
    // The plain canvas is the control: it shows that the text itself makes no long run, so a long
    // one on the other canvas must be the underline.
    Canvas plain(100, 30), underlined(100, 30);
    for (Canvas *c : { &plain, &underlined }) {
        c->setForeColour(kRed);
        c->setFontSize(12);
    }
    underlined.setFontUnderline(true);
    plain.print(text);
    underlined.print(text);
    const int width = underlined.textWidth(text);
    EXPECT_LT(longestRun(plain, kRed), width / 2);
    // Two dots of slack are allowed at the ends of the underline.
    EXPECT_GE(longestRun(underlined, kRed), width - 2);
}

TEST(CanvasText, TextIsTransparentOverThePicture)
{
    // Columns alternate between green and blue. A filled text background or a blended edge would
    // differ from the stripe at that spot, and neither stripe can be taken for the red ink.
    QImage stripes(60, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            stripes.setPixel(x, y, (x % 2) ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
    Canvas c(60, 30);
    c.setPicture(stripes);
    c.setForeColour(kRed);
    c.setFontSize(14);
    c.print(QStringLiteral("W"));
    int lit = 0;
    forEachDot(c, [&](int x, int y, int v) {
        if (v == kRed)
            ++lit;
        else
            EXPECT_EQ(v, Canvas::colourValue(stripes.pixel(x, y))) << x << ", " << y;
    });
    EXPECT_GT(lit, 4);
}

TEST(CanvasText, PrintAdvancesByTheWidthAndKeepsTheRow)
{
    Canvas c(200, 40);
    c.setCurrentX(3);
    c.setCurrentY(7);
    // A and V are a pair that many fonts move closer together, which makes them a good test for
    // kerning.
    const int wA = c.textWidth(QStringLiteral("A"));
    const int wV = c.textWidth(QStringLiteral("V"));
    c.print(QStringLiteral("A"));
    EXPECT_EQ(c.currentX(), 3 + wA);
    c.print(QStringLiteral("V"));
    EXPECT_EQ(c.currentX(), 3 + wA + wV);
    EXPECT_EQ(c.currentY(), 7);
    // No kerning: a text is as wide as its characters one by one, so drawing character by
    // character lands where drawing the whole text does.
    EXPECT_EQ(c.textWidth(QStringLiteral("AV")), wA + wV);
}

TEST(CanvasText, HeightIsTheSameForEveryTextOfTheFont)
{
    Canvas c(10, 10);
    c.setFontSize(12);
    // Taken from a letter without ascender or descender. An accented capital with a descender, and
    // even an empty text, must give the same height.
    const int h = c.textHeight(QStringLiteral("x"));
    EXPECT_EQ(c.textHeight(QStringLiteral("Ég")), h);
    EXPECT_EQ(c.textHeight(QString()), h);
    c.setFontSize(24);
    EXPECT_GT(c.textHeight(QStringLiteral("x")), h);
}

TEST(CanvasText, ControlCharactersAreNeitherDrawnNorMeasured)
{
    Canvas c(40, 20);
    c.setForeColour(kRed);
    c.setCurrentX(5);
    // Carriage return, line feed, tab and delete. None of them may move the position, so x is
    // still 5 after all four prints, and a line feed doesn't start a new line.
    for (const char *s : { "\r", "\n", "\t", "\x7f" }) {
        EXPECT_EQ(c.textWidth(QString::fromLatin1(s)), 0) << int(s[0]);
        c.print(QString::fromLatin1(s));
    }
    EXPECT_EQ(c.currentX(), 5);
    EXPECT_EQ(countDots(c, kRed), 0);
    // A control character in the middle is skipped as well, and the letters around it keep their
    // widths.
    EXPECT_EQ(c.textWidth(QStringLiteral("A\rB")), c.textWidth(QStringLiteral("AB")));
}

TEST(CanvasText, FractionalPositionsRoundHalfToEven)
{
    Canvas a(60, 30), b(60, 30);
    a.setForeColour(kRed);
    b.setForeColour(kRed);
    // Rounding halves upwards would start the text at column 3 and the two images would differ.
    a.setCurrentX(2.5); // rounds to 2
    b.setCurrentX(2);
    a.print(QStringLiteral("I"));
    b.print(QStringLiteral("I"));
    EXPECT_EQ(a.image(), b.image());
    // Only the drawing uses the rounded column. The position keeps its fraction, so rounding
    // errors don't add up over several prints.
    EXPECT_EQ(a.currentX(), 2.5 + a.textWidth(QStringLiteral("I")));
}

// dots is the expected font height in whole dots for the size in points.
struct PointsCase {
    double points;
    int dots;
};

TEST(CanvasText, PointsToDotsAtNinetySixDpi)
{
    // Points times 96 / 72, rounded to the nearest dot: 8 gives 10.67 and so 11, 7 gives 9.33 and
    // so 9. A tiny size such as 0.1 gives 0.13 and is raised to 1 dot.
    const PointsCase cases[]
        = { { 12, 16 }, { 9, 12 }, { 10.5, 14 }, { 72, 96 }, { 8, 11 }, { 7, 9 }, { 0.1, 1 } };
    for (const PointsCase &pc : cases)
        EXPECT_EQ(pointsToDots(pc.points), pc.dots) << pc.points;
    // The size is set in pixels and not in points, so the resolution of the screen doesn't change
    // it.
    EXPECT_EQ(qtFont(CanvasFont { QStringLiteral("Arial"), 12 }).pixelSize(), 16);
}

TEST(CanvasText, UnknownFaceAndBadSizesAreRefused)
{
    Canvas c(10, 10);
    const CanvasFont before = c.font();
    EXPECT_EQ(before.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(before.size, 12);
    EXPECT_FALSE(c.setFontName(QStringLiteral("No Such Face 123")));
    // An "@" with nothing after it names no face.
    EXPECT_FALSE(c.setFontName(QStringLiteral("@")));
    EXPECT_FALSE(c.setFontSize(0));
    EXPECT_FALSE(c.setFontSize(-3));
    EXPECT_FALSE(c.setFontSize(2161));
    // Changes the name and bold together: when the name is refused, the canvas must keep its whole
    // font and not take over just the bold.
    CanvasFont odd = before;
    odd.name = QStringLiteral("No Such Face 123");
    odd.bold = true;
    EXPECT_FALSE(c.setFont(odd));
    EXPECT_EQ(c.font(), before);
    // Case doesn't matter for finding a face, but the name is kept as it was given.
    EXPECT_TRUE(c.setFontName(QStringLiteral("arial")));
    EXPECT_EQ(c.font().name, QStringLiteral("arial"));
}

TEST(CanvasText, SubstitutionDrawsAnUnknownFaceInTheSystemsSubstitute)
{
    const QString unknown = QStringLiteral("No Such Face 123");
    // Asks Qt itself which family it would use for the missing name, so the expected result
    // follows the font setup of the machine.
    QFont asked;
    asked.setFamilies(QStringList { unknown });
    const QString substitute = QFontInfo(asked).family();
    // The canvas that refuses the name goes on drawing in Courier New, for which Liberation Mono
    // is a common replacement. With that as the substitute, both images could be alike and the
    // comparison below would prove nothing.
    if (!familyInstalled(substitute) || substitute.compare(QStringLiteral("Liberation Mono")) == 0)
        GTEST_SKIP() << "the font configuration gives no usable substitute here";

    // Sets a known face first, so a refused name leaves Courier New in place. The result of the
    // second setFontName() is returned, and the text is drawn either way.
    auto draw = [](Canvas &c, const QString &face) {
        c.setForeColour(0x0000FF);
        c.setFontName(QStringLiteral("Courier New"));
        c.setFontSize(24);
        const bool taken = c.setFontName(face);
        c.setCurrentX(1);
        c.setCurrentY(1);
        c.print(QStringLiteral("AgW"));
        return taken;
    };
    Canvas substituting(120, 40);
    substituting.setSubstituteUnknownFaces(true);
    Canvas bySubstitute(120, 40);
    Canvas keeping(120, 40);
    EXPECT_TRUE(draw(substituting, unknown));
    // The font reports the name that was asked for, not that of the substitute it is drawn in.
    EXPECT_EQ(substituting.font().name, unknown);
    ASSERT_TRUE(draw(bySubstitute, substitute));
    EXPECT_FALSE(draw(keeping, unknown));
    EXPECT_EQ(keeping.font().name, QStringLiteral("Courier New"));

    EXPECT_GT(countDots(substituting, 0x0000FF), 0);
    // Same dots as when the substitute is named outright, and different dots from the canvas that
    // stayed with Courier New.
    EXPECT_EQ(substituting.image(), bySubstitute.image());
    EXPECT_NE(substituting.image(), keeping.image());
    EXPECT_EQ(substituting.textWidth(QStringLiteral("AgW")),
        bySubstitute.textWidth(QStringLiteral("AgW")));

    // Only a name at all is still needed; a whole font takes the same rule.
    EXPECT_FALSE(substituting.setFontName(QStringLiteral("@")));
    EXPECT_FALSE(substituting.setFontName(QStringLiteral("  ")));
    // Starts from a valid font and changes only the name, so the name alone decides: the
    // substituting canvas takes it and the other one refuses it.
    CanvasFont odd = substituting.font();
    odd.name = QStringLiteral("Another Missing Face");
    EXPECT_TRUE(substituting.setFont(odd));
    EXPECT_FALSE(keeping.setFont(odd));
}

// Known widths: every character 10 dots, every cell 7 dots high.
class FixedMeasure : public TextMeasure
{
public:
    // Three characters measure 30 whatever the font, a width that shows at once that the injected
    // measure was asked.
    int width(const CanvasFont &, const QString &text) const override { return 10 * text.size(); }
    int height(const CanvasFont &) const override { return 7; }
};

TEST(CanvasText, InjectedMeasureDecidesWidthsAndHeights)
{
    Canvas c(100, 20, std::make_shared<FixedMeasure>());
    EXPECT_EQ(c.textWidth(QStringLiteral("ABC")), 30);
    EXPECT_EQ(c.textHeight(), 7);
    c.print(QStringLiteral("AB"));
    // print() advances by the injected width too: two characters move the position by 20.
    EXPECT_EQ(c.currentX(), 20);
    // The measure can be replaced on a live canvas, and the next call already uses the new one.
    c.setTextMeasure(std::make_shared<FontTextMeasure>());
    EXPECT_EQ(c.textWidth(QStringLiteral("ABC")),
        FontTextMeasure().width(c.font(), QStringLiteral("ABC")));
}

// The canvas keeps the font objects of the fonts it has used, more of them than the keeping
// holds at once among them: a font met again, or met after others differing in one style or in
// size, draws and measures as on a canvas that never used another.
TEST(CanvasText, FontsUsedBeforeDrawAndMeasureAsOnAFreshCanvas)
{
    if (!familyInstalled(QStringLiteral("AR PL UMing TW"))
        || !familyInstalled(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "fonts AR PL UMing TW and Liberation Sans are not installed";
    std::vector<CanvasFont> fonts;
    for (const char *face : { "Arial", "新細明體", "@新細明體" })
        for (double size = 7; size <= 20; size += 0.75)
            for (int style = 0; style < 3; ++style) {
                CanvasFont f { QString::fromUtf8(face), size };
                f.bold = style == 1;
                f.italic = style == 2;
                f.underline = size > 15;
                fonts.push_back(f);
            }
    ASSERT_GT(fonts.size(), 100u);
    const QString text = QString::fromUtf8("Ag中W");
    Canvas shared(60, 40);
    shared.setForeColour(kRed);
    for (int round = 0; round < 2; ++round) {
        for (const CanvasFont &f : fonts) {
            Canvas fresh(60, 40);
            fresh.setForeColour(kRed);
            ASSERT_TRUE(fresh.setFont(f));
            ASSERT_TRUE(shared.setFont(f));
            shared.cls();
            for (Canvas *c : { &fresh, &shared }) {
                c->setCurrentX(3);
                c->setCurrentY(2);
                c->print(text);
            }
            const std::string name = f.name.toStdString() + " " + std::to_string(f.size) + " "
                + std::to_string(f.bold) + std::to_string(f.italic);
            ASSERT_EQ(shared.image(), fresh.image()) << name;
            ASSERT_EQ(shared.currentX(), fresh.currentX()) << name;
            ASSERT_EQ(shared.textWidth(text), fresh.textWidth(text)) << name;
            ASSERT_EQ(shared.textHeight(), fresh.textHeight()) << name;
        }
    }
}

// Returns the smallest rectangle around all dots of the ink colour. It starts out empty, and
// uniting an empty QRect with another gives the other one, so an image without ink returns an
// empty rectangle.
QRect inkBounds(const QImage &img, QRgb ink)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == ink)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The vertical variant lays full-width characters on their left side (a quarter turn
// counter-clockwise) inside the same cell, and leaves half-width characters upright.
TEST(CanvasText, VerticalVariantTurnsFullWidthCharactersCounterClockwise)
{
    if (!familyInstalled(QStringLiteral("AR PL UMing TW")))
        GTEST_SKIP() << "font AR PL UMing TW is not installed";
    // inkBounds() reads QImage pixels, so it needs the QRgb form and not kRed, which has red in
    // the low byte.
    const QRgb red = qRgb(255, 0, 0);
    // Both variants are drawn at the same position on equal canvases, so any difference comes from
    // the face. The canvas is returned whole because the position is compared as well as the
    // image.
    auto draw = [&](const QString &face, const QString &text) {
        Canvas c(60, 40);
        c.setForeColour(kRed);
        EXPECT_TRUE(c.setFontName(face));
        c.setCurrentX(8);
        c.setCurrentY(6);
        c.print(text);
        return c;
    };
    const QString upright = QString::fromUtf8("細明體");
    const QString vertical = QString::fromUtf8("@細明體");

    const Canvas a = draw(upright, QString::fromUtf8("上"));
    const Canvas b = draw(vertical, QString::fromUtf8("上"));
    EXPECT_EQ(b.currentX(), a.currentX());
    // The cell is measured on the upright face; the turned glyph must fit into the same one.
    const QRect cell(8, 6, a.textWidth(QString::fromUtf8("上")), a.textHeight());
    const QRect ra = inkBounds(a.image(), red);
    const QRect rb = inkBounds(b.image(), red);
    ASSERT_FALSE(ra.isEmpty());
    ASSERT_FALSE(rb.isEmpty());
    EXPECT_TRUE(cell.contains(rb)) << "turned glyph leaves its cell";
    // Angles in QTransform run clockwise on screen, where y points down, so 270 degrees is a
    // quarter turn counter-clockwise. Only the ink is cut out and turned, so this compares the
    // shape and not its place in the cell.
    const QImage turned = a.image().copy(ra).transformed(QTransform().rotate(270));
    EXPECT_EQ(b.image().copy(rb), turned);
    // Guards the direction: a glyph that looked the same after either quarter turn would pass the
    // check above without proving anything.
    EXPECT_NE(b.image().copy(rb), a.image().copy(ra).transformed(QTransform().rotate(90)));

    // Half-width letters give the same image and the same advance in both variants.
    const Canvas latinUp = draw(upright, QStringLiteral("Ab"));
    const Canvas latinVert = draw(vertical, QStringLiteral("Ab"));
    EXPECT_EQ(latinVert.image(), latinUp.image());
    EXPECT_EQ(latinVert.currentX(), latinUp.currentX());
}

TEST(CanvasText, VerticalVariantPlacesEachCharacterInItsOwnCell)
{
    if (!familyInstalled(QStringLiteral("AR PL UMing TW")))
        GTEST_SKIP() << "font AR PL UMing TW is not installed";
    Canvas whole(100, 30), single(100, 30);
    for (Canvas *c : { &whole, &single }) {
        c->setForeColour(kRed);
        ASSERT_TRUE(c->setFontName(QString::fromUtf8("@新細明體")));
    }
    // Mixes upright and turned characters. The second canvas prints them one at a time and relies
    // on each print leaving the position where the next cell starts, so equal images mean that a
    // turned glyph doesn't shift its neighbours.
    whole.print(QString::fromUtf8("A中B文"));
    for (const char *ch : { "A", "中", "B", "文" })
        single.print(QString::fromUtf8(ch));
    EXPECT_EQ(whole.image(), single.image());
    EXPECT_EQ(whole.currentX(), single.currentX());
}

} // namespace
