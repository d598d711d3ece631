#pragma once
// Scroll bar: a value outside min .. max is refused (false) and nothing changes, where Qt would
// clamp it; every change of the value, by code or by the user, emits changed() at once. Dragging
// the thumb changes the value when it is let go.
#include "forms/control.h"

class QScrollBar;

namespace forms
{

class ScrollBar : public Control
{
    Q_OBJECT
public:
    ScrollBar(QWidget *parent, const QString &name, Qt::Orientation orientation);

    int value() const;
    bool setValue(int value);
    int min() const;
    int max() const;
    // A value left outside the new range moves to its nearer end and emits changed().
    void setRange(int min, int max);

    QScrollBar *scrollBar() const { return m_bar; }

signals:
    void changed();

private:
    QScrollBar *m_bar;
};

} // namespace forms
