#include "forms/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace forms
{
namespace
{

// Set on a window once the window system has shown it: from then on it has a place of its own.
const char *const kPlacedProperty = "kxPlaced";

// The margins the window system gave the last window it framed; windows of one program get the
// same frame, so they are the best guess for a window not yet shown.
QMargins s_seenMargins;

// The platform's title font, bold as window managers draw it. Asked once: each ask reads the
// font configuration anew. Kept for the life of the program, as fonts are.
const QFont &titleFont()
{
    static const QFont *const font = [] {
        auto *bold = new QFont(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        bold->setBold(true);
        return bold;
    }();
    return *font;
}

int titleBarHeight(const QMargins &frame)
{
    return std::max(frame.top(), QFontMetrics(titleFont()).height() + 8);
}

// What no character of the title font is wider than, nor its line higher: two ems of its size,
// known without loading the font, which the first window would otherwise wait for.
int titleFontBound()
{
    const QFont &font = titleFont();
    if (font.pixelSize() > 0)
        return 2 * font.pixelSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = std::max<qreal>(96, screen ? screen->logicalDotsPerInchY() : 96);
    return int(std::ceil(2 * std::max<qreal>(font.pointSizeF(), 1) * dpi / 72));
}

bool fitted(const QWidget *w)
{
    if (!w->isWindow() || w->isMaximized() || w->isFullScreen())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

QRect availableArea(const QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window system gave this window, else the last window it framed; none before
// it framed one.
QMargins knownFrame(const QWidget *w)
{
    if (const QWindow *window = w->windowHandle()) {
        const QMargins m = window->frameMargins();
        if (!m.isNull())
            return m;
    }
    return s_seenMargins;
}

const int kGuessedBorder = 4;

// A frame guessed before any was seen: thin borders and a title bar the title font fits in.
QMargins guessedFrame()
{
    return { kGuessedBorder, titleBarHeight({}), kGuessedBorder, kGuessedBorder };
}

// The guess with the highest bar the title font can need.
QMargins largestGuess()
{
    return { kGuessedBorder, titleFontBound() + 8, kGuessedBorder, kGuessedBorder };
}

QSize grown(const QSize &size, const QMargins &m)
{
    return { size.width() + m.left() + m.right(), size.height() + m.top() + m.bottom() };
}

QSize shrunk(const QSize &size, const QMargins &m)
{
    return { size.width() - m.left() - m.right(), size.height() - m.top() - m.bottom() };
}

// The client size that shows the title whole and fits the area, within the window's limits.
// The title is measured only where the window may be too narrow for it.
QSize fittedSize(const QWidget *w, QSize size, const QMargins &m, const QRect &area)
{
    const QString title = w->windowTitle();
    if (size.width() + m.left() + m.right() < titleFrameBound(title, m)) {
        const int forTitle = titleFrameWidth(title, m) - m.left() - m.right();
        if (size.width() < forTitle)
            size.setWidth(std::min(forTitle, w->maximumWidth()));
    }
    // A layout holds its window to its minimum only once it is shown.
    const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
    return size.boundedTo(shrunk(area.size(), m)).expandedTo(least);
}

// The frame a window not yet shown is fitted with. A guessed one needs the title font's height
// only where the bar's height can change the outcome: for a window with a place, and for one too
// high or too narrow with the highest bar the font can need. Elsewhere that highest guess gives
// what the measured one would.
QMargins frameBeforeShow(const QWidget *w, bool placed, const QRect &area)
{
    const QMargins known = knownFrame(w);
    if (!known.isNull())
        return known;
    const QMargins largest = largestGuess();
    const QSize size = w->size();
    const bool clear = size.width() + largest.left() + largest.right() <= area.width()
        && size.height() + largest.top() + largest.bottom() <= area.height()
        && size.width() + largest.left() + largest.right()
            >= titleFrameBound(w->windowTitle(), largest);
    return placed || !clear ? guessedFrame() : largest;
}

class WindowFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && !event->spontaneous()) {
            auto *w = static_cast<QWidget *>(watched);
            if (fitted(w)) {
                fitBeforeShow(w);
                if (QWindow *window = w->windowHandle())
                    m_appearing.append({ window, w });
            }
        } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
            auto *window = static_cast<QWindow *>(watched);
            if (!window->isExposed())
                return false;
            // Windows or widgets gone before they appeared drop out on the way.
            QPointer<QWidget> shown;
            m_appearing.removeIf([&](const Appearing &a) {
                if (a.window == window && !shown) {
                    shown = a.widget;
                    return true;
                }
                return !a.window || !a.widget;
            });
            if (shown && shown->isVisible())
                fitShown(shown);
        }
        return false;
    }

private:
    // A window shown that the window system has not yet put on the screen.
    struct Appearing {
        QPointer<QWindow> window;
        QPointer<QWidget> widget;
    };
    QList<Appearing> m_appearing;
};

} // namespace

QRect fitInto(const QRect &frame, const QRect &area)
{
    QRect r(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

int titleFrameBound(const QString &title, const QMargins &frame)
{
    const int bound = titleFontBound();
    return int(title.size()) * bound + 3 * std::max(frame.top(), bound + 8) + frame.left()
        + frame.right();
}

int titleFrameWidth(const QString &title, const QMargins &frame)
{
    const int text = QFontMetrics(titleFont()).horizontalAdvance(title);
    return text + 3 * titleBarHeight(frame) + frame.left() + frame.right();
}

void fitBeforeShow(QWidget *w)
{
    const QRect area = availableArea(w);
    if (area.isEmpty())
        return;
    const bool placed = w->testAttribute(Qt::WA_Moved) || w->property(kPlacedProperty).toBool();
    const QMargins m = frameBeforeShow(w, placed, area);
    const QSize size = fittedSize(w, w->size(), m, area);
    const int widened = size.width() - w->width();
    if (size != w->size())
        w->resize(size);
    // A window without a place yet is placed by the window system, which keeps one that fits
    // inside the screen.
    if (!placed)
        return;
    // A dialog is centred over its window; widened, it stays centred.
    QPoint at = w->pos();
    if (widened > 0 && w->windowType() == Qt::Dialog)
        at.rx() -= widened / 2;
    const QRect place = fitInto(QRect(at, grown(size, m)), area);
    if (place.topLeft() != w->pos())
        w->move(place.topLeft());
}

void fitShown(QWidget *w)
{
    w->setProperty(kPlacedProperty, true);
    QWindow *window = w->windowHandle();
    const QRect area = availableArea(w);
    if (!window || area.isEmpty())
        return;
    const QMargins m = window->frameMargins();
    if (!m.isNull())
        s_seenMargins = m;
    const QRect frame = window->frameGeometry();
    const QSize size = fittedSize(w, w->size(), m, area);
    const QRect place = fitInto(QRect(frame.topLeft(), grown(size, m)), area);
    if (size != w->size())
        w->resize(size);
    if (place.topLeft() != frame.topLeft())
        w->move(place.topLeft());
}

void keepWindowsOnScreen()
{
    static QPointer<WindowFitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new WindowFitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace forms
