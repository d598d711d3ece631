/*
 * Covers the path from the texts in the drawing tool's boxes to dots on a canvas, and the texts
 * the tool shows in return. Box texts are turned into a shape, the shape is drawn on a small
 * canvas, and the set of lit dots is compared with a set worked out by hand or by rect. The
 * remaining tests are tables over functions that need no canvas: reading and stepping styles and
 * numbers, turning mouse positions into zone columns and rows, and the text and visibility of the
 * coordinate box.
 */
#include "core/canvas/canvas.h"
#include "core/drawing/shapes.h"
#include "tests/support/print_qstring.h"

#include <QSet>
#include <gtest/gtest.h>
#include <utility>

namespace
{

using drawing::Shape;
using drawing::ShapeStyle;

// The dots of the canvas that are not black, as "x,y" pairs.
QSet<std::pair<int, int>> litDots(const Canvas &c, int colour)
{
    QSet<std::pair<int, int>> lit;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const int dot = c.point(x, y);
            if (dot != 0) {
                // A dot of another colour is reported but still collected, so the comparison of
                // sets shows its place too. Black counts as unlit.
                EXPECT_EQ(dot, colour) << x << ',' << y;
                lit.insert({ x, y });
            }
        }
    }
    return lit;
}

QSet<std::pair<int, int>> rect(int x0, int y0, int x1, int y1, bool filled)
{
    QSet<std::pair<int, int>> s;
    // Both corners are included. The first must be the upper left one, or the loops add nothing;
    // callers with reversed corners pass the sorted ones here.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (filled || x == x0 || x == x1 || y == y0 || y == y1)
                s.insert({ x, y });
    return s;
}

