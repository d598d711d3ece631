/*
 * Replaces the status text or window title whole.
 */
#include "main/mainwindow/form1.h"
#include "main/texts.h"

void Form1::setStatus(const QString &text)
{
    Text1.setText(text);
}

void Form1::SHOWCAPTION()
{
    // A snapshot: call again after CONFIG or session.link changes.
    setWindowTitle(texts::captionPrefix + PPATH + CONFIG + QStringLiteral("| ") + session.link.COMK
        + QLatin1Char(':') + session.link.COMSET());
}
