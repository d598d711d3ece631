/*
 * Draws small texts onto fixed-size canvases and checks what the page code leaves behind: the walk
 * position, the returned text, the dots and the editor's selection. The fixture tests share one
 * two-page text and go through either the renderer or the loader. The loader takes a page's start
 * from the table in automatic layout and by stepping the walk in manual layout. The last tests
 * check how the text adapter and the glyph lookup count characters.
 */
#include "core/layout/page_render.h"
#include "core/richtext/richtext.h"
#include "tests/layout/layout_test_support.h"

#include <gtest/gtest.h>

using namespace layout;
using namespace layouttest;

namespace
{

const QString kSep = QStringLiteral("\r\n\r\n");

class PageRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas = fixedCanvas(64, 20);
        params.area = { 64, 20 };
        bands.sign = BandSign::of(64, 20);
        // Positions count from 1: AB takes 1 and 2, the four separator characters 3 to 6, so CD
        // starts page 2 at 7.
        text.add("AB", kYellow, 10).add(kSep, kYellow, 10).add("CD", kYellow, 10);
    }
    std::unique_ptr<Canvas> canvas;
    DrawParams params;
    Bands bands;
    FakeText text;
    PageWalk walk;
    PageStartTable table;
};

TEST_F(PageRender, ManualRenderMovesOnAndRepeatsTheLastPage)
{
    walk.startpos = 1;
    // Manual layout returns no text; its result is the moved startpos, which stays at 7 once the
    // last page is reached.
    EXPECT_FALSE(renderPage(text, *canvas, params, LayoutMode::Manual, walk, bands).has_value());
    EXPECT_EQ(walk.startpos, 7);
    renderPage(text, *canvas, params, LayoutMode::Manual, walk, bands);
    EXPECT_EQ(walk.startpos, 7);
    renderPage(text, *canvas, params, LayoutMode::Manual, walk, bands);
    EXPECT_EQ(walk.startpos, 7);
}

TEST_F(PageRender, AutomaticRenderGivesTheDrawnTextAndLeavesStartpos)
{
    walk.startpos = 7;
    EXPECT_EQ(renderPage(text, *canvas, params, LayoutMode::Automatic, walk, bands),
        QStringLiteral("CD"));
    EXPECT_EQ(walk.startpos, 7);
}

TEST_F(PageRender, RenderEndsWithTheBands)
{
    if (!faceInstalled(kFace))
        GTEST_SKIP() << "no stand-in for " << kFace.toStdString() << " is installed";
    walk.startpos = 1;
    // The text itself is yellow, so red or green dots must come from the recolouring.
    bands.text = QStringLiteral("x1");
    renderPage(text, *canvas, params, LayoutMode::Automatic, walk, bands);
    EXPECT_GT(countDots(*canvas, kRed), 0);
    EXPECT_GT(countDots(*canvas, kGreen), 0);

    bands.forms = BandForms::BandsOnly; // "x1" means nothing to the automatic sender
    renderPage(text, *canvas, params, LayoutMode::Automatic, walk, bands);
    EXPECT_EQ(countDots(*canvas, kGreen), 0);
    EXPECT_GT(countDots(*canvas, kYellow), 0);
}

TEST_F(PageRender, LoaderDrawsFromTheTableInAutomaticLayout)
{
    // Page 4 is given start 7, so going from page 3 to 4 must draw CD although the test sets no
    // startpos.
    table.setPageStart(4, 7);
    const LoadedPageDrawing d
        = drawLoadedPage(text, *canvas, params, LayoutMode::Automatic, walk, table, 3, 4, bands);
    EXPECT_EQ(walk.startpos, 7);
    EXPECT_EQ(d.drawnText, QStringLiteral("CD"));
    EXPECT_TRUE(d.recoloured);

    // Beyond the laid-out pages: no start, only the picture shows.
    const LoadedPageDrawing beyond
        = drawLoadedPage(text, *canvas, params, LayoutMode::Automatic, walk, table, 4, 5, bands);
    EXPECT_EQ(walk.startpos, 0);
    // A present but empty string: automatic layout still reports a drawn text, unlike the missing
    // value in manual layout.
    EXPECT_EQ(beyond.drawnText, QString());
}