TEST(Shapes, EachStyleAndColourOnThePreview)
{
    const struct {
        const char *style;
        const char *colour;
        int expectColour;
        QSet<std::pair<int, int>> dots;
    } cases[] = {
        { " ", "255", 255, { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        { "", "65280", 65280, { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        { "B", "65535", 65535, rect(1, 1, 5, 4, false) },
        { "  B ", "255", 255, rect(1, 1, 5, 4, false) },
        { "BF", "65280", 65280, rect(1, 1, 5, 4, true) },
        { "BF", "16711680", 0xFF0000, rect(1, 1, 5, 4, true) },
    };
    for (const auto &c : cases) {
        // Larger than the shapes, which leaves a border where stray dots would be seen.
        Canvas canvas(8, 6);
        // A line ends at (5, 1), a box at (5, 4). The line lights x 1 to 4 only, because its end
        // dot is left out.
        const bool lineCase = drawing::shapeStyle(QString::fromLatin1(c.style)) == ShapeStyle::Line;
        const Shape s = drawing::shapeFromBoxes(QStringLiteral("0001"), QStringLiteral("0001"),
            lineCase ? QStringLiteral("5") : QStringLiteral("5"),
            lineCase ? QStringLiteral("1") : QStringLiteral("4"), QString::fromLatin1(c.colour),
            QString::fromLatin1(c.style));
        EXPECT_TRUE(drawing::drawShape(canvas, s)) << c.style;
        EXPECT_EQ(litDots(canvas, c.expectColour), c.dots) << '"' << c.style << '"';
    }
}

TEST(Shapes, ALineRunsTowardsItsEndWithoutTheEndDotAndBoxesTakeCornersAsTheyCome)
{
    Canvas canvas(8, 8);
    // The step to (3, 3) is not drawn, so three dots remain of the diagonal.
    drawing::drawShape(canvas, { 0, 0, 3, 3, 255, ShapeStyle::Line });
    EXPECT_EQ(litDots(canvas, 255), (QSet<std::pair<int, int>> { { 0, 0 }, { 1, 1 }, { 2, 2 } }));

    Canvas reversed(8, 8);
    drawing::drawShape(reversed, { 5, 4, 1, 1, 255, ShapeStyle::Box });
    EXPECT_EQ(litDots(reversed, 255), rect(1, 1, 5, 4, false));
}

TEST(Shapes, NoShapeForOtherStylesOrColoursTheCanvasRefuses)
{
    const struct {
        // The two colours lie just outside 0 to 0xFFFFFF, one on either side.
        Shape shape;
    } cases[] = {
        { { 0, 0, 5, 5, 255, ShapeStyle::None } },
        { { 0, 0, 5, 5, -1, ShapeStyle::FilledBox } },
        { { 0, 0, 5, 5, 0x1000000, ShapeStyle::Box } },
    };
    for (const auto &c : cases) {
        Canvas canvas(8, 8);
        EXPECT_FALSE(drawing::drawShape(canvas, c.shape));
        EXPECT_TRUE(litDots(canvas, 0).isEmpty());
    }
}

TEST(Shapes, StyleTexts)
{
    const struct {
        const char *text;
        // Spaces around the text are ignored but case is not: "b" is no style until it has been
        // normalized.
        ShapeStyle style;
        // Only all-lower-case texts are corrected, losing their spaces as " bf" does; "Bf" and " B
        // " stay as typed.
        const char *normalized;
        // The cycle runs from line to B to BF to a single space, which is a line again. Texts that
        // are no style also go to the space.
        const char *next;
    } cases[] = {
        { "", ShapeStyle::Line, "", "B" },
        { " ", ShapeStyle::Line, " ", "B" },
        { "B", ShapeStyle::Box, "B", "BF" },
        { " B ", ShapeStyle::Box, " B ", "BF" },
        { "BF", ShapeStyle::FilledBox, "BF", " " },
        { "b", ShapeStyle::None, "B", " " },
        { " bf", ShapeStyle::None, "BF", " " },
        { "Bf", ShapeStyle::None, "Bf", " " },
        { "bF", ShapeStyle::None, "bF", " " },
        { "X", ShapeStyle::None, "X", " " },
    };
    for (const auto &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(drawing::shapeStyle(t), c.style) << '"' << c.text << '"';
        EXPECT_EQ(drawing::normalizedStyleText(t), QString::fromLatin1(c.normalized)) << c.text;
        EXPECT_EQ(drawing::nextStyleText(t), QString::fromLatin1(c.next)) << c.text;
    }
}

TEST(Shapes, BoxNumbersAndSteps)
{
    const struct {
        const char *text;
        // The whole number at the start of the text, or 0 where there is none. "2.5" reads as 2,
        // yet stepping works on the full value and gives 3.5. "9E99" reads as 0, while a step of 1
        // is lost in a floating-point number of that size.
        int number;
        const char *plus;
        const char *minus;
    } cases[] = {
        { "0000", 0, "1", "-1" },
        { "0128", 128, "129", "127" },
        { "2048", 2048, "2049", "2047" },
        { "", 0, "1", "-1" },
        { "-", 0, "1", "-1" },
        { "abc", 0, "1", "-1" },
        { "12ab", 12, "13", "11" },
        { "2.5", 2, "3.5", "1.5" },
        { "9E99", 0, "9E+99", "9E+99" },
    };
    for (const auto &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(drawing::boxNumber(t), c.number) << c.text;
        EXPECT_EQ(drawing::steppedBox(t, 1), QString::fromLatin1(c.plus)) << c.text;
        EXPECT_EQ(drawing::steppedBox(t, -1), QString::fromLatin1(c.minus)) << c.text;
    }
}

TEST(Shapes, BoxesWithoutANumberDrawFromTheOrigin)
{
    Canvas canvas(4, 4);
    // Neither the null text nor "x" holds a number, so the box starts at (0, 0) and fills 3 x 2
    // dots.
    const Shape s = drawing::shapeFromBoxes(QString(), QStringLiteral("x"), QStringLiteral("2"),
        QStringLiteral("1"), QStringLiteral("255"), QStringLiteral("BF"));
    EXPECT_EQ(s.x0, 0);
    EXPECT_EQ(s.y0, 0);
    drawing::drawShape(canvas, s);
    EXPECT_EQ(litDots(canvas, 255), rect(0, 0, 2, 1, true));
    const Shape black = drawing::shapeFromBoxes(QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("B"));
    EXPECT_EQ(black.colour, 0);
}

TEST(ZonePicking, PressAndReleaseGiveColumnsAndRows)
{
    // Press (0, 16), release (63, 31): 1 / 17 / 8 / 32.
    EXPECT_EQ(drawing::zoneColumnText(0), QStringLiteral("1"));
    // Rows count single dots from 1, so 16 gives 17. Columns count groups of eight: 63 / 8 is 7,
    // plus 1 gives 8.
    EXPECT_EQ(drawing::zoneRowText(16), QStringLiteral("17"));
    EXPECT_EQ(drawing::zoneColumnText(63), QStringLiteral("8"));
    EXPECT_EQ(drawing::zoneRowText(31), QStringLiteral("32"));
    // The division rounds down also below zero: -1 falls in group -1 and gives column 0, where
    // cutting towards zero would give 1.
    const struct {
        double x;
        const char *column;
    } cases[]
        = { { 7, "1" }, { 8, "2" }, { 1023, "128" }, { -1, "0" }, { -9, "-1" }, { 12.5, "2" } };
    for (const auto &c : cases)
        EXPECT_EQ(drawing::zoneColumnText(c.x), QString::fromLatin1(c.column)) << c.x;
}

TEST(CoordinateBox, TextsAndWhereItShows)
{
    // The figure before "byte" is no decimal fraction but the column from 1, a point and the dot
    // within it from 0: 12 is 8 + 4, hence 2.4.
    EXPECT_EQ(drawing::coordinateBoxText(12, 4), QStringLiteral("X= 13,Y= 5\r\nX=2.4byte"));
    EXPECT_EQ(drawing::coordinateBoxText(0, 0), QStringLiteral("X= 1,Y= 1\r\nX=1.0byte"));
    EXPECT_EQ(drawing::coordinateBoxText(127, 31), QStringLiteral("X= 128,Y= 32\r\nX=16.7byte"));
    // Left of the canvas the column rounds down to 0 but the remainder keeps its sign, hence
    // "0.-3". The minus sign takes the place of the space that precedes other numbers.
    EXPECT_EQ(drawing::coordinateBoxText(-3, -1), QStringLiteral("X=-2,Y= 0\r\nX=0.-3byte"));

    const QString len = QStringLiteral("128"), wid = QStringLiteral("32");
    const struct {
        int x;
        int y;
        QString len;
        QString wid;
        // Only the far edges hide the box: x must be below the length and y below the width, while
        // negative positions still show it. A size that is no number acts as 0, so even (0, 0) is
        // outside.
        bool shown;
    } cases[] = {
        { 0, 0, len, wid, true },
        { 127, 31, len, wid, true },
        { 128, 31, len, wid, false },
        { 127, 32, len, wid, false },
        { -5, -5, len, wid, true },
        { 0, 0, QString(), wid, false },
        { 0, 0, len, QStringLiteral("abc"), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawing::coordinateBoxShown(c.x, c.y, c.len, c.wid), c.shown)
            << c.x << ',' << c.y;
}

} // namespace
