// What the settings window asks of the main window, each a change of the main window's own
// state: the boxes and menus the settings window sets, the hand-over of a scheduled send.
#include "core/timing/timing_texts.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

void Form1::toggleCHYS()
{
    CHYS.setText(CHYS.text() == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
}

void Form1::ys100()
{
    Timer1.wait(100);
}

void Form1::setTimingTableOffered(bool offered)
{
    session.options.timingTableOffered = offered;
    FSDS.setChecked(offered);
    DSXX.setEnabled(offered);
}

void Form1::startScheduledSend()
{
    // A hand-over the program ended in the middle of would leave the box as it is now, and the
    // same text written again would not run the send.
    if (SEND.text() == texts::handOverSend)
        SEND.setText(QString());
    SEND.setText(texts::handOverSend);
}

void Form1::showSignSize(const QString &length, const QString &height)
{
    TextLEN.setText(length);
    TextWID.setText(height);
}

void Form1::showZonePicking(const QString &colour)
{
    HTX.setText(QStringLiteral("B"));
    HYS.setText(colour);
    AAA = 0;
    showTools();
}
