#pragma once
// Writes small uncompressed SWF movies: a filled rectangle that moves from frame to frame on
// a plain stage, so that each frame can be told from the others by its dots.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>

namespace kxtest
{

struct TestMovie {
    int version = 8;
    QSize stage { 160, 80 }; // pixels
    int frameRate = 12;
    QColor background { 255, 255, 255 };
    QSize box { 20, 20 };
    QColor boxColour { 255, 0, 0 };
    QList<QPoint> places; // the box's top-left in each frame, one entry a frame
    bool actionScript3 = false; // a FileAttributes tag with the ActionScript 3 flag
};

// Ten frames, the box 10 pixels further right in each.
TestMovie movingBox();

QByteArray writeSwf(const TestMovie &movie);

} // namespace kxtest
