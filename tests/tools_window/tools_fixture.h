#pragma once
// The main window with the system's files, a sign of 64 x 32 dots and an empty, black preview,
// for the tools that draw on the preview and save it.
#include "tests/main/window_fixture.h"

#include <QTest>

class ToolsTest : public WindowTest
{
protected:
    Form1Probe &startSign(const char *length = "64", const char *height = "032")
    {
        copyData();
        Form1Probe &w = start();
        w.TextLEN.setText(QString::fromUtf8(length));
        w.TextWID.setText(QString::fromUtf8(height));
        blankPreview();
        dialogs.clear();
        return w;
    }

    void blankPreview()
    {
        Canvas &c = window->Picture1.canvas();
        c.clearPicture();
        c.cls();
    }

    int dot(int x, int y) const { return window->Picture1.canvas().point(x, y); }

    // A left drag on the preview as the mouse makes it.
    void drag(QPoint from, QPoint to)
    {
        QWidget *preview = window->Picture1.widget();
        QTest::mousePress(preview, Qt::LeftButton, {}, from);
        QTest::mouseRelease(preview, Qt::LeftButton, {}, to);
    }

    bool exists(const QString &name) const { return QFile::exists(path(name)); }
};
