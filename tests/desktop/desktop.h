#pragma once
// What the tests under a window manager share: why they cannot run here, the window manager's
// own view of the windows (read with xprop), and waiting for it to settle.
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace desktop
{

// Empty when the display and its window manager are up.
const std::string &skipReason();

// The client windows from the bottom of the stack to the top, as the window manager keeps them.
QList<WId> stacking();
// The window the window manager has made active; 0 for none.
WId activeWindow();
// `front` is shown, active for the window manager and for the program, and above every window
// of `behind` in the stack.
bool inFrontWithFocus(const QWidget &front, const QList<const QWidget *> &behind);

// Lets events run until `done` has held at three looks in a row, a tenth of a second apart,
// or the bound is up.
bool settle(const std::function<bool()> &done);
// Lets events run until the window system shows every one of `windows`.
bool shown(const QList<const QWidget *> &windows);

// A window's frame on the screen, title bar and borders included.
QRect frameOnScreen(const QWidget &w);
QRect availableArea(const QWidget &w);

// A key pressed and let go through XTEST, where the window system sends it: to the window
// that has the focus.
bool pressKey(const char *key);
// Activates a window as the operator does, by clicking it or through the task bar.
bool activateAsOperator(const QWidget &w);

// The windows, their frames, the stack and the active window, for a failure's message.
std::string describe(const QList<const QWidget *> &windows);

} // namespace desktop

#define SKIP_WITHOUT_DESKTOP()                                                                     \
    if (!desktop::skipReason().empty())                                                            \
    GTEST_SKIP() << desktop::skipReason()
