// The zone view, picking and applying, the capacity calculator and the clock tools as the
// operator reaches them in the window.
#include "core/blocks/texts.h"
#include "core/drawing/drawing_texts.h"
#include "tests/form2/settings_fixture.h"

#include <QTest>

namespace
{

using Tools = SettingsWindowTest;

// Columns count bytes of 8 dots and rows count dots, both from 1. On a sign of 240 x 32 the
// page-flip zone has columns 1 to 8 and rows 17 to 32, which is 64 x 16 dots. The main zone has
// columns 9 to 30, which is 22 * 8 = 176 dots, on the same rows. The two arrays are paired by
// index, so they must keep the same order.
void zoneExample(Form2Probe &f)
{
    const char *values[] = { "240", "32", "1", "17", "8", "32", "9", "17", "30", "32" };
    forms::TextBox *boxes[] = { &f.LEDX, &f.LEDY, &f.FYQX0, &f.FYQY0, &f.FYQX1, &f.FYQY1, &f.ZXQX0,
        &f.ZXQY0, &f.ZXQX1, &f.ZXQY1 };
    for (int i = 0; i < 10; ++i)
        boxes[i]->setText(QString::fromLatin1(values[i]));
}

// The page-flip zone's addresses lie 32 above the main zone's: 5 becomes 37 and the main zone
// brings it back to 5. An address already in the range, such as 40, is left alone, so applying a
// zone twice does not add 32 twice.
TEST_F(Tools, ApplyingAZoneMovesTheAddressIntoItsRange)
{
    Form2Probe &f = start();
    Form1Probe &w = *window;
    zoneExample(f);
    w.PH.setText(QStringLiteral("5"));
    f.Label16_DblClick();
    EXPECT_EQ(w.TextLEN.text(), QStringLiteral("64"));
    EXPECT_EQ(w.TextWID.text(), QStringLiteral("16"));
    EXPECT_EQ(w.PH.text(), QStringLiteral("37"));
    EXPECT_EQ(w.session.link.COD, 37);
    f.Label19_DblClick();
    EXPECT_EQ(w.TextLEN.text(), QStringLiteral("176"));
    EXPECT_EQ(w.PH.text(), QStringLiteral("5"));
    w.PH.setText(QStringLiteral("40"));
    f.Label16_DblClick();
    EXPECT_EQ(w.PH.text(), QStringLiteral("40"));
    // Takes the whole sign, 240 x 32, instead of one of its zones.
    f.LEDX_DblClick();
    EXPECT_EQ(w.TextLEN.text(), QStringLiteral("240"));
    EXPECT_EQ(w.TextWID.text(), QStringLiteral("32"));
}

// Sends real mouse events to the widgets where other tests call the handlers directly, so this one
// also covers the connection between box and handler.
TEST_F(Tools, DoubleClicksOnTheBoxes)
{
    Form2Probe &f = start();
    zoneExample(f);
    QTest::mouseDClick(f.LEDY.widget(), Qt::LeftButton);
    EXPECT_EQ(window->TextLEN.text(), QStringLiteral("240"));
    EXPECT_EQ(window->TextWID.text(), QStringLiteral("32"));
    f.ZKLX.setText(QStringLiteral("32"));
    QTest::mouseDClick(f.ZKLX.widget(), Qt::LeftButton);
    EXPECT_EQ(f.SFX.text(), QStringLiteral("042"));
    // Cleared first, so the 255 can only come from the double-click. This is the same double-click
    // that stops a font download.
    f.halt_flag = 0;
    QTest::mouseDClick(f.ZKYS.widget(), Qt::LeftButton);
    EXPECT_EQ(f.halt_flag, 255);
}

// With the first column at 1 and the last at 0 the width is 0 - 1 + 1 = 0, and a sign height of 0
// is refused in the same way. The address must stay too: a zone applied only in part would turn
// the 5 into 37.
TEST_F(Tools, AZoneOfNoSizeLeavesTheMainWindowAsItIs)
{
    Form2Probe &f = start();
    Form1Probe &w = *window;
    zoneExample(f);
    w.TextLEN.setText(QStringLiteral("128"));
    w.TextWID.setText(QStringLiteral("16"));
    w.PH.setText(QStringLiteral("5"));
    f.FYQX1.setText(QStringLiteral("0")); // last column before the first
    f.Label16_DblClick();
    f.LEDY.setText(QStringLiteral("0"));
    f.LEDX_DblClick();
    EXPECT_EQ(w.TextLEN.text(), QStringLiteral("128"));
    EXPECT_EQ(w.TextWID.text(), QStringLiteral("16"));
    EXPECT_EQ(w.PH.text(), QStringLiteral("5"));
}

// Viewing also clears the mode word left by picking a zone, and sets the main window to the size
// of the whole sign.
TEST_F(Tools, ZoneViewDrawsBothZonesAndNamesThem)
{
    Form2Probe &f = start();
    zoneExample(f);
    f.N20Y.setText(QStringLiteral("000"));
    f.XY.setText(texts::previewModePageFlipZone);
    f.Command33.click();
    EXPECT_EQ(f.XY.text(), QString());
    EXPECT_EQ(window->TextLEN.text(), QStringLiteral("240"));
    ASSERT_FALSE(dialogs.asked().isEmpty());
    EXPECT_EQ(dialogs.asked().last().prompt, QStringLiteral("翻頁區,主顯區,時鐘選擇顯示"));
    const Canvas &c = window->Picture1.canvas();
    // The first and last dot of each zone. Column 8 ends at dot 8 * 8 - 1 = 63 and column 9 starts
    // at 64, so an error of one at the border shows in one of the two. Row 17 is y = 16.
    EXPECT_EQ(c.point(0, 16), 0x00FF00);
    EXPECT_EQ(c.point(63, 31), 0x00FF00);
    EXPECT_EQ(c.point(64, 16), 0xFF00FF);
    EXPECT_EQ(c.point(239, 31), 0xFF00FF);
}

// The page-flip zone is picked by a double-click and the main zone by a single click. Each asks
// first, and a "no" leaves the mode word of the last pick in place.
TEST_F(Tools, PickingAZoneSetsTheModeWord)
{
    Form2Probe &f = start();
    dialogs.answerYes();
    f.FYQXY_DblClick();
    EXPECT_EQ(f.XY.text(), QStringLiteral("FYQHBG"));
    EXPECT_EQ(f.SM.text(), QStringLiteral("選擇 翻頁區"));
    // The main window's tool is a hollow box in the zone's colour, its frame shown.
    Form1Probe &w = *window;
    EXPECT_EQ(w.HTX.text(), QStringLiteral("B"));
    // Colours are shown as decimal numbers with red in the lowest byte: 65280 is 0x00FF00, green,
    // and the 255 further down is red.
    EXPECT_EQ(w.HYS.text(), QStringLiteral("65280"));
    // isHidden() asks only whether the frame itself was hidden; isVisible() would also depend on
    // its parents being shown.
    EXPECT_FALSE(w.Frame2.widget()->isHidden());
    dialogs.answerYes();
    f.ZXQXY_Click();
    EXPECT_EQ(f.XY.text(), QStringLiteral("ZXQHBG"));
    EXPECT_EQ(f.SM.text(), QStringLiteral("選擇主顯區"));
    EXPECT_EQ(w.HYS.text(), QStringLiteral("255"));
    EXPECT_EQ(dialogs.beeps(), 2);
    dialogs.answerNo();
    f.FYQXY_DblClick();
    EXPECT_EQ(f.XY.text(), QStringLiteral("ZXQHBG"));
    EXPECT_EQ(dialogs.asked().last().prompt, QStringLiteral("選擇翻頁區,確定?"));
}

// The boxes correct themselves as the text changes. Starts are sent counted from 0, so a first
// column or row of 0 would become -1.
TEST_F(Tools, MainZoneFirstCornerStaysAtOneOrMore)
{
    Form2Probe &f = start();
    f.ZXQX0.setText(QString());
    EXPECT_EQ(f.ZXQX0.text(), QStringLiteral("001"));
    f.ZXQY0.setText(QStringLiteral("0"));
    EXPECT_EQ(f.ZXQY0.text(), QStringLiteral("001"));
}

// The answer is set before the double-click because the question about the number of pages comes
// up inside it. The result goes to Text1, which shares its place with Frame3, so showing one has
// to hide the other.
TEST_F(Tools, CapacityInText1)
{
    Form2Probe &f = start();
    Form1Probe &w = *window;
    zoneExample(f);
    w.Combo3.setListIndex(0);
    f.ZKLX.setText(QStringLiteral("16"));
    dialogs.answerInput(QStringLiteral("1"));
    f.Label20_DblClick();
    EXPECT_EQ(dialogs.asked().last().prompt, QStringLiteral("翻頁區最大幕:1~ 256"));
    EXPECT_EQ(dialogs.asked().last().title, QStringLiteral("輸入翻頁區的實際幕數"));
    EXPECT_EQ(f.Text1.text(),
        QStringLiteral("大卡最大幕:\r\n大卡1RAM= 179PAGES,2RAM= 362幕\r\n翻頁幕= 1幕\r\n"));
    EXPECT_TRUE(f.Text1.visible());
    EXPECT_FALSE(f.Frame3.visible());
    EXPECT_EQ(dialogs.beeps(), 3);

    // A first column of 0 means there is no page-flip zone. The text gets another heading and a
    // line for the small card, while 179 and 362 stay, as the main zone has not changed.
    f.FYQX0.setText(QStringLiteral("0"));
    f.Label20_DblClick();
    EXPECT_EQ(f.Text1.text(),
        QStringLiteral("系統卡最大幕:\r\n大卡1RAM= 179幕,2RAM= 362幕\r\n小卡RAM256= "
                       "44幕,RAM1024=4*RAM256"));

    // A main zone of no size: one line, no question.
    f.ZXQY1.setText(QStringLiteral("16"));
    f.Label20_DblClick();
    EXPECT_EQ(f.Text1.text(), texts::capacityNoMainZone);
}

// The code is compared as text: "016" does not bring the positions of "16", and the boxes still
// show those of 32.
TEST_F(Tools, DefaultClockPositionsForTheFontCode)
{
    Form2Probe &f = start();
    forms::TextBox *xs[] = { &f.N20X, &f.N09X, &f.YUEX, &f.RIX, &f.XQX, &f.SFX, &f.MIAOX };
    // Reads the boxes anew at each call, so one list of pointers serves all three comparisons.
    auto texts = [&] {
        QStringList out;
        for (forms::TextBox *b : xs)
            out << b->text();
        return out;
    };
    f.ZKLX.setText(QStringLiteral("32"));
    f.ZKLX_DblClick();
    EXPECT_EQ(texts(), QStringList({ "000", "004", "012", "020", "029", "042", "051" }));
    f.ZKLX.setText(QStringLiteral("016"));
    f.ZKLX_DblClick();
    EXPECT_EQ(texts(), QStringList({ "000", "004", "012", "020", "029", "042", "051" }));
    f.ZKLX.setText(QStringLiteral("16"));
    f.ZKLX_DblClick();
    EXPECT_EQ(texts(), QStringList({ "000", "002", "006", "010", "015", "022", "027" }));
}

// The size is set before the dot is drawn, since x = 250 needs a canvas wider than 250. The dot is
// green, so it cannot be taken for part of the red clock.
TEST_F(Tools, ClockPreviewClearsTheDrawingAndDrawsInRed)
{
    Form2Probe &f = start();
    Form1Probe &w = *window;
    w.TextLEN.setText(QStringLiteral("256"));
    w.TextWID.setText(QStringLiteral("32"));
    Canvas &c = w.Picture1.canvas();
    ASSERT_TRUE(c.pset(250, 30, 0x00FF00));
    f.Command18.click();
    EXPECT_EQ(c.point(250, 30), 0);
    // Counts red dots over the whole 256 x 32 area. Only their presence is required, so the shape
    // and place of the digits can change without breaking this test.
    int red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x)
            red += c.point(x, y) == 0x0000FF;
    EXPECT_GT(red, 0);
}

} // namespace
