/*
 * Checks how applyColourBands turns a short text into colours on a yellow canvas, either as
 * horizontal bands or as a colour cycle that runs down the columns. Apart from the check of
 * nextBandColour, the tests fill a canvas with yellow, apply a text with a BandSign size, and read
 * dots back through rows, column, point or countDots. Both forms go red, yellow, green and round
 * again. Yellow also marks the dots that may be recoloured, so a dot painted red or green is left
 * alone by a later call on the same canvas.
 */
#include "core/layout/colour_bands.h"
#include "tests/layout/layout_test_support.h"

#include <gtest/gtest.h>

using namespace layout;
using namespace layouttest;

namespace
{

constexpr int R = kRed, Y = kYellow, G = kGreen;

std::unique_ptr<Canvas> filled(int w, int h, int colour)
{
    auto c = std::make_unique<Canvas>(w, h);
    // The far corner is part of the box, hence the minus one on both sides.
    c->filledBox(0, 0, w - 1, h - 1, colour);
    return c;
}

std::vector<int> column(const Canvas &c, int x)
{
    std::vector<int> out;
    for (int y = 0; y < c.height(); ++y)
        out.push_back(c.point(x, y));
    return out;
}

// Every dot of a row has the row's colour.
std::vector<int> rows(const Canvas &c)
{
    // Returns one colour per row. A row of mixed colours yields -2 with the y and x of the first
    // odd dot, which matches no expected table and shows the place in the failure message.
    std::vector<int> out;
    for (int y = 0; y < c.height(); ++y) {
        const int colour = c.point(0, y);
        for (int x = 1; x < c.width(); ++x)
            if (c.point(x, y) != colour)
                return { -2, y, x };
        out.push_back(colour);
    }
    return out;
}

struct BandCase {
    const char *bands;
    int height;
    // Expected colour of each row from the top, so it needs exactly as many entries as height.
    std::vector<int> rows;
};

class BandForm : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(BandForm, RecoloursYellowRowsInBands)
{
    const BandCase &c = GetParam();
    auto canvas = filled(8, c.height, kYellow);
    applyColourBands(
        *canvas, QString::fromUtf8(c.bands), BandSign::of(8, c.height), BandForms::BandsAndCycles);
    EXPECT_EQ(rows(*canvas), c.rows);
    // Run again: only the dots left yellow are visited, and they get the same colours.
    applyColourBands(
        *canvas, QString::fromUtf8(c.bands), BandSign::of(8, c.height), BandForms::BandsAndCycles);
    EXPECT_EQ(rows(*canvas), c.rows);
}

// The number is the band height in rows and may be fractional: with "1.5", row y falls in band
// floor(y / 1.5), so rows 0 to 5 give bands 0, 0, 1, 2, 2, 3. Trailing blanks or a bare point do
// no harm. A zero height, an empty text, or one starting with a sign, a point or a letter other
// than a working cycle form leaves the canvas yellow.
INSTANTIATE_TEST_SUITE_P(Cases, BandForm,
    ::testing::Values(BandCase { "04", 16, { R, R, R, R, Y, Y, Y, Y, G, G, G, G, R, R, R, R } },
        BandCase { "01", 7, { R, Y, G, R, Y, G, R } },
        BandCase { "5 ", 7, { R, R, R, R, R, Y, Y } }, BandCase { "1.", 4, { R, Y, G, R } },
        BandCase { "1.5", 6, { R, R, Y, G, G, R } }, BandCase { "00", 4, { Y, Y, Y, Y } },
        BandCase { "", 4, { Y, Y, Y, Y } }, BandCase { "-1", 4, { Y, Y, Y, Y } },
        BandCase { ".5", 4, { Y, Y, Y, Y } }, BandCase { "a1", 4, { Y, Y, Y, Y } },
        BandCase { "x0", 4, { Y, Y, Y, Y } }, BandCase { "99", 4, { R, R, R, R } }));

TEST(ColourBands, OnlyPureYellowDotsChange)
{
    auto canvas = filled(4, 4, kYellow);
    // One step of red away from kYellow. At (1, 1) both texts would otherwise paint over it: "02"
    // with red, "x1" with green.
    canvas->pset(1, 1, 0x00FFFE); // (254, 255, 0)
    canvas->pset(2, 2, kWhite);
    canvas->pset(3, 3, kGreen);
    for (const char *bands : { "02", "x1" }) {
        applyColourBands(
            *canvas, QString::fromUtf8(bands), BandSign::of(4, 4), BandForms::BandsAndCycles);
        EXPECT_EQ(canvas->point(1, 1), 0x00FFFE) << bands;
        EXPECT_EQ(canvas->point(2, 2), kWhite) << bands;
        EXPECT_EQ(canvas->point(3, 3), kGreen) << bands;
    }
}

TEST(ColourBands, BandsCoverTheSignsLengthFromTheSizeBox)
{
    // The canvas is twice as wide as the sign, so columns 8 to 15 lie outside it and must stay
    // yellow.
    auto canvas = filled(16, 4, kYellow);
    applyColourBands(*canvas, QStringLiteral("04"), BandSign::of(8, 4), BandForms::BandsOnly);
    EXPECT_EQ(canvas->point(7, 0), kRed);
    EXPECT_EQ(canvas->point(8, 0), kYellow);
}

struct CycleCase {
    const char *bands;
    int height;
    // Columns 0 and 1 are enough to show where the cycle stands when it passes from the foot of
    // one column to the top of the next.
    std::vector<int> column0;
    std::vector<int> column1;
};

class CycleForm : public ::testing::TestWithParam<CycleCase>
{
};

TEST_P(CycleForm, ColourRunsOnRowByRowAndColumnByColumn)
{
    const CycleCase &c = GetParam();
    auto canvas = filled(5, c.height, kYellow);
    applyColourBands(
        *canvas, QString::fromUtf8(c.bands), BandSign::of(5, c.height), BandForms::BandsAndCycles);
    EXPECT_EQ(column(*canvas, 0), c.column0);
    EXPECT_EQ(column(*canvas, 1), c.column1);
}

// The digit picks the first colour: 1 is red, 3 is green, and 2, 5 and 9 give yellow. With 3 rows
// a column uses up a whole cycle and the next starts alike; with 4 rows it ends one colour further
// on, so column 1 starts yellow.
INSTANTIATE_TEST_SUITE_P(Cases, CycleForm,
    ::testing::Values(CycleCase { "x1", 3, { R, Y, G }, { R, Y, G } },
        CycleCase { "x1", 4, { R, Y, G, R }, { Y, G, R, Y } },
        CycleCase { "X3", 3, { G, R, Y }, { G, R, Y } },
        CycleCase { "x2", 3, { Y, G, R }, { Y, G, R } },
        CycleCase { "x5", 3, { Y, G, R }, { Y, G, R } },
        CycleCase { "x9", 3, { Y, G, R }, { Y, G, R } }));

TEST(ColourBands, CycleOnASixteenRowSignContinuesFromTheLastRow)
{
    auto canvas = filled(3, 16, kYellow);
    applyColourBands(*canvas, QStringLiteral("x1"), BandSign::of(3, 16), BandForms::BandsAndCycles);
    EXPECT_EQ(canvas->point(0, 0), kRed);
    EXPECT_EQ(canvas->point(0, 15), kRed);
    EXPECT_EQ(canvas->point(1, 0), kYellow); // row 0 of column 1 follows row 15 of column 0
    EXPECT_EQ(canvas->point(1, 1), kGreen);
    EXPECT_EQ(canvas->point(2, 0), kGreen);
    // 48 dots in cycle order split evenly into three colours of 16.
    EXPECT_EQ(countDots(*canvas, kYellow), 16);
}

// The heights cover every remainder modulo 3: after 4 rows column 1 starts yellow, after 5 green,
// after 6 red. Counting just the 3 picture rows would start it red each time.
TEST(ColourBands, CycleRowsBelowThePictureMoveTheColourOnAsIfDrawn)
{
    // A sign higher than its picture: the rows below the picture still count, so column 1 of
    // the 3-row picture starts as column 1 of the whole sign does.
    for (const int height : { 4, 5, 6, 7, 11 }) {
        SCOPED_TRACE(height);
        auto whole = filled(2, height, kYellow);
        applyColourBands(
            *whole, QStringLiteral("x1"), BandSign::of(2, height), BandForms::BandsAndCycles);
        auto cut = filled(2, 3, kYellow);
        applyColourBands(
            *cut, QStringLiteral("x1"), BandSign::of(2, height), BandForms::BandsAndCycles);
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 3; ++y)
                EXPECT_EQ(cut->point(x, y), whole->point(x, y)) << x << "," << y;
    }
}

