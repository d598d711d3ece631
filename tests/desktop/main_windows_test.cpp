// The main program's windows under a window manager: which window is in front and has the
// keyboard after start-up, after a reload and after the menus that open the settings window,
// where the windows open, and how the Flash window stacks.
#include "core/drawing/drawing_texts.h"
#include "forms/qtdialogs.h"
#include "forms/screenfit.h"
#include "main/playlist/form3.h"
#include "main/texts.h"
#include "tests/desktop/desktop.h"
#include "tests/form4/flash_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

namespace
{

using desktop::describe;
using desktop::frameOnScreen;
using desktop::inFrontWithFocus;
using desktop::settle;

class MainWindows : public FlashWindowTest
{
protected:
    Form1Probe &startShown()
    {
        Form1Probe &w = startWithMovie();
        EXPECT_TRUE(desktop::shown({ &w, &w.form2() })) << describe(windows());
        return w;
    }

    QList<const QWidget *> windows() const
    {
        QList<const QWidget *> all;
        if (!window)
            return all;
        all << window.get() << &window->form2();
        if (Form4 *f = window->loadedForm4())
            all << f;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Form3 *>(w))
                all << w;
        }
        return all;
    }

    QList<const QWidget *> othersThan(const QWidget &front) const
    {
        QList<const QWidget *> others = windows();
        others.removeAll(&front);
        return others;
    }

    bool mainInFront() const { return inFrontWithFocus(*window, othersThan(*window)); }

    // Every shown window's frame lies inside the screen's available area.
    void expectInsideTheScreen()
    {
        for (const QWidget *w : windows()) {
            if (!w->isVisible())
                continue;
            EXPECT_TRUE(desktop::availableArea(*w).contains(frameOnScreen(*w)))
                << w->objectName().toStdString() << "\n"
                << describe(windows());
        }
    }
};

TEST_F(MainWindows, StartUpEndsWithTheMainWindowInFrontAndTheSettingsWindowBehindIt)
{
    SKIP_WITHOUT_DESKTOP();
    Form1Probe &w = startShown();
    EXPECT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    EXPECT_TRUE(w.form2().isVisible());
    expectInsideTheScreen();
}

// What the operator was working in when the main window reloads (a text renamed in the play
// list reruns start-up): the main window ends in front all the same.
enum class Before { SettingsWindow, PlayList };

class Reload : public MainWindows, public ::testing::WithParamInterface<Before>
{
};

TEST_P(Reload, EndsWithTheMainWindowInFront)
{
    SKIP_WITHOUT_DESKTOP();
    Form1Probe &w = startShown();
    ASSERT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    const QWidget *front = nullptr;
    if (GetParam() == Before::SettingsWindow) {
        w.SMCZ_Click();
        front = &w.form2();
    } else {
        w.showForm3();
        front = &w.form3();
    }
    ASSERT_TRUE(settle([&] { return inFrontWithFocus(*front, othersThan(*front)); }))
        << describe(windows());

    w.writeChannel(QStringLiteral("WRITERGY"));
    EXPECT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    EXPECT_TRUE(w.form2().isVisible());
    expectInsideTheScreen();
}

INSTANTIATE_TEST_SUITE_P(
    , Reload, ::testing::Values(Before::SettingsWindow, Before::PlayList), [](const auto &info) {
        return std::string(info.param == Before::SettingsWindow ? "SettingsWindow" : "PlayList");
    });

// The operator has dragged the settings window half below the screen's edge: shown again by
// the next reload, it opens inside the screen.
TEST_F(MainWindows, AWindowLeftHalfBelowTheScreensEdgeReopensInsideIt)
{
    SKIP_WITHOUT_DESKTOP();
    Form1Probe &w = startShown();
    ASSERT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    Form2Probe &settings = w.form2();
    const QRect area = desktop::availableArea(settings);
    const QPoint low(area.left() + 40, area.bottom() - settings.height() / 2);
    settings.move(low);
    ASSERT_TRUE(settle([&] { return frameOnScreen(settings).topLeft() == low; }))
        << describe(windows());

    w.writeChannel(QStringLiteral("WRITERGY"));
    EXPECT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    EXPECT_TRUE(settings.isVisible());
    expectInsideTheScreen();
}

