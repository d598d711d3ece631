/*
 * Drives the line and box tool with mouse events on the preview and checks the dots drawn, the
 * corner boxes and the picture files. A press takes the first corner; the release draws the shape,
 * and later edits of the corner boxes start again from the saved before picture. The mode word
 * held by the settings window decides what a drag means: a shape in the chosen style, or a zone
 * whose limits go into four boxes of that window. The snapshot ring, the style and colour boxes
 * and the display of the mouse position are tested on the same window.
 */
#include "core/drawing/drawing_texts.h"
#include "tests/tools_window/tools_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

namespace
{

// Colours are numbers with red in the lowest byte and green in the next: 255 is 0x0000FF and 65280
// is 0x00FF00. Both together, 65535, make yellow.
constexpr int kRed = 255;
constexpr int kGreen = 65280;

// The five dots are picked so that the styles can be told apart: two opposite corners, an edge,
// the inside and a dot outside.
struct ShapeCase {
    const char *name;
    const char *style;
    // Dots on the preview after a drag from (2, 3) to (10, 6), and what each holds.
    struct Dot {
        int x, y, colour;
    } dots[5];
};

class LineTool : public ToolsTest, public ::testing::WithParamInterface<ShapeCase>
{
};

TEST_P(LineTool, DragDrawsTheStyleInTheColourBox)
{
    const ShapeCase &c = GetParam();
    Form1Probe &w = startSign();
    w.HBG_Click();
    w.HTX.setText(QString::fromUtf8(c.style));
    drag({ 2, 3 }, { 10, 6 });
    for (const auto &d : c.dots)
        EXPECT_EQ(dot(d.x, d.y), d.colour) << d.x << "," << d.y;
    EXPECT_TRUE(exists(texts::toolBeforePicture));
    EXPECT_TRUE(exists(texts::toolAfterPicture));
    EXPECT_EQ(w.PX0.text(), QStringLiteral("2"));
    EXPECT_EQ(w.PY0.text(), QStringLiteral("3"));
    EXPECT_EQ(w.PX1.text(), QStringLiteral("10"));
    EXPECT_EQ(w.PY1.text(), QStringLiteral("6"));
    // AAA is 0 when the tool opens and 255 once a drag has ended.
    EXPECT_EQ(w.AAA, 255);
}

// For the drag from (2, 3) to (10, 6), dot (6, 3) lies on the top edge and (6, 5) inside. The
// hollow box sets the first and not the second; the filled one sets the inside too and still stops
// at the corner, so (11, 6) stays dark. Bf draws nothing, because a style must match in case.
INSTANTIATE_TEST_SUITE_P(, LineTool,
    ::testing::Values(
        // A line stops before its end dot.
        ShapeCase {
            "Line", " ", { { 2, 3, kRed }, { 10, 6, 0 }, { 6, 3, 0 }, { 2, 6, 0 }, { 11, 6, 0 } } },
        ShapeCase { "HollowBox", "B",
            { { 2, 3, kRed }, { 10, 6, kRed }, { 6, 3, kRed }, { 2, 6, kRed }, { 6, 5, 0 } } },
        ShapeCase { "FilledBox", "BF",
            { { 2, 3, kRed }, { 10, 6, kRed }, { 6, 5, kRed }, { 11, 6, 0 }, { 1, 3, 0 } } },
        ShapeCase { "NoShape", "Bf",
            { { 2, 3, 0 }, { 10, 6, 0 }, { 6, 3, 0 }, { 6, 5, 0 }, { 2, 6, 0 } } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ToolsTest, OpeningTheToolShowsTheFrameInDrawingMode)
{
    Form1Probe &w = startSign();
    EXPECT_FALSE(w.Frame2.visible());
    ASSERT_TRUE(w.HBG.enabled());
    w.HBG.click();
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_EQ(w.form2().previewMouseMode(), texts::previewModeDraw);
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存1"));
    EXPECT_EQ(w.AAA, 0);
    EXPECT_EQ(dialogs.beeps(), 1);
    w.Command2.click();
    EXPECT_FALSE(w.Frame2.visible());
    // Closing hides the frame but leaves the mode word as it is, so the word alone does not tell
    // whether the tool is open.
    EXPECT_EQ(w.form2().previewMouseMode(), texts::previewModeDraw);
}

TEST_F(ToolsTest, ColourBoxGivesTheShapesColour)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    w.HYS.setText(QStringLiteral("65535"));
    // A filled box from (1, 1) to (3, 3) covers its middle dot (2, 2), which a hollow one would
    // leave dark.
    w.HTX.setText(QStringLiteral("BF"));
    drag({ 1, 1 }, { 3, 3 });
    EXPECT_EQ(dot(2, 2), 65535);
}

TEST_F(ToolsTest, RightButtonOnThePreviewOnlyBeeps)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    // Opening the tool beeps as well, so the count starts again here. The two beeps are one for
    // the press and one for the release.
    dialogs.clear();
    QWidget *preview = w.Picture1.widget();
    QTest::mousePress(preview, Qt::RightButton, {}, { 2, 2 });
    QTest::mouseRelease(preview, Qt::RightButton, {}, { 8, 8 });
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(w.AAA, 255);
    EXPECT_EQ(dot(2, 2), 0);
    EXPECT_FALSE(exists(texts::toolBeforePicture));
}

TEST_F(ToolsTest, WithTheFrameClosedADragDrawsNothing)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    // The mode word is still the drawing one after this, so it is the hidden frame that keeps the
    // drag from drawing.
    w.Command2_Click();
    drag({ 2, 3 }, { 10, 3 });
    EXPECT_EQ(dot(2, 3), 0);
    EXPECT_FALSE(exists(texts::toolAfterPicture));
}

