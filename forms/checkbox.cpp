/*
 * Passes on the user's clicks from a QCheckBox and, since setChecked does not make Qt emit
 * clicked, emits the signal itself after a real change.
 */
#include "forms/checkbox.h"

#include <QCheckBox>

namespace forms
{

CheckBox::CheckBox(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QCheckBox(caption, parent), name)
    , m_box(static_cast<QCheckBox *>(widget()))
{
    connect(m_box, &QCheckBox::clicked, this, &CheckBox::clicked);
}

bool CheckBox::value() const
{
    return m_box->isChecked();
}

void CheckBox::setValue(bool on)
{
    if (on == value())
        return;
    m_box->setChecked(on);
    emit clicked();
}

} // namespace forms
