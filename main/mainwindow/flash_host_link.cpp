// What the Flash window asks of the main window: its preview shows the movie frames, and the
// window tells it when it has gone.
#include "main/mainwindow/form1.h"
#include "main/texts.h"

void Form1::form4Unloaded()
{
    FLASHPLAY.setCaption(texts::flashOff);
    // Unloaded once the close has finished; the next switch-on loads the window afresh.
    m_flashWindow = nullptr;
    m_form4 = nullptr;
    if (m_form4Window)
        m_form4Window.release()->deleteLater();
}

void Form1::showMovieFrame(const QImage &picture, QPoint at, bool persistentAfter)
{
    Canvas &canvas = Picture1.canvas();
    canvas.cls();
    canvas.setAutoRedraw(true);
    canvas.drawImage(at.x(), at.y(), picture);
    if (!persistentAfter)
        canvas.setAutoRedraw(false);
    Picture1.refresh();
}
