#include "core/layout/manual_layout.h"
#include "tests/layout/layout_test_support.h"

#include <gtest/gtest.h>

using namespace layout;
using namespace layouttest;

namespace
{

const QString kSep = QStringLiteral("\r\n\r\n");

struct SeparatorCase {
    const char *text;
    int q;
    bool separator;
};

TEST(Separator, FourCharactersCrLfCrLfInsideTheText)
{
    const SeparatorCase cases[] = {
        { "AB\r\n\r\nCD", 3, true },
        { "AB\r\n\r\nCD", 2, false },
        { "AB\r\n\r\nCD", 4, false },
        { "AB\r\nCD", 3, false },
        { "\r\n\r\n", 1, true },
        { "\r\n\r", 1, false }, // would reach past the end
        { "\r\n\r\n\r\n", 3, true },
        { "\r\n\r\n", 0, false },
    };
    for (const auto &c : cases) {
        FakeText t(QString::fromUtf8(c.text), attrs(kRed, 12));
        EXPECT_EQ(isSeparatorAt(t, c.q), c.separator) << c.text << " at " << c.q;
    }
}

struct FindCase {
    const char *text;
    int page;
    int start;
};

TEST(FindPageStart, CountsSeparatorsWithoutOverlap)
{
    const FindCase cases[] = {
        { "AB\r\n\r\nCD", 1, 1 },
        { "AB\r\n\r\nCD", 2, 7 },
        { "AB\r\n\r\nCD", 3, 9 }, // fewer pages: length + 1, an empty page
        { "AB\r\nCD", 1, 1 },
        { "AB\r\nCD", 2, 7 },
        { "\r\n\r\nX", 1, 1 },
        { "\r\n\r\nX", 2, 5 },
        { "A\r\n\r\n\r\nB", 2, 6 }, // page 2 begins with a line break
        { "A\r\n\r\n\r\nB", 3, 9 },
        { "\r\n\r\n\r\n\r\nX", 2, 5 },
        { "\r\n\r\n\r\n\r\nX", 3, 9 },
        { "A\r\n\r\n", 2, 6 },
        { "", 1, 1 },
        { "", 2, 1 },
    };
    for (const auto &c : cases) {
        FakeText t(QString::fromUtf8(c.text), attrs(kRed, 12));
        EXPECT_EQ(findPageStart(t, c.page), c.start) << c.text << " page " << c.page;
    }
}

class ManualDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!faceInstalled(kFace))
            GTEST_SKIP() << "no stand-in for " << kFace.toStdString() << " is installed";
        // Cells of 2 dots a point each way: every glyph lies well inside its cell.
        canvas = fixedCanvas(200, 120, 2, 2);
    }
    std::unique_ptr<Canvas> canvas;
    DrawParams params;
};

TEST_F(ManualDrawing, DrawPageNextMovesOnAndRepeatsTheLastPage)
{
    FakeText t;
    t.add("AB", kRed, 8).add(kSep, kRed, 8).add("CD", kGreen, 8);
    int startpos = 1;

    ManualPageEnd end = drawPageNext(t, *canvas, params, startpos);
    EXPECT_TRUE(end.atSeparator);
    EXPECT_EQ(startpos, 7);
    EXPECT_GT(countDots(*canvas, kRed), 0);
    EXPECT_EQ(countDots(*canvas, kGreen), 0);
    EXPECT_EQ(t.selection, std::make_pair(3, 0)); // the caret at the separator

    for (int i = 0; i < 2; ++i) {
        end = drawPageNext(t, *canvas, params, startpos);
        EXPECT_FALSE(end.atSeparator);
        EXPECT_EQ(startpos, 7);
        EXPECT_EQ(countDots(*canvas, kRed), 0);
        EXPECT_GT(countDots(*canvas, kGreen), 0);
    }
}

