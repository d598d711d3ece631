/*
 * Compares the exact set of dots that lines, boxes and single dots light up on a small black
 * canvas. litDots() turns the canvas into a set of coordinates, so a missing dot and a stray one
 * both fail the same comparison. Shapes reaching outside are included to show that they are cut
 * and not moved, and the current position and the return values are checked along with them.
 */
#include "core/canvas/canvas.h"
#include "tests/canvas/canvas_test_support.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace
{

constexpr int kRed = 0x0000FF;
using Dots = std::set<std::pair<int, int>>;

Dots litDots(const Canvas &c, int colour)
{
    Dots d;
    forEachDot(c, [&](int x, int y, int v) {
        if (v == colour)
            d.insert({ x, y });
    });
    return d;
}

// dots is the complete expected set; the order in which a line draws them is not checked.
struct LineCase {
    const char *name;
    int x1, y1, x2, y2;
    Dots dots;
};

TEST(CanvasShapes, LinesStopShortOfTheirEndPoint)
{
    // The start is lit and the end is not, in either direction. In the shallow case y rises by
    // half a dot a step and halves go up: x = 1 gives 0.5 and row 1, x = 3 gives 1.5 and row 2.
    // The last two cases are 200 million dots long, so the line has to be cut to the canvas rather
    // than walked dot by dot.
    const LineCase cases[] = {
        { "horizontal", 1, 2, 5, 2, { { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 } } },
        { "leftwards", 5, 2, 1, 2, { { 5, 2 }, { 4, 2 }, { 3, 2 }, { 2, 2 } } },
        { "vertical up", 0, 4, 0, 1, { { 0, 4 }, { 0, 3 }, { 0, 2 } } },
        { "diagonal", 0, 0, 3, 3, { { 0, 0 }, { 1, 1 }, { 2, 2 } } },
        { "shallow", 0, 0, 4, 2, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 } } },
        { "no length", 3, 3, 3, 3, {} },
        { "one step", 3, 3, 4, 3, { { 3, 3 } } },
        { "from outside", -3, 1, 2, 1, { { 0, 1 }, { 1, 1 } } },
        { "far outside", -100000000, 50, 100000000, 50, {} },
        { "across", -100000000, 0, 100000000, 0,
            { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 7, 0 } } },
    };
    for (const LineCase &lc : cases) {
        Canvas c(8, 6);
        EXPECT_TRUE(c.line(lc.x1, lc.y1, lc.x2, lc.y2, kRed));
        EXPECT_EQ(litDots(c, kRed), lc.dots) << lc.name;
        // The position moves to the end point even when no dot was visible.
        EXPECT_EQ(c.currentX(), lc.x2) << lc.name;
        EXPECT_EQ(c.currentY(), lc.y2) << lc.name;
    }
}

TEST(CanvasShapes, HollowBoxIncludesBothCorners)
{
    Canvas c(8, 6);
    // The corners are given in reverse order. The box still covers columns 1 to 5 and rows 1 to 4,
    // but the position ends at the second corner as given.
    EXPECT_TRUE(c.box(5, 4, 1, 1, kRed));
    Dots expected;
    for (int x = 1; x <= 5; ++x)
        expected.insert({ { x, 1 }, { x, 4 } });
    for (int y = 1; y <= 4; ++y)
        expected.insert({ { 1, y }, { 5, y } });
    EXPECT_EQ(litDots(c, kRed), expected);
    EXPECT_EQ(c.currentX(), 1);
    EXPECT_EQ(c.currentY(), 1);
}

TEST(CanvasShapes, ThinAndSingleDotBoxes)
{
    Canvas c(8, 6);
    c.box(2, 2, 2, 2, kRed);
    EXPECT_EQ(litDots(c, kRed), Dots({ { 2, 2 } }));
    c.cls();
    // Two rows of four dots have no inside, so the outline is all 8 dots.
    c.box(0, 0, 3, 1, kRed);
    EXPECT_EQ(litDots(c, kRed).size(), 8u);
}

TEST(CanvasShapes, FilledBoxCoversTheRectangleAndIsCut)
{
    Canvas c(8, 6);
    EXPECT_TRUE(c.filledBox(6, -2, 9, 1, kRed));
    // Columns 6 to 9 and rows -2 to 1 leave columns 6 and 7 and rows 0 and 1 on an 8 by 6 canvas.
    Dots expected = { { 6, 0 }, { 7, 0 }, { 6, 1 }, { 7, 1 } };
    EXPECT_EQ(litDots(c, kRed), expected);
    c.filledBox(-50, 100, 50, 200, kRed);
    EXPECT_EQ(litDots(c, kRed), expected);
}

TEST(CanvasShapes, BoxPartlyOutsideKeepsItsVisibleSides)
{
    Canvas c(4, 4);
    // The left side at x = -2 and the bottom at y = 9 are off the canvas. They must not reappear
    // along its edge, so (0, 2) stays unlit.
    c.box(-2, 1, 2, 9, kRed);
    EXPECT_EQ(litDots(c, kRed), Dots({ { 0, 1 }, { 1, 1 }, { 2, 1 }, { 2, 2 }, { 2, 3 } }));
}

TEST(CanvasShapes, DotSetMovesThePositionAndIgnoresOutside)
{
    Canvas c(3, 3);
    c.setForeColour(0x00FFFF);
    EXPECT_TRUE(c.pset(2, 1));
    EXPECT_EQ(c.point(2, 1), 0x00FFFF);
    EXPECT_EQ(c.currentX(), 2);
    EXPECT_EQ(c.currentY(), 1);
    // A dot outside is not an error: the call succeeds and lights nothing.
    EXPECT_TRUE(c.pset(5, -1, kRed));
    EXPECT_EQ(litDots(c, kRed), Dots());
}

TEST(CanvasShapes, RefusedColoursDrawNothing)
{
    Canvas c(4, 4);
    const QImage before = c.image();
    // One below the valid range, one above it, and a value with the top bit set, which is negative
    // as an int.
    for (int bad : { -1, 0x1000000, static_cast<int>(0x80000012u) }) {
        EXPECT_FALSE(c.pset(1, 1, bad));
        EXPECT_FALSE(c.line(0, 0, 3, 3, bad));
        EXPECT_FALSE(c.box(0, 0, 3, 3, bad));
        EXPECT_FALSE(c.filledBox(0, 0, 3, 3, bad));
        EXPECT_FALSE(c.setForeColour(bad));
    }
    EXPECT_EQ(c.image(), before);
    EXPECT_EQ(c.foreColour(), 0);
}

} // namespace