TEST(ColourBands, SizesFarBeyondAnyIntegerRecolourOnlyThePicture)
{
    // A play file may say 1e300: the walk stays on the picture and ends.
    auto canvas = filled(3, 3, kYellow);
    applyColourBands(*canvas, QStringLiteral("X1"), BandSign { 3, 1e300, 3.0 / 8, 1e300 },
        BandForms::BandsAndCycles);
    // Column 0 is checked dot by dot; for the others it is enough that each dot holds one of the
    // cycle's colours.
    EXPECT_EQ(column(*canvas, 0), std::vector<int>({ R, Y, G }));
    EXPECT_EQ(
        countDots(*canvas, kYellow) + countDots(*canvas, kRed) + countDots(*canvas, kGreen), 9);

    // A negative length covers no column, so nothing turns red. A huge one covers all three
    // columns, and bands one row high make row 0 red: 3 dots.
    for (const double length : { -1e300, 1e300 }) {
        auto bands = filled(3, 3, kYellow);
        applyColourBands(*bands, QStringLiteral("1"), BandSign { length, 3, length / 8, 3 },
            BandForms::BandsAndCycles);
        EXPECT_EQ(countDots(*bands, kRed), length > 0 ? 3 : 0) << length;
    }
    // The exponent counts here: read as plain 1, the text would give 3 red dots instead of 9.
    auto tall = filled(3, 3, kYellow);
    applyColourBands(
        *tall, QStringLiteral("1e300"), BandSign::of(3, 1e300), BandForms::BandsAndCycles);
    EXPECT_EQ(countDots(*tall, kRed), 9);
}

