// Windows fitted into the screen's available area (on the offscreen platform's screen, whose
// windows have no frame) and widened for their titles.
#include "forms/screenfit.h"
#include "tests/support/print_qstring.h"

#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace
{

struct FitCase {
    const char *name;
    QRect frame;
    QRect fitted;
};

void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

// A screen of 1280 x 1000 whose top 30 rows a panel takes.
const QRect kArea(0, 30, 1280, 970);

class FitInto : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitInto, MovesAndShrinksTheFrameIntoTheArea)
{
    EXPECT_EQ(forms::fitInto(GetParam().frame, kArea), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(, FitInto,
    ::testing::Values(FitCase { "Inside", { 100, 100, 600, 400 }, { 100, 100, 600, 400 } },
        FitCase { "BelowTheBottomEdge", { 0, 317, 1040, 700 }, { 0, 300, 1040, 700 } },
        FitCase { "PastTheRightEdge", { 1081, 200, 300, 403 }, { 980, 200, 300, 403 } },
        FitCase { "AboveAndLeftOfTheArea", { -50, 0, 300, 200 }, { 0, 30, 300, 200 } },
        FitCase { "HigherThanTheArea", { 10, 100, 800, 1200 }, { 10, 30, 800, 970 } },
        FitCase { "LargerThanTheArea", { 300, 300, 2000, 1500 }, { 0, 30, 1280, 970 } },
        FitCase { "ExactlyTheArea", { 0, 30, 1280, 970 }, { 0, 30, 1280, 970 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TitleFrameWidth, GrowsWithTheTitleAndTheFrame)
{
    const QMargins frame(1, 20, 1, 5);
    const int empty = forms::titleFrameWidth(QString(), frame);
    const int titled
        = forms::titleFrameWidth(QStringLiteral("BAUD RATE & FRAME/PAGE NUMBRE"), frame);
    EXPECT_GT(empty, 3 * 20);
    EXPECT_GT(titled, empty + 100);
    EXPECT_EQ(forms::titleFrameWidth(QStringLiteral("T"), { 5, 20, 5, 5 }),
        forms::titleFrameWidth(QStringLiteral("T"), frame) + 8);
    // A title bar higher than the font's needs widens the buttons with it.
    EXPECT_GT(forms::titleFrameWidth(QStringLiteral("T"), { 1, 60, 1, 5 }),
        forms::titleFrameWidth(QStringLiteral("T"), frame));
}

// The bound spares measuring only where it is one: no title and frame need more than it says.
TEST(TitleFrameBound, IsNeverBelowTheMeasuredWidth)
{
    const QString titles[] = { QString(), QStringLiteral("T"), QStringLiteral("WWWWWWWWWWWW"),
        QStringLiteral("@%MW@%MW"), QStringLiteral("BAUD RATE & FRAME/PAGE NUMBRE"),
        QStringLiteral("刷新文本/格式化文本"), QStringLiteral("輸入圖片名(不要后綴名[.BMP])"),
        QStringLiteral("\U0001F600\U0001F600 A") };
    const QMargins frames[] = { {}, { 1, 20, 1, 5 }, { 4, 60, 4, 4 } };
    for (const QString &title : titles) {
        for (const QMargins &frame : frames)
            EXPECT_GE(forms::titleFrameBound(title, frame), forms::titleFrameWidth(title, frame))
                << title.toStdString() << " top " << frame.top();
    }
}

class ScreenFit : public ::testing::Test
{
protected:
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// The offscreen screen is smaller than the windows below; they fit it all the same.
TEST_F(ScreenFit, AWindowLargerThanTheScreenIsShrunkToIt)
{
    QWidget window;
    window.resize(area().width() + 500, area().height() + 400);
    forms::fitBeforeShow(&window);
    EXPECT_LE(window.width(), area().width());
    EXPECT_LE(window.height(), area().height());
}

// Before the window system framed a window, the frame is guessed from the title font: a window
// about as high as the screen leaves just that guessed title bar and border free.
TEST_F(ScreenFit, AWindowAsHighAsTheScreenLeavesRoomForTheGuessedTitleBar)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int guessedBar = QFontMetrics(font).height() + 8;
    for (const int over : { -guessedBar, -2, 0 }) {
        QWidget window;
        window.resize(400, area().height() + over);
        forms::fitBeforeShow(&window);
        EXPECT_EQ(
            window.height(), std::min(area().height() + over, area().height() - guessedBar - 4))
            << over;
    }
}

TEST_F(ScreenFit, AWindowIsNotShrunkBelowWhatItsControlsNeed)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *inside = new QWidget;
    inside->setMinimumSize(area().width() + 100, 50);
    layout->addWidget(inside);
    window.resize(area().width() + 300, 100);
    forms::fitBeforeShow(&window);
    EXPECT_EQ(window.width(), window.minimumSizeHint().width());
}

TEST_F(ScreenFit, AWindowPlacedPartlyOffTheScreenIsMovedOntoIt)
{
    QWidget window;
    window.resize(300, 300);
    window.move(area().right() - 100, area().bottom() - 50);
    forms::fitBeforeShow(&window);
    window.show();
    EXPECT_TRUE(area().contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
}

TEST_F(ScreenFit, AWindowTooNarrowForItsTitleIsWidened)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("刷新文本/格式化文本"));
    window.resize(120, 100);
    forms::fitBeforeShow(&window);
    window.show();
    forms::fitShown(&window);
    EXPECT_GE(window.frameGeometry().width(),
        forms::titleFrameWidth(window.windowTitle(), window.windowHandle()->frameMargins()));
    EXPECT_EQ(window.height(), 100);
}

// A dialog is centred over its window; widened for its title, it stays centred.
TEST_F(ScreenFit, AWidenedDialogStaysCentred)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("輸入圖片名(不要后綴名[.BMP])"));
    dialog.resize(100, 80);
    dialog.move(300, 200);
    const int centre = dialog.frameGeometry().center().x();
    forms::fitBeforeShow(&dialog);
    EXPECT_GT(dialog.width(), 100);
    EXPECT_NEAR(dialog.frameGeometry().center().x(), centre, 1);
}

// Installed once, the fitting applies to every window as it is shown, and again at every later
// showing.
TEST_F(ScreenFit, EveryWindowShownIsFitted)
{
    forms::keepWindowsOnScreen();
    forms::keepWindowsOnScreen();
    QWidget window;
    window.resize(area().width() + 200, area().height() + 200);
    window.show();
    EXPECT_TRUE(area().contains(window.frameGeometry()));
    window.hide();
    window.resize(area().width() + 200, 100);
    window.move(area().left() - 40, area().top());
    window.show();
    EXPECT_TRUE(area().contains(window.frameGeometry()));
}

} // namespace
