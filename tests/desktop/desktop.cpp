/*
 * Starts a private X display with a window manager, points the application at it and runs the
 * tests there. The helpers set Qt's own view of the windows beside the window manager's, which is
 * read by running xprop. Because the window manager acts in its own time, settle() lets events run
 * until a condition holds steadily. If the display cannot be set up, the reason is stored before
 * the tests start, so that they can skip themselves.
 */
#include "tests/desktop/desktop.h"

#include "tests/support/x_display.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <sstream>

namespace desktop
{
namespace
{

constexpr int kSettleMs = 20000;
constexpr int kLookMs = 100;
constexpr int kSteadyLooks = 3;

std::string s_skip;

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    xdisplay::dieWithParent(p);
    p.start(program, args);
    // A failure gives the same empty string as a program that printed nothing, so callers read it
    // as no windows.
    if (!p.waitForFinished(kSettleMs) || p.exitCode() != 0) {
        xdisplay::stopProcess(p);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The window ids of a root property as xprop prints them: "NAME(WINDOW): window id # 0x1, 0x2".
QList<WId> rootWindows(const char *property)
{
    const QString out
        = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QString::fromLatin1(property) });
    QList<WId> ids;
    // xprop prints no # when the property is not set on the root, which gives an empty list.
    const qsizetype hash = out.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return ids;
    for (const QString &id : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId w = id.trimmed().toULongLong(&ok, 0);
        if (ok)
            ids.append(w);
    }
    return ids;
}

} // namespace

const std::string &skipReason()
{
    return s_skip;
}

QList<WId> stacking()
{
    return rootWindows("_NET_CLIENT_LIST_STACKING");
}

WId activeWindow()
{
    const QList<WId> active = rootWindows("_NET_ACTIVE_WINDOW");
    // 0 stands both for a property that could not be read and for the window manager's own 0x0.
    return active.isEmpty() ? 0 : active.first();
}

bool inFrontWithFocus(const QWidget &front, const QList<const QWidget *> &behind)
{
    if (!front.isVisible() || QApplication::activeWindow() != &front
        || activeWindow() != front.winId())
        return false;
    const QList<WId> stack = stacking();
    const qsizetype at = stack.indexOf(front.winId());
    if (at < 0)
        return false;
    for (const QWidget *w : behind) {
        // A higher index is nearer the top. With front at 1, a visible window at 2 fails the
        // check; one missing from the stack has index -1 and passes.
        if (w->isVisible() && stack.indexOf(w->winId()) > at)
            return false;
    }
    return true;
}

bool settle(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    int steady = 0;
    while (clock.elapsed() < kSettleMs) {
        QTest::qWait(kLookMs);
        // One miss starts the count again: yes, yes, no, yes, yes, yes succeeds at the sixth look,
        // after at least 600 ms.
        steady = done() ? steady + 1 : 0;
        if (steady == kSteadyLooks)
            return true;
    }
    return false;
}

bool shown(const QList<const QWidget *> &windows)
{
    return settle([&] {
        for (const QWidget *w : windows) {
            if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
                return false;
        }
        return true;
    });
}

QRect frameOnScreen(const QWidget &w)
{
    return w.windowHandle() ? w.windowHandle()->frameGeometry() : w.frameGeometry();
}

QRect availableArea(const QWidget &w)
{
    return w.screen()->availableGeometry();
}

// True means only that xdotool ran to its end without an error. No Qt events run during the wait,
// so the effect of the key has to be awaited with settle().
bool pressKey(const char *key)
{
    QProcess p;
    xdisplay::dieWithParent(p);
    p.start(QStringLiteral("xdotool"), { QStringLiteral("key"), QLatin1String(key) });
    return p.waitForFinished(kSettleMs) && p.exitCode() == 0;
}

bool activateAsOperator(const QWidget &w)
{
    QProcess p;
    xdisplay::dieWithParent(p);
    p.start(QStringLiteral("xdotool"),
        { QStringLiteral("windowactivate"), QString::number(w.winId()) });
    return p.waitForFinished(kSettleMs) && p.exitCode() == 0;
}

std::string describe(const QList<const QWidget *> &windows)
{
    std::ostringstream out;
    const QList<WId> stack = stacking();
    out << "active " << activeWindow() << ", program's active window "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString()
                                         : std::string("none"))
        << "\n";
    for (const QWidget *w : windows) {
        const QRect f = frameOnScreen(*w);
        out << w->objectName().toStdString() << " " << w->winId()
            << (w->isVisible() ? "" : " hidden") << " at " << stack.indexOf(w->winId()) << " of "
            << stack.size() << ", frame " << f.x() << "," << f.y() << " " << f.width() << "x"
            << f.height() << "\n";
    }
    return out.str();
}

} // namespace desktop

// The display comes first: the application object takes the platform it finds.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Declared before the application object and so destroyed after it, which keeps the display up
    // until Qt has let go of it.
    xdisplay::XServer server;
    xdisplay::WindowManager manager;
    // Doubles as the state of the set-up: each step runs only while it is empty, so the first
    // failure is the one reported.
    QString why = xdisplay::missingTool({ { "Xvfb", "xvfb" }, { "openbox", "openbox" },
        { "xprop", "x11-utils" }, { "xdotool", "xdotool" } });
    if (why.isEmpty() && !server.start(&why, QStringLiteral("1280x1000x24")))
        why = QStringLiteral("no X server: ") + why;
    if (why.isEmpty() && !manager.start(server.display(), &why))
        why = QStringLiteral("no window manager: ") + why;
    if (why.isEmpty()) {
        // xprop and xdotool inherit this too, so they ask the same display the windows are on.
        qputenv("DISPLAY", server.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The private display has no session bus; asked for one, the bus library would try to
        // start one for it. Nothing here draws with OpenGL, so no GL driver is loaded either:
        // both keep allocations to the end that the leak checker would report.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    } else {
        desktop::s_skip = why.toStdString();
        // The application object can still be built without a display, so the tests run and report
        // the reason as skipped.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
