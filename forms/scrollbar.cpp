/*
 * Wraps a QScrollBar and passes its valueChanged on as changed(), so setValue(), setRange() and
 * the user all notify by one path.
 */
#include "forms/scrollbar.h"

#include <QScrollBar>

namespace forms
{

ScrollBar::ScrollBar(QWidget *parent, const QString &name, Qt::Orientation orientation)
    : Control(new QScrollBar(orientation, parent), name)
    , m_bar(static_cast<QScrollBar *>(widget()))
{
    m_bar->setTracking(false);
    connect(m_bar, &QScrollBar::valueChanged, this, &ScrollBar::changed);
}

int ScrollBar::value() const
{
    return m_bar->value();
}

bool ScrollBar::setValue(int value)
{
    if (value < m_bar->minimum() || value > m_bar->maximum())
        return false;
    // Setting the present value succeeds too, but emits nothing.
    m_bar->setValue(value);
    return true;
}

int ScrollBar::min() const
{
    return m_bar->minimum();
}
int ScrollBar::max() const
{
    return m_bar->maximum();
}
void ScrollBar::setRange(int min, int max)
{
    // With max below min, Qt makes min the only value.
    m_bar->setRange(min, max);
}

} // namespace forms