TEST_F(ToolsTest, CornerEditsMoveTheShapeAfterARelease)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    w.HTX.setText(QStringLiteral("B"));
    drag({ 2, 2 }, { 6, 6 });
    ASSERT_EQ(dot(6, 6), kRed);
    // Moves the right edge from 6 to 7.
    w.PX1ADD.click();
    EXPECT_EQ(w.PX1.text(), QStringLiteral("7"));
    EXPECT_EQ(dot(6, 4), 0); // the old right edge is gone: redrawn from the before picture
    EXPECT_EQ(dot(7, 4), kRed);
    w.PX0DEC.click();
    w.PX0DEC.click();
    w.PX0DEC.click();
    // Three steps down from 2. A corner may lie outside the picture; the part of the box inside it
    // is still drawn, here the top edge from column 0 on.
    EXPECT_EQ(w.PX0.text(), QStringLiteral("-1"));
    EXPECT_EQ(dot(0, 2), kRed);
    // Typing into a box redraws too; a box without a number counts as 0.
    w.PY1.setText(QString());
    // PY1 now counts as 0 while PY0 is 2, so the box runs from row 2 up to row 0. The second
    // corner may lie above the first.
    EXPECT_EQ(dot(3, 0), kRed);
}

TEST_F(ToolsTest, CornerEditsAfterAPressRedrawNothing)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    // Press without release. The first corner is already in its boxes, but an edit must not draw
    // until the drag has ended.
    QTest::mousePress(w.Picture1.widget(), Qt::LeftButton, {}, { 2, 2 });
    w.PX1.setText(QStringLiteral("9"));
    EXPECT_EQ(dot(2, 2), 0);
    EXPECT_EQ(w.PX0.text(), QStringLiteral("2"));
}

// Without a before picture a corner edit leaves the preview as it is.
TEST_F(ToolsTest, CornerEditWithoutTheBeforePictureRedrawsNothing)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    drag({ 2, 2 }, { 6, 2 });
    ASSERT_TRUE(QFile::remove(path(texts::toolBeforePicture)));
    w.PX1.setText(QStringLiteral("9"));
    EXPECT_EQ(dot(2, 2), kRed);
    // Dot (8, 2) would be red if the shape had been drawn again as far as column 9. The shape
    // already drawn stays, as there is no picture to go back to.
    EXPECT_EQ(dot(8, 2), 0);
}

TEST_F(ToolsTest, StyleBoxCapitalisesAndCycles)
{
    Form1Probe &w = startSign();
    w.HTX.setText(QStringLiteral("b"));
    EXPECT_EQ(w.HTX.text(), QStringLiteral("B"));
    w.HTX.setText(QStringLiteral("bf"));
    EXPECT_EQ(w.HTX.text(), QStringLiteral("BF"));
    // Just b and bf in small letters are turned into capitals; a mixed spelling stays as typed.
    w.HTX.setText(QStringLiteral("bF"));
    EXPECT_EQ(w.HTX.text(), QStringLiteral("bF"));
    struct Step {
        const char *from, *to;
    };
    // A double click goes from blank to B, to BF and back to blank. Any other content, such as X,
    // goes to blank and so joins the round again.
    for (const Step &s :
        { Step { "BF", " " }, Step { " ", "B" }, Step { "B", "BF" }, Step { "X", " " } }) {
        w.HTX.setText(QString::fromUtf8(s.from));
        QTest::mouseDClick(w.HTX.lineEdit(), Qt::LeftButton);
        EXPECT_EQ(w.HTX.text(), QString::fromUtf8(s.to)) << s.from;
    }
}