TEST(ColourBands, EveryColumnOfTheSignIsCycled)
{
    // With 3 rows each column holds every colour once whatever the starting colour, so 10 columns
    // give 10 red and 10 green dots.
    for (const char *bands : { "x1", "x4", "x9" }) {
        auto canvas = filled(10, 3, kYellow);
        applyColourBands(
            *canvas, QString::fromUtf8(bands), BandSign::of(10, 3), BandForms::BandsAndCycles);
        EXPECT_EQ(countDots(*canvas, kRed), 10) << bands;
        EXPECT_EQ(countDots(*canvas, kGreen), 10) << bands;
    }
}

TEST(ColourBands, AutomaticSenderKnowsOnlyTheBandForm)
{
    auto canvas = filled(4, 16, kYellow);
    applyColourBands(*canvas, QStringLiteral("x1"), BandSign::of(4, 16), BandForms::BandsOnly);
    // All 4 x 16 dots are still yellow, which lets the next call start from the same canvas.
    EXPECT_EQ(countDots(*canvas, kYellow), 64);
    applyColourBands(*canvas, QStringLiteral("08"), BandSign::of(4, 16), BandForms::BandsOnly);
    EXPECT_EQ(
        column(*canvas, 0), std::vector<int>({ R, R, R, R, R, R, R, R, Y, Y, Y, Y, Y, Y, Y, Y }));
}

TEST(ColourBands, ColourCycle)
{
    EXPECT_EQ(nextBandColour(kRed), kYellow);
    EXPECT_EQ(nextBandColour(kYellow), kGreen);
    EXPECT_EQ(nextBandColour(kGreen), kRed);
    // Blue is not in the cycle and is followed by yellow, just as red is.
    EXPECT_EQ(nextBandColour(kBlue), kYellow);
}

} // namespace
