/*
 * Pins down how a canvas combines its back colour, its picture and the drawing on top, and which
 * operations remove which of them. A persistent image and a shown image are told apart by
 * switching auto-redraw off, drawing, and then clearing or refreshing. Most tests give each layer
 * a different colour, so the value read from a dot tells which layer it came from. Pictures come
 * from numbered(), whose dots all differ in the sizes used here, and so a shift or a wrong cut
 * shows as well.
 */
#include "core/canvas/canvas.h"
#include "tests/canvas/canvas_test_support.h"

#include <gtest/gtest.h>

namespace
{

// Canvas colours keep red in the low byte and blue in the high one, the reverse of QRgb, so
// 0x0000FF is red here.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0xFF0000;
constexpr int kGrey = 0x606060;

// A picture whose every dot has its own colour, so a misplaced dot shows.
QImage numbered(int w, int h)
{
    // Dot (1, 2) becomes red 11, green 102, blue 200. The fixed blue of 200 keeps picture dots
    // apart from the grey, black and pure colours used for the other layers.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(10 + x, 100 + y, 200));
    return img;
}

// Converts from QRgb to the canvas's colour order, so the result can be compared with what point()
// returns.
int pictureDot(const QImage &pic, int x, int y)
{
    return Canvas::colourValue(pic.pixel(x, y));
}

TEST(CanvasLayers, ImageIsTheSignSizeOneDotAPixel)
{
    Canvas c(256, 16);
    EXPECT_EQ(c.image().size(), QSize(256, 16));
    EXPECT_EQ(c.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(c.image().devicePixelRatio(), 1.0);
    // A canvas without any dots gives a null image, and a negative width counts as 0.
    EXPECT_TRUE(Canvas(0, 8).image().isNull());
    EXPECT_EQ(Canvas(-5, 8).width(), 0);
}

TEST(CanvasLayers, ColourValuesHaveRedInTheLowByte)
{
    Canvas c(3, 1);
    c.pset(0, 0, kRed);
    c.pset(1, 0, 0x123456);
    EXPECT_EQ(c.image().pixel(0, 0), qRgb(255, 0, 0));
    // 0x123456 splits into blue 0x12, green 0x34 and red 0x56.
    EXPECT_EQ(c.image().pixel(1, 0), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(c.point(1, 0), 0x123456);
    EXPECT_EQ(c.point(2, 0), 0);
}

TEST(CanvasLayers, DotsOutsideReadMinusOne)
{
    Canvas c(4, 2);
    // Just past each of the four edges, then far away. On a 4 by 2 canvas the last valid dot is
    // (3, 1). As -1 is no valid colour, it can't be mistaken for a dot.
    for (auto [x, y] : { std::pair { -1, 0 }, { 0, -1 }, { 4, 0 }, { 0, 2 }, { 100, 100 } })
        EXPECT_EQ(c.point(x, y), -1) << x << ", " << y;
    EXPECT_EQ(Canvas().point(0, 0), -1);
}

TEST(CanvasLayers, PictureIsDrawnUnscaledFromTheTopLeftAndCut)
{
    // Narrower and taller than the 4 by 3 canvas: columns 2 and 3 show the back colour, and
    // picture rows 3 and 4 are cut. Only the display is cut, as picture() still has all five rows.
    const QImage pic = numbered(2, 5);
    Canvas c(4, 3);
    c.setBackColour(kGrey);
    c.setPicture(pic);
    forEachDot(c, [&](int x, int y, int v) {
        EXPECT_EQ(v, x < 2 ? pictureDot(pic, x, y) : kGrey) << x << ", " << y;
    });
    EXPECT_EQ(c.picture().size(), QSize(2, 5));
}

TEST(CanvasLayers, ClsClearsTheDrawingKeepsThePictureAndHomesThePosition)
{
    const QImage pic = numbered(3, 3);
    Canvas c(5, 4);
    c.setBackColour(kGrey);
    c.setPicture(pic);
    const QImage clean = c.image();
    // Both corners are included, so this covers all of the 5 by 4 canvas, picture included.
    c.filledBox(0, 0, 4, 3, kRed);
    // Set after the box, since drawing may move the position too. An x of 9 lies beyond the 5
    // columns and is still a position that cls has to reset.
    c.setCurrentX(9);
    c.setCurrentY(3);
    c.cls();
    EXPECT_EQ(c.image(), clean);
    EXPECT_EQ(c.currentX(), 0);
    EXPECT_EQ(c.currentY(), 0);
    EXPECT_TRUE(c.hasPicture());
}

TEST(CanvasLayers, NewPictureOrNoPictureRemovesTheDrawing)
{
    Canvas c(3, 2);
    c.setBackColour(kGrey);
    c.pset(0, 0, kRed);
    c.setPicture(numbered(1, 1));
    EXPECT_EQ(c.point(0, 0), pictureDot(numbered(1, 1), 0, 0));
    // Drawn outside the one-dot picture, so clearPicture has to remove the drawing as well and not
    // just the picture's own area.
    c.pset(2, 1, kRed);
    c.clearPicture();
    EXPECT_FALSE(c.hasPicture());
    forEachDot(c, [&](int, int, int v) { EXPECT_EQ(v, kGrey); });
}

TEST(CanvasLayers, BackColourErasesTheDrawingButNotThePicture)
{
    Canvas c(3, 1);
    c.setPicture(numbered(1, 1));
    c.pset(2, 0, kRed);
    EXPECT_TRUE(c.setBackColour(kBlue));
    EXPECT_EQ(c.point(0, 0), pictureDot(numbered(1, 1), 0, 0));
    EXPECT_EQ(c.point(1, 0), kBlue);
    EXPECT_EQ(c.point(2, 0), kBlue);
    // Colours run from 0 to 0xFFFFFF. A refused value returns false and leaves the back colour as
    // it was.
    EXPECT_FALSE(c.setBackColour(-1));
    EXPECT_FALSE(c.setBackColour(0x1000000));
    EXPECT_EQ(c.backColour(), kBlue);
}

// With auto-redraw off, drawing lands only in what is shown; clearing returns to the persistent
// image, which keeps what was copied in while auto-redraw was on (a movie frame under the text).
TEST(CanvasLayers, DrawingWithoutAutoRedrawIsClearedBackToThePersistentImage)
{
    Canvas c(4, 2);
    c.setBackColour(kGrey);
    c.cls();
    QImage frame(2, 1, QImage::Format_RGB32);
    frame.fill(qRgb(0, 255, 0));
    // Auto-redraw is still on, so the green frame goes into the persistent image, at (1, 1) and
    // (2, 1).
    c.drawImage(1, 1, frame);
    c.setAutoRedraw(false);
    c.refresh();
    EXPECT_EQ(c.point(1, 1), kGreen);

    c.pset(0, 0, kRed);
    EXPECT_EQ(c.point(0, 0), kRed);
    EXPECT_EQ(Canvas::colourValue(c.persistentImage().pixel(0, 0)), kGrey);

    c.cls();
    EXPECT_EQ(c.point(0, 0), kGrey);
    EXPECT_EQ(c.point(1, 1), kGreen);
    EXPECT_EQ(c.point(2, 1), kGreen);

    // refresh() discards shown-only drawing in the same way as cls() does with auto-redraw off.
    c.pset(3, 0, kRed);
    c.refresh();
    EXPECT_EQ(c.point(3, 0), kGrey);

    // Switching auto-redraw back on shows the persistent image again; the dot drawn just before is
    // dropped and not merged in.
    c.pset(3, 0, kRed);
    c.setAutoRedraw(true);
    EXPECT_EQ(c.point(3, 0), kGrey);
    c.cls();
    EXPECT_EQ(c.point(1, 1), kGrey) << "a clear with auto-redraw on removes the persistent drawing";
}

TEST(CanvasLayers, BlockCopyIsCutAtTheEdges)
{
    Canvas c(3, 3);
    // Column 0 and rows 1 and 2 of the source fall outside, so canvas dot (0, 2) shows source dot
    // (1, 0). The rest stays black.
    c.drawImage(-1, 2, numbered(3, 3));
    const QImage src = numbered(3, 3);
    forEachDot(c, [&](int x, int y, int v) {
        EXPECT_EQ(v, (y == 2 && x < 2) ? pictureDot(src, x + 1, 0) : 0) << x << ", " << y;
    });
}

TEST(CanvasLayers, ResizeKeepsTheOverlapAndShowsThePictureInNewDots)
{
    // Six columns against a canvas of three: the right half is hidden until the canvas grows.
    const QImage pic = numbered(6, 2);
    Canvas c(3, 2);
    c.setBackColour(kGrey);
    c.setPicture(pic);
    c.pset(0, 0, kRed);
    c.resize(6, 3);
    EXPECT_EQ(c.image().size(), QSize(6, 3));
    EXPECT_EQ(c.point(0, 0), kRed);
    EXPECT_EQ(c.point(1, 0), pictureDot(pic, 1, 0));
    EXPECT_EQ(c.point(4, 1), pictureDot(pic, 4, 1)) << "the whole picture is kept, not the cut one";
    // The picture has only two rows, so the new third row shows the back colour.
    EXPECT_EQ(c.point(4, 2), kGrey);
    c.resize(2, 1);
    EXPECT_EQ(c.point(0, 0), kRed);
    EXPECT_EQ(c.point(2, 0), -1);
    // Going through an empty canvas loses the dots but not the picture, which fills the canvas
    // again when it grows.
    c.resize(0, 0);
    EXPECT_TRUE(c.image().isNull());
    c.resize(2, 2);
    EXPECT_EQ(c.point(1, 1), pictureDot(pic, 1, 1));
}

TEST(CanvasLayers, ResizeWithoutAutoRedrawKeepsBothLayers)
{
    Canvas c(2, 2);
    c.setAutoRedraw(false);
    c.pset(1, 1, kRed);
    c.resize(3, 3);
    EXPECT_EQ(c.point(1, 1), kRed);
    // The red dot was only in the shown image. If resizing had copied it into the persistent one,
    // it would survive this clear.
    c.cls();
    EXPECT_EQ(c.point(1, 1), 0);
}

} // namespace
