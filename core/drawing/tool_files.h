#pragma once
// The pictures the line and box tool keeps in the program folder: the before and after
// pictures of the last drag and the ring of nine snapshots "TEMP1.bmp" .. "TEMP9.bmp".
#include "core/drawing/shapes.h"

#include <QString>

class Canvas;

namespace drawing
{

// Writes the preview's image (picture and everything drawn on it) as a 24-bit BMP.
bool savePreview(
    const Canvas &canvas, const QString &folder, const QString &name, QString *error = nullptr);
// Loads the file of that name (any letter case) as the preview's picture; false, and the
// preview as it was, when there is none or it cannot be read.
bool loadPreview(Canvas &canvas, const QString &folder, const QString &name);

// A corner edit: the before picture again with the shape on it, saved as the after picture.
// Without a before picture nothing is redrawn and false comes back.
bool redrawShape(Canvas &canvas, const QString &folder, const Shape &shape);

// "TEMP" + slot + ".bmp".
QString snapshotName(int slot);

class SnapshotRing
{
public:
    // The tool opens: slot 1, and the snapshots of the ring are deleted. Only those: other
    // pictures whose names start with "TEMP" (TEMPLE.BMP) are the operator's.
    void reset(const QString &folder);

    int slot() const { return m_slot; }
    // "保存" followed by the slot the next save writes.
    QString saveCaption() const;

    // Saves the preview in the current slot and moves on, from 9 back to 1. The slot moves on
    // also when the write fails, as the button's caption has promised the next one.
    bool save(const Canvas &canvas, const QString &folder);
    // One slot back (not below 1) or on (not past 9), loading that slot's snapshot when it
    // exists. At either end nothing moves and nothing is loaded.
    void back(Canvas &canvas, const QString &folder);
    void forward(Canvas &canvas, const QString &folder);

private:
    int m_slot = 1;
};

} // namespace drawing