TEST_F(ManualDrawing, ColumnGapComesBeforeTheFirstCharacter)
{
    FakeText t(QStringLiteral("H"), attrs(kRed, 8));
    drawPage(t, *canvas, params, 1);
    const QRect plain = dotsOf(*canvas, kRed);
    ASSERT_FALSE(plain.isEmpty());

    params.geometry.xgap = 2;
    FakeText t2(QStringLiteral("H"), attrs(kRed, 8));
    drawPage(t2, *canvas, params, 1);
    EXPECT_EQ(dotsOf(*canvas, kRed), plain.translated(2, 0));
}

TEST_F(ManualDrawing, CharactersAdvanceByWidthAndGap)
{
    params.geometry = { 3, 4, 5, 0 };
    FakeText t;
    t.add("H", kRed, 8).add("H", kGreen, 8).add("H", kBlue, 8);
    drawPage(t, *canvas, params, 1);
    const QRect r = dotsOf(*canvas, kRed), g = dotsOf(*canvas, kGreen), b = dotsOf(*canvas, kBlue);
    EXPECT_EQ(g.left() - r.left(), 16 + 5); // width of an 8-point cell plus the gap
    EXPECT_EQ(b.left() - g.left(), 16 + 5);
    EXPECT_EQ(r.top(), g.top());
}

TEST_F(ManualDrawing, LineAdvanceIsTheLastFontsHeightPlusRowGap)
{
    params.geometry = { 0, 2, 0, 3 };
    FakeText t;
    t.add("H", kRed, 8).add("H", kGreen, 12).add("\r\n", kGreen, 12).add("H", kBlue, 8);
    drawPage(t, *canvas, params, 1);
    const QRect r = dotsOf(*canvas, kRed), b = dotsOf(*canvas, kBlue);
    // The second line starts at the X origin, 24 (12 points) + 3 below the first.
    EXPECT_EQ(b.left(), r.left());
    EXPECT_EQ(b.top() - r.top(), 24 + 3);
}

TEST_F(ManualDrawing, PageStartingWithALineBreakUsesTheFontOfTheDrawingBefore)
{
    params.geometry = { 0, 1, 0, 2 };
    FakeText t;
    t.add("H", kRed, 10).add(kSep + QStringLiteral("\r\n"), kRed, 10).add("H", kGreen, 6);
    FakeText alone(QStringLiteral("H"), attrs(kGreen, 6));
    drawPage(alone, *canvas, params, 1);
    const QRect top = dotsOf(*canvas, kGreen);

    drawPage(t, *canvas, params, 1); // page 1 leaves the 10-point font
    const int page2 = findPageStart(t, 2);
    EXPECT_EQ(page2, 6);
    drawPage(t, *canvas, params, page2);
    EXPECT_EQ(dotsOf(*canvas, kGreen), top.translated(0, 20 + 2));
}

TEST_F(ManualDrawing, NothingWrapsAndStartZeroCountsAsOne)
{
    FakeText t(QString(40, QLatin1Char('H')), attrs(kRed, 8));
    drawPage(t, *canvas, params, 0);
    const QRect r = dotsOf(*canvas, kRed);
    EXPECT_GT(r.right(), canvas->width() - 16); // runs on to the right edge
    EXPECT_LT(r.bottom(), 16);
}

