/*
 * Owns one Qt widget through a QPointer, which turns null when the widget's parent deletes it
 * first; the property accessors then read as false or empty and write nothing. Focus changes reach
 * the wrapper's signals through an event filter on the widget.
 */
#include "forms/control.h"

#include <QEvent>
#include <cmath>

namespace forms
{

int twips(int value)
{
    // Rounds to the nearest pixel: 100 twips are 6.67, so 7.
    return static_cast<int>(std::lround(value / 15.0));
}

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

Control::Control(QWidget *widget, const QString &name)
    : m_widget(widget)
{
    setObjectName(name);
    widget->setObjectName(name);
    widget->installEventFilter(this);
}

Control::~Control()
{
    delete m_widget.data();
}

bool Control::visible() const
{
    // Looks at the widget's own hidden state, so a control in a window not yet shown can count as
    // visible.
    return m_widget && !m_widget->isHidden();
}
void Control::setVisible(bool on)
{
    if (m_widget)
        m_widget->setVisible(on);
}

bool Control::enabled() const
{
    return m_widget && m_widget->isEnabled();
}
void Control::setEnabled(bool on)
{
    if (m_widget)
        m_widget->setEnabled(on);
}

QString Control::toolTipText() const
{
    return m_widget ? m_widget->toolTip() : QString();
}
void Control::setToolTipText(const QString &text)
{
    if (m_widget)
        m_widget->setToolTip(text);
}

void Control::setFocus()
{
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

void Control::move(int left, int top, int width, int height)
{
    if (m_widget)
        m_widget->setGeometry(left, top, width, height);
}

bool Control::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        if (event->type() == QEvent::FocusIn)
            emit gotFocus();
        else if (event->type() == QEvent::FocusOut)
            emit lostFocus();
    }
    // The base returns false, so the widget still handles the event itself.
    return QObject::eventFilter(watched, event);
}

} // namespace forms
