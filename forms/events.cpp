#include "forms/events.h"

#include <QCoreApplication>
#include <QEvent>

namespace forms
{
namespace
{

bool g_quitting = false;

// The quit request reaches the application object as an event long before aboutToQuit: that
// signal only comes once the main event loop has returned, which a nested wait would hold up.
class QuitWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            g_quitting = true;
        return false;
    }
};

void watchQuit()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new QuitWatcher(app));
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { g_quitting = true; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchQuit)

void pump()
{
    QCoreApplication::processEvents();
}

bool quitting()
{
    return g_quitting || !QCoreApplication::instance() || QCoreApplication::closingDown();
}

void setQuitting(bool on)
{
    g_quitting = on;
}

} // namespace forms