// A page drawn into a small picture shows exactly what the top-left corner of a much larger
// picture shows of it, and leaves the drawing position and the caret where the larger one does,
// however far its lines run past the small picture's edges.
TEST(ManualDrawingBeyondThePicture, LeavesEveryDotAndPositionAsDrawingAllWould)
{
    if (!faceInstalled(kFace) || !faceInstalled(QStringLiteral("新細明體")))
        GTEST_SKIP() << "the stand-in faces are not installed";
    richtext::CharAttributes italic = attrs(kGreen, 20);
    italic.italic = true;
    const richtext::CharAttributes chinese = attrs(kYellow, 16, QStringLiteral("新細明體"));
    auto text = [&] {
        FakeText t;
        t.add(QString(300, QLatin1Char('W')), kRed, 12).add("\r\n", kRed, 12);
        t.add(QStringLiteral("fjgy") + QString(150, QLatin1Char('M')), italic);
        t.add(QStringLiteral("\r\n漢字測試漢字\r\n"), chinese);
        for (int i = 0; i < 40; ++i)
            t.add(QStringLiteral("Ag\r\n"), kWhite, 12);
        t.add(QString(50, QLatin1Char('j')), kBlue, 30);
        return t;
    };
    struct Case {
        double xorg, yorg, xgap, ygap;
        bool vertical;
    };
    constexpr int kLeft = 400, kTop = 200;
    const Case cases[] = {
        { 0, 0, 0, 0, false },
        { -37, -9, 1, 0, false }, // characters left of and above the picture come into it
        { 5, 3, 2, 3, true }, { -3000, 0, 0, 0, false },
        { 1e300, -1e300, 0, 0, false }, // nothing can be drawn, nothing may overflow
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xorg);
        DrawParams params;
        params.geometry = { c.xorg, c.yorg, c.xgap, c.ygap };
        params.vertical = c.vertical;
        Canvas small(64, 48);
        FakeText a = text();
        const ManualPageEnd endSmall = drawPage(a, small, params, 1);
        // The same page moved into the middle of a large picture, far from all of its edges.
        params.geometry.xorg += kLeft;
        params.geometry.yorg += kTop;
        Canvas large(kLeft + 64 + kLeft, kTop + 48 + kTop);
        FakeText b = text();
        const ManualPageEnd endLarge = drawPage(b, large, params, 1);
        EXPECT_EQ(small.image(), large.image().copy(kLeft, kTop, 64, 48));
        EXPECT_EQ(small.currentX() + kLeft, large.currentX());
        EXPECT_EQ(small.currentY() + kTop, large.currentY());
        EXPECT_EQ(small.font(), large.font());
        EXPECT_EQ(endSmall.end, endLarge.end);
        EXPECT_EQ(a.selection, b.selection);
    }
}

TEST_F(ManualDrawing, DrawingKeepsThePictureAndStartsFromAClearedPreview)
{
    QImage pic(10, 10, QImage::Format_RGB32);
    pic.fill(qRgb(0, 0, 255));
    canvas->setPicture(pic);
    canvas->filledBox(50, 50, 60, 60, kWhite);
    FakeText t(QStringLiteral("H"), attrs(kRed, 8));
    drawPage(t, *canvas, params, 5); // beyond the end: nothing drawn
    EXPECT_EQ(countDots(*canvas, kWhite), 0);
    EXPECT_EQ(countDots(*canvas, kBlue), 100);
    EXPECT_EQ(countDots(*canvas, kRed), 0);
}

TEST_F(ManualDrawing, VerticalVariantDrawsEveryCharacterInTheAtFont)
{
    params.vertical = true;
    FakeText t(QStringLiteral("H"), attrs(kRed, 8));
    drawPage(t, *canvas, params, 1);
    EXPECT_EQ(canvas->font().name, QStringLiteral("@") + kFace);
}

// The page loader's steps through a text of three pages, one page at a time.
class ManualWalk : public ManualDrawing
{
protected:
    void SetUp() override
    {
        ManualDrawing::SetUp();
        if (IsSkipped())
            return;
        text.add("A", kRed, 8).add(kSep, kRed, 8).add("B", kGreen, 8).add(kSep, kGreen, 8);
        text.add("C", kBlue, 8);
        walk.startpos = 1;
    }
    // The loader moved from page `from` to page `to`.
    bool forward(int from, int to) { return nextPage(walk, text, *canvas, params, from, to).drawn; }
    bool back(int to) { return previousPage(walk, text, *canvas, params, to, to); }
    bool shows(int colour) const { return countDots(*canvas, colour) > 0; }

    FakeText text;
    PageWalk walk;
};

