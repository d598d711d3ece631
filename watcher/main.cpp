#include "watcher/form1.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DORNAX"));
    Form1 window;
    // The watch runs inside the load handler; started from the event loop, so that closing
    // the window ends the loop and the program.
    QTimer::singleShot(0, &window, &Form1::Form_Load);
    return QApplication::exec();
}
