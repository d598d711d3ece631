#pragma once
#include "core/canvas/canvas.h"
#include "forms/control.h"

namespace forms
{

// The picture box: shows its canvas one dot a pixel. Whatever the canvas does not cover is
// black, so an uncovered part of the preview stays dark as the dots on the sign do.
class PictureBox : public Control
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, const QString &name);

    Canvas &canvas() { return m_canvas; }
    const Canvas &canvas() const { return m_canvas; }
    // The canvas and the box take the size (negative counts as 0).
    void setPictureSize(int width, int height);
    // Shows what the canvas holds now.
    void refresh();

private:
    Canvas m_canvas;
};

} // namespace forms