TEST_F(ManualWalk, SteppingPastTheEndAndBack)
{
    EXPECT_TRUE(forward(1, 2));
    EXPECT_EQ(walk.startpos, 6);
    EXPECT_TRUE(shows(kGreen));
    EXPECT_TRUE(forward(2, 3));
    EXPECT_EQ(walk.startpos, 11);
    EXPECT_TRUE(shows(kBlue));

    EXPECT_FALSE(forward(3, 4)); // off the end: nothing moves, nothing drawn
    EXPECT_TRUE(walk.endFlag);
    EXPECT_EQ(walk.endpage, 3);
    EXPECT_EQ(walk.startpos, 11);
    EXPECT_FALSE(forward(4, 5));
    EXPECT_EQ(walk.endpage, 3); // recorded the first time only

    EXPECT_FALSE(back(4));
    EXPECT_FALSE(back(3)); // the last page with text is still where the walk stands
    EXPECT_EQ(walk.startpos, 11);
    EXPECT_TRUE(back(2));
    EXPECT_FALSE(walk.endFlag);
    EXPECT_EQ(walk.startpos, 6);
    EXPECT_TRUE(shows(kGreen));
    EXPECT_FALSE(shows(kBlue));
    EXPECT_TRUE(back(1));
    EXPECT_EQ(walk.startpos, 1);
    EXPECT_TRUE(shows(kRed));
}

TEST_F(ManualWalk, BackToPageOneAfterRunningOffTheEndDrawsPageOne)
{
    forward(1, 2);
    forward(2, 3);
    forward(3, 4);
    ASSERT_TRUE(walk.endFlag);
    // "Back to the first page" from page 5: one step back, landing on position 1.
    EXPECT_TRUE(back(1));
    EXPECT_EQ(walk.startpos, 1);
    EXPECT_TRUE(shows(kRed));
    EXPECT_FALSE(walk.endFlag);
}

TEST_F(ManualWalk, ForwardFromStartZeroChangesNothing)
{
    walk.startpos = 0;
    EXPECT_FALSE(forward(1, 2));
    EXPECT_EQ(walk.startpos, 0);
    EXPECT_FALSE(walk.endFlag);
}

TEST_F(ManualWalk, ForwardWithTheScrollBarOnPageOneLandsOnPositionOne)
{
    const NextPageResult r = nextPage(walk, text, *canvas, params, 2, 1);
    EXPECT_TRUE(r.drawn);
    EXPECT_TRUE(r.curpageToFirst);
    EXPECT_EQ(walk.startpos, 1);
}

TEST_F(ManualDrawing, TextWithoutSeparatorIsOnePage)
{
    FakeText t;
    t.add("A\r\nB", kRed, 8);
    PageWalk walk { 1, 0, false };
    EXPECT_FALSE(nextPage(walk, t, *canvas, params, 1, 2).drawn);
    EXPECT_TRUE(walk.endFlag);
    EXPECT_EQ(walk.endpage, 1);
    EXPECT_EQ(walk.startpos, 1);
}

TEST_F(ManualDrawing, BackFromAnEmptyFirstPage)
{
    FakeText t;
    t.add(kSep, kRed, 8).add("X", kGreen, 8);
    PageWalk walk { 1, 0, false };
    EXPECT_TRUE(nextPage(walk, t, *canvas, params, 1, 2).drawn);
    EXPECT_EQ(walk.startpos, 5);
    EXPECT_GT(countDots(*canvas, kGreen), 0);
    EXPECT_TRUE(previousPage(walk, t, *canvas, params, 1, 1));
    EXPECT_EQ(walk.startpos, 1);
    EXPECT_EQ(countDots(*canvas, kGreen), 0);
}

TEST_F(ManualDrawing, BackOverALeadingLineBreakFindsTheSeparator)
{
    // "A" CR LF CR LF CR LF "B" CR LF CR LF "C": page 2 starts at 6 with a line break.
    FakeText t;
    t.add("A", kRed, 8).add(kSep + QStringLiteral("\r\n"), kRed, 8).add("B", kGreen, 8);
    t.add(kSep, kGreen, 8).add("C", kBlue, 8);
    PageWalk walk { findPageStart(t, 3), 0, false };
    EXPECT_EQ(walk.startpos, 13);
    EXPECT_TRUE(previousPage(walk, t, *canvas, params, 2, 2));
    EXPECT_EQ(walk.startpos, 6);
    EXPECT_TRUE(previousPage(walk, t, *canvas, params, 1, 1));
    EXPECT_EQ(walk.startpos, 1);
}

} // namespace
