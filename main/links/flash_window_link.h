#pragma once
// What the main window needs of the Flash window (Form4): the frames of the send and the copy
// into the preview. Form4 implements it.
#include <QImage>
#include <QPoint>
#include <QString>

class FlashWindowLink
{
public:
    virtual ~FlashWindowLink() = default;

    // The Flash mode goes on: the movie control takes a red background and the sign's size.
    virtual void showForSign(const QString &length, const QString &height) = 0;
    virtual void showWindow() = 0;
    virtual void raiseWindow() = 0;
    virtual void hideWindow() = 0;
    // The frame count of the boxes, none while no movie could be loaded.
    virtual int framesToSend() const = 0;
    // The first frame of the send, from the current-frame box.
    virtual int firstFrame() const = 0;
    virtual void goToFrame(int frame) = 0;
    // The sign-sized rectangle from the movie control's top-left, and where it lies in the
    // preview, as the position boxes hold it.
    virtual QImage signPicture() = 0;
    virtual QPoint copyPosition() const = 0;
};