TEST_F(PageRender, LoaderStepsOnePageInManualLayoutWhateverTheJump)
{
    walk.startpos = 1;
    // The last two numbers are the page left and the page wanted. Going from 1 to 5 moves only
    // from start 1 to 7, and 5 to 4 below moves back to 1.
    LoadedPageDrawing d
        = drawLoadedPage(text, *canvas, params, LayoutMode::Manual, walk, table, 1, 5, bands);
    EXPECT_TRUE(d.recoloured);
    EXPECT_FALSE(d.drawnText.has_value());
    EXPECT_EQ(walk.startpos, 7);

    // The page box set curpage first: nothing is drawn or recoloured.
    d = drawLoadedPage(text, *canvas, params, LayoutMode::Manual, walk, table, 5, 5, bands);
    EXPECT_FALSE(d.recoloured);
    EXPECT_EQ(walk.startpos, 7);

    d = drawLoadedPage(text, *canvas, params, LayoutMode::Manual, walk, table, 5, 4, bands);
    EXPECT_TRUE(d.recoloured);
    EXPECT_EQ(walk.startpos, 1);
}

// The layouts walk the editor's document through its adapter.
TEST(RichPageText, ReadsTheDocumentAndLeavesItsSelection)
{
    richtext::RichText rich;
    richtext::RichContent content;
    content.append(QStringLiteral("AB"), attrs(kRed, 10));
    content.append(QStringLiteral("\r\n"), attrs(kRed, 10));
    content.append(QStringLiteral("C"), attrs(kGreen, 14));
    rich.setContent(content);
    RichPageText text(rich);
    ASSERT_EQ(text.length(), 5);
    EXPECT_EQ(text.charAt(3), QLatin1Char('\r'));
    EXPECT_EQ(text.charAt(4), QLatin1Char('\n'));
    // Position 5 is the C: A and B, then CR and LF as two characters, come before it.
    EXPECT_EQ(text.attributesAt(5).colour, kGreen);
    EXPECT_EQ(text.attributesAt(5).size, 14);

    auto canvas = fixedCanvas(100, 40);
    DrawParams params;
    params.area = { 100, 40 };
    EXPECT_EQ(drawAutoPage(text, *canvas, params, 1).drawn, QStringLiteral("ABC"));
    // Selection offsets count from 0, so the last character, position 5, shows as start 4 and
    // length 1.
    EXPECT_EQ(rich.selStart(), 4);
    EXPECT_EQ(rich.selLength(), 1);
    drawPage(text, *canvas, params, 1);
    EXPECT_EQ(rich.selStart(), 5);
    EXPECT_EQ(rich.selLength(), 0);
}

TEST(RichPageText, SurrogatePairIsOneCharacter)
{
    // The pair fills positions 2 and 3 in UTF-16, which puts b at 4 and leaves nothing at 5.
    FakeText t(QString::fromUcs4(U"a\U00020000b"), attrs(kRed, 10));
    int span = 0;
    EXPECT_EQ(glyphAt(t, 2, &span), QString::fromUcs4(U"\U00020000"));
    EXPECT_EQ(span, 2);
    EXPECT_EQ(glyphAt(t, 4, &span), QStringLiteral("b"));
    EXPECT_EQ(span, 1);
    EXPECT_EQ(glyphAt(t, 5, &span), QString());

    auto canvas = fixedCanvas(100, 40);
    DrawParams params;
    params.area = { 100, 40 };
    EXPECT_EQ(drawAutoPage(t, *canvas, params, 1).drawn,
        t.charAt(1) + glyphAt(t, 2, &span) + QStringLiteral("b"));
}

} // namespace
