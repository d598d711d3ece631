// The main program. It runs in its working folder, the sign folder, and takes no arguments.
#include "forms/events.h"
#include "forms/fontwarmup.h"
#include "main/mainwindow/form1.h"

#include <QApplication>

#ifndef KX_FLASH_ERASE_AFTER_HEADER
#define KX_FLASH_ERASE_AFTER_HEADER 0
#endif

int main(int argc, char **argv)
{
    forms::FontConfigWarmUp fonts;
    QApplication app(argc, argv);
    fonts.wait();
    app.setApplicationName(
        KX_FLASH_ERASE_AFTER_HEADER ? QStringLiteral("KESTORA") : QStringLiteral("KESTORAX"));
    app.setQuitOnLastWindowClosed(false);
    Form1 window(KX_FLASH_ERASE_AFTER_HEADER != 0);
    QObject::connect(&window, &Form1::programEnded, &app, [] {
        forms::setQuitting();
        QCoreApplication::quit();
    });
    window.Form_Load();
    return app.exec();
}
