/*
 * Paints a canvas unscaled from the top left corner of a widget; the view reads the canvas through
 * a pointer at each paint, so new canvas contents need a refresh() to appear.
 */
#include "forms/picturebox.h"

#include <QPainter>

#include <algorithm>

namespace forms
{

namespace
{

class PictureView : public QWidget
{
public:
    PictureView(QWidget *parent, const Canvas *canvas)
        : QWidget(parent)
        , m_canvas(canvas)
    {
        // Qt no longer erases the background with this attribute, so paintEvent() must cover the
        // whole rectangle itself, which the black fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_canvas && !m_canvas->image().isNull())
            p.drawImage(0, 0, m_canvas->image());
    }

private:
    const Canvas *m_canvas;
};

} // namespace

PictureBox::PictureBox(QWidget *parent, const QString &name)
    : Control(new PictureView(parent, &m_canvas), name)
{
}

void PictureBox::setPictureSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    m_canvas.resize(width, height);
    if (QWidget *w = widget())
        w->resize(width, height);
    refresh();
}

void PictureBox::refresh()
{
    if (QWidget *w = widget())
        w->update();
}

} // namespace forms
