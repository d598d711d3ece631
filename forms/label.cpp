/*
 * Wraps a QLabel and turns the mouse events its filter sees into the label's signals.
 */
#include "forms/label.h"

#include <QEvent>
#include <QLabel>

namespace forms
{

Label::Label(QWidget *parent, const QString &name, const QString &caption)
    : Control(new QLabel(parent), name)
    , m_label(static_cast<QLabel *>(widget()))
{
    // Markup in a caption shows as typed instead of being formatted.
    m_label->setTextFormat(Qt::PlainText);
    // A label breaks a caption that is too wide at its blanks.
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setText(caption);
}

QString Label::caption() const
{
    return m_label->text();
}
void Label::setCaption(const QString &caption)
{
    m_label->setText(caption);
}

bool Label::eventFilter(QObject *watched, QEvent *event)
{
    // Qt delivers a double click as press, release, double click, release, so clicked() comes
    // before and after dblClick().
    if (watched == m_label) {
        if (event->type() == QEvent::MouseButtonRelease)
            emit clicked();
        else if (event->type() == QEvent::MouseButtonDblClick)
            emit dblClick();
    }
    return Control::eventFilter(watched, event);
}

} // namespace forms