// The keyboard is the main window's once start-up has ended: a function key pressed on the
// display, where the window system sends it, reaches the key handler.
TEST_F(MainWindows, AFunctionKeyAfterStartUpReachesTheMainWindow)
{
    SKIP_WITHOUT_DESKTOP();
    Form1Probe &w = startShown();
    ASSERT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    const int page = w.VScroll2.value();
    ASSERT_TRUE(desktop::pressKey("F7"));
    EXPECT_TRUE(settle([&] { return w.VScroll2.value() == page + 1; }))
        << "F7 did not move the page\n"
        << describe(windows());
}

// The menus that open the settings window still bring it to the front with the keyboard.
TEST_F(MainWindows, TheSettingsMenusBringTheSettingsWindowToTheFront)
{
    SKIP_WITHOUT_DESKTOP();
    Form1Probe &w = startShown();
    ASSERT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    w.FDXXB_Click();
    EXPECT_TRUE(settle([&] { return inFrontWithFocus(w.form2(), { &w }); })) << describe(windows());
    expectInsideTheScreen();
}

// The Flash window is an ordinary window: the main window, activated, comes in front of it,
// and it opens beside the preview, not over it.
TEST_F(MainWindows, TheFlashWindowStaysBehindTheActivatedMainWindowAndOffThePreview)
{
    SKIP_WITHOUT_DESKTOP();
    Form1Probe &w = startShown();
    ASSERT_TRUE(settle([&] { return mainInFront(); })) << describe(windows());
    w.FLASHPLAY_Click();
    ASSERT_NE(w.loadedForm4(), nullptr);
    Form4 &flash = *w.loadedForm4();
    ASSERT_TRUE(desktop::shown({ &flash })) << describe(windows());
    const QRect preview(
        w.Picture1.widget()->mapToGlobal(QPoint(0, 0)), w.Picture1.widget()->size());
    EXPECT_FALSE(frameOnScreen(flash).intersects(preview)) << describe(windows());
    expectInsideTheScreen();

    ASSERT_TRUE(desktop::activateAsOperator(w));
    EXPECT_TRUE(settle([&] { return inFrontWithFocus(w, { &flash }); })) << describe(windows());
}

struct InputBoxCase {
    const char *name;
    QString prompt;
    QString title;
};

void PrintTo(const InputBoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class InputBoxes : public MainWindows, public ::testing::WithParamInterface<InputBoxCase>
{
};

// The input boxes of the main window open on the screen, wide enough for the window manager
// to show their whole title.
TEST_P(InputBoxes, ShowTheirWholeTitle)
{
    SKIP_WITHOUT_DESKTOP();
    startShown();
    QRect frame;
    int needed = 0;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        frame = frameOnScreen(*box);
        needed = forms::titleFrameWidth(box->windowTitle(), box->windowHandle()->frameMargins());
        box->reject();
    });
    look.start();
    forms::QtDialogs().inputBox(GetParam().prompt, GetParam().title, QStringLiteral("1"));
    ASSERT_FALSE(frame.isNull()) << "the input box never showed";
    EXPECT_GE(frame.width(), needed);
    EXPECT_TRUE(desktop::availableArea(*window).contains(frame));
}

INSTANTIATE_TEST_SUITE_P(, InputBoxes,
    ::testing::Values(InputBoxCase { "WholeTextRefresh",
                          texts::refreshAllPrompt(QStringLiteral("1")), texts::refreshAllTitle },
        InputBoxCase { "PictureName", texts::bmpNamePrompt, texts::bmpNameTitle }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
