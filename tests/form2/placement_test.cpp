// Where the settings window opens and what it shows whole, and the PC timing frame dropped on
// itself to uncover its table from under Text1.
#include "forms/screenfit.h"
#include "tests/form2/settings_fixture.h"
#include "tests/support/caption_fit.h"

#include <QGroupBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace
{

using Placement = SettingsWindowTest;

// The offscreen screen is lower than the settings window's areas: they scroll inside it.
TEST_F(Placement, TheWindowOpensInsideTheScreenAtStartUpAndAtEveryReload)
{
    copyData();
    Form2Probe &f = start();
    const QRect area = f.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(f.frameGeometry()));
    window->SMCZ_Click();
    EXPECT_TRUE(area.contains(f.frameGeometry()));
    window->Form_Load();
    ASSERT_TRUE(f.isVisible());
    EXPECT_TRUE(area.contains(f.frameGeometry()));
    EXPECT_TRUE(area.contains(window->frameGeometry()));
}

TEST_F(Placement, EveryCaptionShowsWhole)
{
    copyData();
    Form2Probe &f = start();
    // Every area shown, the frames' captions grown by their menus' suffixes.
    window->SMCZ_Click();
    window->SZDSFSB_Click();
    window->DSXX_Click();
    window->Form_Load();
    EXPECT_EQ(captionfit::cutCaptions(f), QStringList());
    EXPECT_GE(f.frameGeometry().width(),
        forms::titleFrameWidth(f.windowTitle(), f.windowHandle()->frameMargins()));
}

class SettingsWindowFrames : public SettingsWindowTest,
                             public ::testing::WithParamInterface<captionfit::DesktopFont>
{
    captionfit::ScopedAppFont m_font { GetParam() };
};

TEST_P(SettingsWindowFrames, NoControlOfAFrameLiesOverAnother)
{
    copyData();
    Form2 &f = start();
    window->SMCZ_Click();
    window->SZDSFSB_Click();
    window->DSXX_Click();
    ASSERT_EQ(f.findChildren<QGroupBox *>().size(), 6);
    EXPECT_EQ(captionfit::frameOverlaps(f), QStringList());
}

INSTANTIATE_TEST_SUITE_P(, SettingsWindowFrames, ::testing::ValuesIn(captionfit::kDesktopFonts),
    [](const auto &info) { return std::string(info.param.name); });

struct DropCase {
    const char *name;
    Qt::MouseButton button;
    // Where the press and the release are, as points of the window.
    enum Place { Caption, FurtherAlongTheCaption, Text1 } press, release;
    bool text1Shown; // after the release
};

void PrintTo(const DropCase &c, std::ostream *os)
{
    *os << c.name;
}

class Frame3Drop : public SettingsWindowTest, public ::testing::WithParamInterface<DropCase>
{
protected:
    // A point of the window on `place`.
    QPoint at(const Form2Probe &f, DropCase::Place place) const
    {
        const QWidget *frame = f.Frame3.widget();
        const int captionRow = frame->contentsMargins().top() / 2;
        switch (place) {
        case DropCase::Caption:
            return frame->mapTo(&f, QPoint(frame->width() - 12, captionRow));
        case DropCase::FurtherAlongTheCaption:
            return frame->mapTo(&f, QPoint(frame->width() - 60, captionRow));
        case DropCase::Text1:
            return f.Text1.widget()->mapTo(&f, f.Text1.widget()->rect().center());
        }
        return {};
    }
};

// With the menu SMCZ, Text1 lies over the PC timing frame; the frame's caption stays
// uncovered, so a press on it let go over the frame uncovers the table.
TEST_P(Frame3Drop, UncoversTheTableOnlyWhenDroppedOnTheFrame)
{
    const DropCase &c = GetParam();
    copyData();
    Form2Probe &f = start();
    window->SMCZ_Click();
    ASSERT_TRUE(f.Text1.visible());
    ASSERT_TRUE(f.Frame3.visible());
    const QPoint caption = at(f, DropCase::Caption);
    ASSERT_EQ(f.childAt(caption), f.Frame3.widget()) << "Text1 covers the frame's caption";

    QWidget *pressed = f.childAt(at(f, c.press));
    ASSERT_NE(pressed, nullptr);
    QTest::mousePress(pressed, c.button, {}, pressed->mapFrom(&f, at(f, c.press)));
    QTest::mouseRelease(pressed, c.button, {}, pressed->mapFrom(&f, at(f, c.release)));
    EXPECT_EQ(f.Text1.visible(), c.text1Shown);
    EXPECT_TRUE(f.Frame3.visible());
}

INSTANTIATE_TEST_SUITE_P(, Frame3Drop,
    ::testing::Values(DropCase { "AClickOnTheCaption", Qt::LeftButton, DropCase::Caption,
                          DropCase::Caption, false },
        DropCase { "AShortDragAlongTheCaption", Qt::LeftButton, DropCase::Caption,
            DropCase::FurtherAlongTheCaption, false },
        DropCase { "LetGoOverText1", Qt::LeftButton, DropCase::Caption, DropCase::Text1, true },
        DropCase { "PressedOnText1", Qt::LeftButton, DropCase::Text1, DropCase::Caption, true },
        DropCase { "TheRightButton", Qt::RightButton, DropCase::Caption, DropCase::Caption, true }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
