/*
 * Wraps Qt's group box, radio button and push button as controls: each constructor hands a new
 * widget to the Control base and keeps a typed pointer to it. A user's click is passed on from the
 * widget's clicked signal. Qt does not emit that signal for setChecked, so code that selects an
 * option has to emit it itself.
 */
#include "forms/buttons.h"

#include <QColor>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace forms
{

Frame::Frame(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QGroupBox(caption, parent), name)
    , m_box(static_cast<QGroupBox *>(widget()))
{
}

QString Frame::caption() const
{
    return m_box->title();
}

void Frame::setCaption(const QString &caption)
{
    m_box->setTitle(caption);
}

OptionButton::OptionButton(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QRadioButton(caption, parent), name)
    , m_button(static_cast<QRadioButton *>(widget()))
{
    connect(m_button, &QRadioButton::clicked, this, &OptionButton::clicked);
}

bool OptionButton::value() const
{
    return m_button->isChecked();
}

void OptionButton::setValue(bool on)
{
    if (!on) {
        // An exclusive radio button cannot be unchecked on its own.
        m_button->setAutoExclusive(false);
        m_button->setChecked(false);
        // Exclusivity goes back on at once, so that choosing another button of the group clears
        // this one again.
        m_button->setAutoExclusive(true);
        return;
    }
    m_button->setChecked(true);
    // Emitted even when the button was already on, unlike CheckBox::setValue.
    emit clicked();
}

CommandButton::CommandButton(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QPushButton(caption, parent), name)
    , m_button(static_cast<QPushButton *>(widget()))
{
    connect(m_button, &QPushButton::clicked, this, &CommandButton::clicked);
}

QString CommandButton::caption() const
{
    return m_button->text();
}

void CommandButton::setCaption(const QString &caption)
{
    m_button->setText(caption);
}

void CommandButton::setBackColor(uint32_t color)
{
    m_backColor = color & 0x00FFFFFF;
    // Red is the low byte: 0x000000FF becomes #ff0000 in the style sheet.
    const QColor c(
        int(m_backColor & 0xFF), int((m_backColor >> 8) & 0xFF), int((m_backColor >> 16) & 0xFF));
    m_button->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

} // namespace forms
