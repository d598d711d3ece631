/*
 * Drives the real main window through its text boxes and click handlers and reads back geometry,
 * captions, session values and canvas dots. Each test gets its own window from the fixture's
 * start(), which has already run Form_Load, so files a test needs must be in the folder before
 * that call.
 */
#include "core/canvas/bmp_file.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"

namespace
{

// One sign size, as typed into the boxes, with the pixel layout it must give. The sizes are text
// so that a leading zero, as in "016", is covered too.
struct SizeCase {
    const char *name;
    const char *length;
    const char *height;
    double scrlen;
    int previewWidth, previewHeight, rulerWidth, editorWidth, editorTop, editorHeight, bar;
};

class SignSize : public WindowTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(SignSize, LaysTheWindowOutAroundThePreview)
{
    const SizeCase &c = GetParam();
    Form1Probe &w = start();
    // No case uses 8, so the length set next is a real change whatever Form_Load left in the box.
    w.TextLEN.setText(QStringLiteral("8"));
    w.TextLEN.setText(QString::fromUtf8(c.length));
    w.TextWID.setText(QString::fromUtf8(c.height));
    // The length in units of eight dots, not rounded: 100 gives 12.5.
    EXPECT_EQ(w.session.sign.scrlen, c.scrlen);
    EXPECT_EQ(w.Picture1.canvas().width(), c.previewWidth);
    EXPECT_EQ(w.Picture1.canvas().height(), c.previewHeight);
    EXPECT_EQ(w.Picture1.widget()->geometry(), QRect(0, 64, c.previewWidth, c.previewHeight));
    EXPECT_EQ(w.Picture5.widget()->width(), c.rulerWidth);
    EXPECT_EQ(w.Picture5.widget()->y(), 64 + c.previewHeight + 2);
    EXPECT_EQ(w.Rich1.widget()->geometry(), QRect(-4, c.editorTop, c.editorWidth, c.editorHeight));
    EXPECT_EQ(w.Frame1.widget()->y(), c.bar);
}

// The editor's top is 64 + height + 15 and its bottom meets the bar: height 16 gives 95, and 95 +
// 441 = 536. The bar moves from 536 to 646 between heights 127 and 128. The editor is 28 wider
// than the sign, but only 2 wider at 1024.
INSTANTIATE_TEST_SUITE_P(, SignSize,
    ::testing::Values(SizeCase { "Small", "256", "016", 32, 256, 16, 260, 284, 95, 441, 536 },
        SizeCase { "EditorCapAt1024", "1024", "016", 128, 1024, 16, 1028, 1026, 95, 441, 536 },
        SizeCase { "JustBelowTheCap", "1000", "016", 125, 1000, 16, 1004, 1028, 95, 441, 536 },
        SizeCase { "NoMultipleOf8", "100", "016", 12.5, 100, 16, 104, 128, 95, 441, 536 },
        SizeCase { "Height128", "256", "128", 32, 256, 128, 260, 284, 207, 439, 646 },
        SizeCase { "Height127", "256", "127", 32, 256, 127, 260, 284, 206, 330, 536 },
        // So high that the editor's top lies below the bar: the editor keeps no height.
        SizeCase { "VeryHigh", "256", "600", 32, 256, 600, 260, 284, 679, 0, 646 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowTest, AnEmptiedSizeBoxChangesNothing)
{
    Form1Probe &w = start();
    w.TextLEN.setText(QStringLiteral("256"));
    // Empty text holds no number, so the last size stays in force: 256 / 8 = 32.
    w.TextLEN.setText(QString());
    EXPECT_EQ(w.session.sign.scrlen, 32);
    EXPECT_EQ(w.Picture1.canvas().width(), 256);
}

TEST_F(WindowTest, LayoutModeSwitchesWithItsMessages)
{
    Form1Probe &w = start();
    w.ZDPB_Click();
    EXPECT_FALSE(w.automaticLayout());
    EXPECT_TRUE(w.WBPB.enabled());
    EXPECT_EQ(w.ZDPB.caption(), QStringLiteral("手動排版方式 "));
    w.ZDPB_Click();
    EXPECT_TRUE(w.automaticLayout());
    EXPECT_FALSE(w.WBPB.enabled());
    EXPECT_EQ(w.ZDPB.caption(), QStringLiteral("自動排版方式"));
    EXPECT_EQ(dialogs.prompts(), (QStringList { texts::manualLayoutOn, texts::autoLayoutOn }));
}

TEST_F(WindowTest, UprightAndInverseOptionsToggle)
{
    Form1Probe &w = start();
    w.zdzi_Click();
    EXPECT_EQ(w.zdzi.caption(), QStringLiteral("[倒字]"));
    w.zdzi_Click();
    EXPECT_EQ(w.zdzi.caption(), QStringLiteral("[正字]"));
    const QImage before = w.Picture1.canvas().image();
    w.YSFS_Click();
    EXPECT_EQ(w.session.options.inv_flag, 1);
    EXPECT_TRUE(w.YSFS.checked());
    EXPECT_FALSE(w.ZCYS.checked());
    // Inverse only sets the flag; the preview keeps its dots.
    EXPECT_EQ(w.Picture1.canvas().image(), before);
    w.ZCYS_Click();
    EXPECT_EQ(w.session.options.inv_flag, 0);
    EXPECT_TRUE(w.ZCYS.checked());
}

// Where the page picture does not reach, the preview stays black, as the sign's dots do.
TEST_F(WindowTest, APicturePartlyCoveringThePreviewLeavesTheRestBlack)
{
    copyData();
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(writeBmp24(path(QStringLiteral("CLR.BMP")), white));
    Form1Probe &w = start();
    const Canvas &c = w.Picture1.canvas();
    // The picture covers dots 0 to 7 each way, so (8, 0) is the first one outside it.
    EXPECT_EQ(c.point(0, 0), 0xFFFFFF);
    EXPECT_EQ(c.point(8, 0), 0);
    EXPECT_EQ(c.point(255, 31), 0);
}

TEST_F(WindowTest, ClearingTheDrawingKeepsThePicture)
{
    copyData();
    Form1Probe &w = start();
    Canvas &c = w.Picture1.canvas();
    c.pset(3, 3, 255);
    w.QXZT_Click();
    // Only the dot drawn on top goes; the picture stays loaded.
    EXPECT_EQ(c.point(3, 3), 0);
    EXPECT_TRUE(c.hasPicture());
}

} // namespace
