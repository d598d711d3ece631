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

namespace forms
{
namespace
{

// Set on a window once the window system has shown it: from then on it has a place of its own.
const char *const kPlacedProperty = "kxPlaced";

// The margins the window system gave the last window it framed; windows of one program get the
// same frame, so they are the best guess for a window not yet shown.
QMargins s_seenMargins;

QFont titleFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return font;
}

int titleBarHeight(const QMargins &frame)
{
    return std::max(frame.top(), QFontMetrics(titleFont()).height() + 8);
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

QMargins frameOf(const QWidget *w)
{
    if (const QWindow *window = w->windowHandle()) {
        const QMargins m = window->frameMargins();
        if (!m.isNull())
            return m;
    }
    if (!s_seenMargins.isNull())
        return s_seenMargins;
    const int border = 4;
    return { border, titleBarHeight({}), border, border };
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
QSize fittedSize(const QWidget *w, QSize size, const QMargins &m, const QRect &area)
{
    const int forTitle = titleFrameWidth(w->windowTitle(), m) - m.left() - m.right();
    if (size.width() < forTitle)
        size.setWidth(std::min(forTitle, w->maximumWidth()));
    // A layout holds its window to its minimum only once it is shown.
    const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
    return size.boundedTo(shrunk(area.size(), m)).expandedTo(least);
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
    const QMargins m = frameOf(w);
    const QSize size = fittedSize(w, w->size(), m, area);
    const int widened = size.width() - w->width();
    if (size != w->size())
        w->resize(size);
    // A window without a place yet is placed by the window system, which keeps one that fits
    // inside the screen.
    if (!w->testAttribute(Qt::WA_Moved) && !w->property(kPlacedProperty).toBool())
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
