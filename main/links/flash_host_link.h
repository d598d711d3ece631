#pragma once
// What the Flash window (Form4) needs of the main window. Form1 implements it.
#include <QImage>
#include <QPoint>
#include <QString>

class QWidget;

class FlashHostLink
{
public:
    virtual ~FlashHostLink() = default;

    // The program folder, ending in "/".
    virtual QString programFolder() const = 0;
    // The sign's length and height as the play file holds them.
    virtual QString signLength() const = 0;
    virtual QString signHeight() const = 0;
    // The main window's preview, which the Flash window opens beside and never covers.
    virtual const QWidget *previewWidget() const = 0;
    // A movie picture into the preview's persistent image at `at` (the copy command).
    virtual void showMovieFrame(const QImage &picture, QPoint at, bool persistentAfter) = 0;
    // The Flash window was closed: the Flash mode goes off and the window is unloaded.
    virtual void form4Unloaded() = 0;
};