TEST_F(ToolsTest, ColourBoxDoubleClickAsksTheColourDialog)
{
    Form1Probe &w = startSign();
    dialogs.answerColor(65535);
    QTest::mouseDClick(w.HYS.lineEdit(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked().size(), 1);
    // The dialog is offered the colour in the box, here 255. A cancelled dialog leaves the box as
    // it was, which the second double click checks.
    EXPECT_EQ(dialogs.asked()[0].color, 255u);
    EXPECT_EQ(w.HYS.text(), QStringLiteral("65535"));
    EXPECT_EQ(dialogs.beeps(), 3);
    dialogs.cancelColor();
    w.HYS_DblClick();
    EXPECT_EQ(w.HYS.text(), QStringLiteral("65535"));
}

// The member pointers let one test check the boxes of either zone. mode is a reference, so the
// string given must outlive the case; a temporary would not.
struct ZoneCase {
    const char *name;
    const QString &mode;
    const char *colour;
    int colourValue;
    forms::TextBox Form2Probe::*x0, Form2Probe::*y0, Form2Probe::*x1, Form2Probe::*y1;
};

class ZonePicking : public ToolsTest, public ::testing::WithParamInterface<ZoneCase>
{
};

TEST_P(ZonePicking, DragWritesTheZoneBoxesOfTheSettingsWindow)
{
    const ZoneCase &c = GetParam();
    Form1Probe &w = startSign();
    Form2Probe &f = w.form2();
    f.setPreviewMouseMode(c.mode);
    w.showZonePicking(QString::fromUtf8(c.colour));
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_EQ(w.HTX.text(), QStringLiteral("B"));
    // Columns are turned into bytes of eight dots and rows are counted in dots, both from 1.
    // Column 0 gives byte 1 and column 63 gives 63 / 8 + 1 = 8; rows 16 and 31 give 17 and 32.
    drag({ 0, 16 }, { 63, 31 });
    EXPECT_EQ((f.*c.x0).text(), QStringLiteral("1"));
    EXPECT_EQ((f.*c.y0).text(), QStringLiteral("17"));
    EXPECT_EQ((f.*c.x1).text(), QStringLiteral("8"));
    EXPECT_EQ((f.*c.y1).text(), QStringLiteral("32"));
    EXPECT_EQ(dot(0, 16), c.colourValue);
    EXPECT_EQ(dot(63, 31), c.colourValue);
    EXPECT_EQ(dot(63, 16), c.colourValue);
    EXPECT_EQ(dot(20, 20), 0);
    EXPECT_TRUE(exists(texts::toolBeforePicture));
    EXPECT_TRUE(exists(texts::toolAfterPicture));

    // A corner edit writes all four boxes again.
    w.PX1DEC.click();
    // Column 62 still lies in the eighth byte, so the box keeps its value. Column 8 is the first
    // dot of the second byte.
    EXPECT_EQ((f.*c.x1).text(), QStringLiteral("8"));
    w.PX0.setText(QStringLiteral("8"));
    EXPECT_EQ((f.*c.x0).text(), QStringLiteral("2"));
    w.PY1.setText(QStringLiteral("20"));
    EXPECT_EQ((f.*c.y1).text(), QStringLiteral("21"));
}

INSTANTIATE_TEST_SUITE_P(, ZonePicking,
    ::testing::Values(
        ZoneCase { "PageFlip", texts::previewModePageFlipZone, "65280", kGreen, &Form2Probe::FYQX0,
            &Form2Probe::FYQY0, &Form2Probe::FYQX1, &Form2Probe::FYQY1 },
        ZoneCase { "Main", texts::previewModeMainZone, "255", kRed, &Form2Probe::ZXQX0,
            &Form2Probe::ZXQY0, &Form2Probe::ZXQX1, &Form2Probe::ZXQY1 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ToolsTest, AZoneModeTakesABoxWhateverTheStyle)
{
    Form1Probe &w = startSign();
    w.form2().setPreviewMouseMode(texts::previewModeMainZone);
    w.showZonePicking(QStringLiteral("255"));
    // A blank style would draw a line from (8, 8) to (15, 15). The two dots checked are the other
    // corners, which such a line does not touch.
    w.HTX.setText(QStringLiteral(" "));
    drag({ 8, 8 }, { 15, 15 });
    EXPECT_EQ(dot(15, 8), kRed);
    EXPECT_EQ(dot(8, 15), kRed);
}

TEST_F(ToolsTest, OtherModeWordsLeaveTheZoneBoxes)
{
    Form1Probe &w = startSign();
    Form2Probe &f = w.form2();
    const QString before = f.FYQX0.text();
    w.showZonePicking(QStringLiteral("255"));
    // A word that is neither the drawing mode nor a zone mode makes the drag do nothing, even with
    // the frame open: no dots, no zone boxes and no before picture.
    f.setPreviewMouseMode(QStringLiteral("XY"));
    drag({ 8, 8 }, { 15, 15 });
    EXPECT_EQ(f.FYQX0.text(), before);
    EXPECT_EQ(dot(8, 8), 0);
    EXPECT_FALSE(exists(texts::toolBeforePicture));
}

TEST_F(ToolsTest, SnapshotRingSavesAndStepsBack)
{
    Form1Probe &w = startSign();
    // TEMPLE.BMP begins like a snapshot but has no slot number, so it must survive the clearing
    // that opening the tool does; TEMP5.bmp must not.
    put(QStringLiteral("TEMPLE.BMP"), "operator's own");
    put(QStringLiteral("TEMP5.bmp"), "old snapshot");
    w.HBG_Click();
    EXPECT_FALSE(exists(QStringLiteral("TEMP5.bmp")));
    EXPECT_TRUE(exists(QStringLiteral("TEMPLE.BMP")));
    for (int slot = 1; slot <= 3; ++slot) {
        // Each snapshot has one dot more than the one before: slot 1 holds dot 1, slot 3 holds
        // dots 1 to 3. The last dot thus tells which slot was loaded.
        w.Picture1.canvas().pset(slot, 0, kRed);
        w.Command3.click();
        EXPECT_TRUE(exists(QStringLiteral("TEMP%1.bmp").arg(slot)));
    }
    // The caption shows the slot the next save will use, not the one last written.
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存4"));
    // From here on a dot on the preview can only have come from a snapshot file.
    blankPreview();
    dialogs.clear();
    w.Command4.click();
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存3"));
    EXPECT_EQ(dot(3, 0), kRed);
    w.Command4.click();
    EXPECT_EQ(dot(3, 0), 0);
    EXPECT_EQ(dot(2, 0), kRed);
    EXPECT_EQ(dialogs.beeps(), 2);
    // The first of these reaches slot 1 and the second stays there: stepping back does not go
    // round to 9.
    w.Command4.click();
    w.Command4.click();
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存1"));
    EXPECT_EQ(w.snapno(), 1);
    w.Command5.click();
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存2"));
}

TEST_F(ToolsTest, SnapshotRingWrapsFromNineToOne)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    // The ninth save fills TEMP9.bmp and sets the next slot to 1, so a tenth would overwrite the
    // oldest.
    for (int i = 0; i < 9; ++i)
        w.Command3.click();
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存1"));
    EXPECT_TRUE(exists(QStringLiteral("TEMP9.bmp")));
    // Eight steps lead from 1 to 9 and the last two change nothing. Saving goes round, stepping
    // forward does not.
    for (int i = 0; i < 10; ++i)
        w.Command5.click();
    EXPECT_EQ(w.Command3.caption(), QStringLiteral("保存9"));
    EXPECT_EQ(w.snapno(), 9);
}

TEST_F(ToolsTest, CoordinateBoxFollowsTheMouseOverTheSign)
{
    Form1Probe &w = startSign();
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 4), QPointF(12, 4), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(w.Picture1.widget(), &move);
    EXPECT_TRUE(w.ZB.visible());
    // Column 12 is shown as 13, counted from 1. In bytes it is 12 / 8 + 1 = 2 with 4 dots over,
    // written 2.4; the dot within the byte counts from 0.
    EXPECT_EQ(w.ZB.text(), QStringLiteral("X= 13,Y= 5\r\nX=2.4byte"));
    w.Picture1_MouseMove(0, 0, 63, 31);
    EXPECT_TRUE(w.ZB.visible());
    // Column 63 is the last one of this sign, so 64 is already beside it and the box is hidden.
    w.Picture1_MouseMove(0, 0, 64, 4);
    EXPECT_FALSE(w.ZB.visible());
    w.Picture1_MouseMove(0, 0, 3, 3);
    ASSERT_TRUE(w.ZB.visible());
    w.Form_MouseMove();
    EXPECT_FALSE(w.ZB.visible());
}

} // namespace
