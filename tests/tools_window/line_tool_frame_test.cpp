// The line and box tool's frame as the operator sees it: opaque over the page-record boxes,
// clear of the picture name and the preview, every caption whole, and the coordinate box with
// both its lines.
#include "core/drawing/drawing_texts.h"
#include "tests/support/caption_fit.h"
#include "tests/tools_window/tools_fixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace
{

// Over the page boxes, clear of the picture name and the preview, its own controls inside it.
void expectToolPlaced(Form1Probe &w)
{
    ASSERT_TRUE(w.Frame2.visible());
    const QRect frame = w.Frame2.widget()->geometry();
    for (const forms::Control *over : std::initializer_list<const forms::Control *> {
             &w.Combo1, &w.Combo2, &w.xqd, &w.yqd, &w.xxx, &w.yyy })
        EXPECT_TRUE(frame.contains(over->widget()->geometry())) << over->name().toStdString();
    for (const forms::Control *clear : std::initializer_list<const forms::Control *> {
             &w.LabBMP, &w.pictureCaption, &w.Picture1, &w.VScroll2, &w.cy, &w.PH })
        EXPECT_FALSE(frame.intersects(clear->widget()->geometry())) << clear->name().toStdString();
    for (const forms::Control *inside : std::initializer_list<const forms::Control *> {
             &w.HYS, &w.HTX, &w.PX0, &w.PY1, &w.Command2, &w.Label17 })
        EXPECT_TRUE(QRect(QPoint(), frame.size()).contains(inside->widget()->geometry()))
            << inside->name().toStdString();
}

TEST_F(ToolsTest, TheToolLiesOverThePageBoxesAndClearOfThePictureNameAndThePreview)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    expectToolPlaced(w);
}

// The tool is laid out when it is first shown, also when a zone pick of the settings window
// shows it.
TEST_F(ToolsTest, TheToolShownForAZonePickIsPlacedTheSameWay)
{
    Form1Probe &w = startSign();
    w.showZonePicking(QStringLiteral("1"));
    expectToolPlaced(w);
    EXPECT_EQ(w.HTX.text(), QStringLiteral("B"));
}

// What lies behind the frame does not show through it: the frame looks the same whatever the
// page boxes under it show.
TEST_F(ToolsTest, TheToolsFrameIsOpaque)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    QWidget *client = w.Frame2.widget()->parentWidget();
    const QRect frame = w.Frame2.widget()->geometry();
    const QImage shown = client->grab(frame).toImage();
    for (forms::Control *behind : std::initializer_list<forms::Control *> {
             &w.Combo1, &w.Combo2, &w.xqd, &w.yqd, &w.xxx, &w.yyy, &w.COLOR3 })
        behind->setVisible(false);
    EXPECT_EQ(client->grab(frame).toImage(), shown);
}

TEST_F(ToolsTest, EveryCaptionOfTheToolShowsWhole)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    // The snapshot button's widest caption.
    for (int i = 0; i < 8; ++i)
        w.Command3.click();
    ASSERT_EQ(w.Command3.caption(), QStringLiteral("保存9"));
    EXPECT_EQ(captionfit::cutCaptions(*w.Frame2.widget()), QStringList());
    for (const forms::Label *name : { &w.pictureCaption, &w.LabBMP })
        EXPECT_EQ(captionfit::labelCut(name->label()), QString()) << name->name().toStdString();
}

class ToolUnderADesktopFont : public ToolsTest,
                              public ::testing::WithParamInterface<captionfit::DesktopFont>
{
    captionfit::ScopedAppFont m_font { GetParam() };
};

// The tool has the room of the page boxes it covers and no more, whatever the desktop's font
// (that its controls lie apart, the main window's frame test checks).
TEST_P(ToolUnderADesktopFont, ShowsEveryCaptionWholeInsideIt)
{
    Form1Probe &w = startSign();
    w.HBG_Click();
    for (int i = 0; i < 8; ++i)
        w.Command3.click();
    expectToolPlaced(w);
    EXPECT_EQ(captionfit::cutCaptions(*w.Frame2.widget()), QStringList());
    const QRect inside = QRect(QPoint(), w.Frame2.widget()->size());
    for (const QWidget *c : w.Frame2.widget()->findChildren<QWidget *>())
        EXPECT_TRUE(inside.contains(c->geometry())) << c->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(, ToolUnderADesktopFont, ::testing::ValuesIn(captionfit::kDesktopFonts),
    [](const auto &info) { return std::string(info.param.name); });

struct CoordinateCase {
    const char *name;
    const char *length, *height;
    int x, y;
    const char *text;
};

void PrintTo(const CoordinateCase &c, std::ostream *os)
{
    *os << c.name;
}

class CoordinateBox : public ToolsTest, public ::testing::WithParamInterface<CoordinateCase>
{
};

TEST_P(CoordinateBox, ShowsBothLinesWhole)
{
    const CoordinateCase &c = GetParam();
    Form1Probe &w = startSign(c.length, c.height);
    w.Picture1_MouseMove(0, 0, c.x, c.y);
    ASSERT_TRUE(w.ZB.visible());
    ASSERT_EQ(w.ZB.text(), QString::fromUtf8(c.text));
    QPlainTextEdit *edit = w.ZB.plainTextEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
    EXPECT_FALSE(edit->horizontalScrollBar()->isVisible());
    const int margin = int(edit->document()->documentMargin());
    const QRect room = edit->viewport()->rect().adjusted(margin, margin, -margin, -margin);
    const QStringList lines = w.ZB.text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(line), room.width()) << line.toStdString();
    EXPECT_LE(lines.size() * edit->fontMetrics().lineSpacing(), room.height());
}

INSTANTIATE_TEST_SUITE_P(, CoordinateBox,
    ::testing::Values(CoordinateCase { "SmallSign", "64", "032", 4, 4, "X= 5,Y= 5\r\nX=1.4byte" },
        CoordinateCase { "TheByteColumnOfDotFive", "64", "032", 4, 0, "X= 5,Y= 1\r\nX=1.4byte" },
        CoordinateCase {
            "LongSignsLastDot", "2048", "256", 2047, 255, "X= 2048,Y= 256\r\nX=256.7byte" }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
