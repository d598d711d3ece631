// RELMOS, the automatic sender: started in the sign folder without arguments, it sends the
// exchange play file to the sign and ends. A sign PC may run it with no display at all; then
// it runs without a window (fonts still draw on the offscreen platform).
#include "autosend/form1.h"

#include <QApplication>
#include <QGuiApplication>

namespace
{

bool displayAvailable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char **argv)
{
    if (!displayAvailable()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("RELMOS"));
        return runWithoutWindow();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RELMOS"));
    Form1 window;
    window.showMinimized();
    return window.Form_Load();
}
