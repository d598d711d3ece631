/*
 * Translates a widget's mouse events into signals with small integer button and shift values. The
 * constructor installs the object as the widget's event filter, and each event goes on to the base
 * class, which does not consume it, so the widget still handles it as usual.
 */
#include "forms/mousewatch.h"

#include <QMouseEvent>
#include <QWidget>

namespace forms
{
namespace
{

int buttonValue(Qt::MouseButtons buttons)
{
    int value = 0;
    if (buttons & Qt::LeftButton)
        value |= kLeftButton;
    if (buttons & Qt::RightButton)
        value |= kRightButton;
    if (buttons & Qt::MiddleButton)
        value |= kMiddleButton;
    return value;
}

// The values add up: Shift together with Alt gives 1 + 4 = 5.
int shiftValue(Qt::KeyboardModifiers modifiers)
{
    int value = 0;
    if (modifiers & Qt::ShiftModifier)
        value |= 1;
    if (modifiers & Qt::ControlModifier)
        value |= 2;
    if (modifiers & Qt::AltModifier)
        value |= 4;
    return value;
}

} // namespace

MouseWatch::MouseWatch(QWidget *widget, QObject *parent)
    : QObject(parent)
    , m_widget(widget)
{
    if (widget)
        widget->installEventFilter(this);
}

bool MouseWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const int shift = shiftValue(mouse->modifiers());
        // Press and release report the one button that changed, a move all the buttons held:
        // dragging with left and right gives 1 + 2 = 3, moving with none gives 0.
        if (event->type() == QEvent::MouseButtonPress)
            emit mouseDown(buttonValue(mouse->button()), shift, at.x(), at.y());
        else if (event->type() == QEvent::MouseButtonRelease)
            emit mouseUp(buttonValue(mouse->button()), shift, at.x(), at.y());
        else
            emit mouseMove(buttonValue(mouse->buttons()), shift, at.x(), at.y());
        break;
    }
    // Qt sends this in place of the second press, so that press emits no mouseDown(), though its
    // release still emits mouseUp().
    case QEvent::MouseButtonDblClick:
        emit dblClick();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
