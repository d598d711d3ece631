#pragma once
// Windows open inside the screen's available area and wide enough for the window system to show
// their whole title. A window's frame (title bar and borders) is known only once the window
// system has shown it: each window is fitted before it is shown, with the frame its windows had
// so far, and once more when it appears, with its own.
#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

namespace forms
{

// `frame` moved into `area`, shrunk first to the area's size where it is larger.
QRect fitInto(const QRect &frame, const QRect &area);

// The frame width that shows `title` whole: the title in the title bar's font, bold as window
// managers draw it, beside an icon and buttons that take about three times the bar's height,
// between the side borders. `frame` is the window's frame margins; a bar lower than the title font
// needs counts as that font's height.
int titleFrameWidth(const QString &title, const QMargins &frame);
// At least titleFrameWidth(), from the title font's size alone: a window at least this wide is
// not measured for its title, which spares loading the title font.
int titleFrameBound(const QString &title, const QMargins &frame);

// Fits `window` now as it is about to be shown: widened for its title, shrunk to the screen,
// and, when it has a place already, moved into the screen.
void fitBeforeShow(QWidget *window);
// Fits `window` as the window system shows it: frame, title and place as they came out.
void fitShown(QWidget *window);

// From now on every top-level window and dialog of the program is fitted each time it is shown.
// Later calls do nothing.
void keepWindowsOnScreen();

} // namespace forms
