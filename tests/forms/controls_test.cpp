/*
 * Checks the thin wrappers around Qt widgets that give the forms their control behaviour, along
 * with the conversion from twips to pixels and the wait pointer. The scroll bar and menu tests
 * each use a fixture that connects a handler and records what it saw, so a test can tell both
 * whether the handler ran and what state it found. Handlers run inside the call that causes them,
 * so no test here needs an event loop. Most checks pin down where the wrappers differ from plain
 * Qt, such as refusing a value instead of clamping it.
 */
#include "forms/control.h"
#include "forms/label.h"
#include "forms/menuitem.h"
#include "forms/pointer.h"
#include "forms/scrollbar.h"
#include "tests/support/print_qstring.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

TEST(Twips, FifteenTwipsArePixel)
{
    // Pixels are twips / 15, rounded to the nearest: 855 / 15 = 57, while 7 / 15 = 0.47 gives 0
    // and 8 / 15 = 0.53 gives 1.
    const struct {
        int twips;
        int pixels;
    } cases[]
        = { { 0, 0 }, { 15, 1 }, { 855, 57 }, { 1095, 73 }, { 6045, 403 }, { 7, 0 }, { 8, 1 } };
    for (const auto &c : cases)
        EXPECT_EQ(forms::twips(c.twips), c.pixels) << c.twips;
    // Position and size are converted alike: 1200 / 15 = 80, 240 / 15 = 16, 1095 / 15 = 73, 375 /
    // 15 = 25.
    EXPECT_EQ(forms::twipsRect(1200, 240, 1095, 375), QRect(80, 16, 73, 25));
}

struct ScrollBarTest : ::testing::Test {
    // Declared before the bar so that the parent widget is destroyed after it.
    QWidget window;
    forms::ScrollBar bar { &window, QStringLiteral("VScroll2"), Qt::Vertical };
    QList<int> seen;
    void SetUp() override
    {
        // The range is set before the handler is connected, so a change of value forced by the new
        // range is not recorded in seen.
        bar.setRange(1, 9999);
        QObject::connect(&bar, &forms::ScrollBar::changed, [this] { seen << bar.value(); });
    }
};

TEST_F(ScrollBarTest, AChangeRunsTheHandlerInsideTheSetter)
{
    EXPECT_TRUE(bar.setValue(5));
    EXPECT_EQ(seen, QList<int> { 5 });
    // The result says whether the value is allowed, not whether it changed, so repeating 5 still
    // gives true.
    EXPECT_TRUE(bar.setValue(5));
    EXPECT_EQ(seen.size(), 1) << "the same value runs nothing";
}

TEST_F(ScrollBarTest, AValueOutsideTheRangeIsRefusedNotClamped)
{
    bar.setValue(9999);
    // A plain QScrollBar would turn 10000 into 9999 and 0 into 1. Here the old value stays and the
    // handler does not run.
    for (int bad : { 10000, 0, -1 }) {
        EXPECT_FALSE(bar.setValue(bad)) << bad;
        EXPECT_EQ(bar.value(), 9999) << bad;
    }
    EXPECT_EQ(seen, QList<int> { 9999 });
}

TEST_F(ScrollBarTest, TheUsersStepRunsTheHandler)
{
    bar.setValue(3);
    // One key press moves the bar by a single step, from 3 to 4, and reaches the same handler as a
    // change made by code.
    QTest::keyClick(bar.scrollBar(), Qt::Key_Down);
    EXPECT_EQ(seen, (QList<int> { 3, 4 }));
}

struct MenuTest : ::testing::Test {
    QWidget window;
    forms::MenuItem top { &window, QStringLiteral("WBCZ"), QStringLiteral("文字") };
    forms::MenuItem item { &window, QStringLiteral("ZDPB"), QStringLiteral("文字自動排版模式") };
    int clicks = 0;
    bool checkedAtClick = false;
    void SetUp() override
    {
        top.add(item);
        QObject::connect(&item, &forms::MenuItem::clicked, [this] {
            ++clicks;
            // The state is taken inside the handler, because a check after the trigger could not
            // show a mark that was changed and then put back.
            checkedAtClick = item.checked();
        });
    }
};

TEST_F(MenuTest, ChoosingACheckedItemLeavesTheCheckToTheHandler)
{
    item.setChecked(true);
    // Qt flips a checkable action before it reports the trigger. The handler must still find the
    // item checked, since changing the mark is left to it.
    item.action()->trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(checkedAtClick);
    EXPECT_TRUE(item.checked());
    EXPECT_TRUE(item.action()->isChecked());
    item.setChecked(false);
    // An unchecked item is not checkable at all, so the trigger has nothing to flip.
    item.action()->trigger();
    EXPECT_FALSE(item.action()->isChecked());
    EXPECT_FALSE(item.action()->isCheckable()) << "no empty check box for an unchecked item";
}

TEST_F(MenuTest, CaptionStateAndCodeClicks)
{
    item.setCaption(QStringLiteral("手動排版方式 "));
    EXPECT_EQ(item.caption(), QStringLiteral("手動排版方式 "));
    EXPECT_EQ(item.action()->text(), QStringLiteral("手動排版方式 "));
    item.setEnabled(false);
    item.setVisible(false);
    EXPECT_FALSE(item.enabled());
    EXPECT_FALSE(item.visible());
    // A disabled QAction ignores trigger(), but click() from code still runs the handler, even on
    // a hidden item.
    item.click();
    EXPECT_EQ(clicks, 1) << "code runs the handler whatever the item's state";
    EXPECT_EQ(item.action()->objectName(), QStringLiteral("ZDPB"));
    ASSERT_NE(top.menu(), nullptr);
    EXPECT_TRUE(top.menu()->actions().contains(item.action()));
}

TEST_F(MenuTest, ADashCaptionIsASeparatorAndTopLevelItemsJoinTheBar)
{
    forms::MenuItem line(&window, QStringLiteral("sep1"), QStringLiteral("-"));
    EXPECT_TRUE(line.action()->isSeparator());
    QMenuBar bar(&window);
    top.addTo(&bar);
    forms::MenuItem own(&window, QStringLiteral("HELPED"), QStringLiteral("幫助"));
    own.addTo(&bar);
    EXPECT_EQ(bar.actions(), (QList<QAction *> { top.action(), own.action() }));
    // An item has a menu only once another item was added to it, as the fixture does with top.
    EXPECT_EQ(own.menu(), nullptr);
}

TEST(Label, Caption)
{
    QWidget window;
    forms::Label label(&window, QStringLiteral("Label1"), QStringLiteral("Frequency"));
    EXPECT_EQ(label.caption(), QStringLiteral("Frequency"));
    label.setCaption(QStringLiteral("Big card"));
    EXPECT_EQ(label.caption(), QStringLiteral("Big card"));
    EXPECT_EQ(label.widget()->objectName(), QStringLiteral("Label1"));
}

TEST(MousePointer, HourglassIsAStateNotAStack)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    forms::showHourglass();
    // QApplication keeps override cursors on a stack. A second push here would leave one behind
    // after the single showNormalPointer() below, so the repeated call must add nothing.
    forms::showHourglass();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(forms::hourglassShown());
    forms::showNormalPointer();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Asking for the normal pointer when it is already shown has no effect.
    forms::showNormalPointer();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(forms::hourglassShown());
}

} // namespace
