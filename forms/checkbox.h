#pragma once
// A check box. It keeps the controls' semantics:
// setting the value from code runs the click handler when the value really changes.
#include "forms/control.h"

class QCheckBox;

namespace forms
{

class CheckBox : public forms::Control
{
    Q_OBJECT
public:
    CheckBox(QWidget *parent, const QString &name, const QString &caption);
    bool value() const;
    void setValue(bool on);

signals:
    void clicked();

private:
    QCheckBox *m_box;
};

} // namespace forms
