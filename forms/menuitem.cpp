#include "forms/menuitem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace forms
{

MenuItem::MenuItem(QWidget *window, const QString &name, const QString &caption)
    : m_window(window)
    , m_action(new QAction(window))
{
    setObjectName(name);
    m_action->setObjectName(name);
    connect(m_action, &QAction::triggered, this, &MenuItem::onTriggered);
    setCaption(caption);
}

MenuItem::~MenuItem()
{
    delete m_menu.data();
    delete m_action.data();
}

void MenuItem::setCaption(const QString &caption)
{
    m_caption = caption;
    m_action->setSeparator(caption == QLatin1String("-"));
    m_action->setText(caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

// Only a checked item is checkable in Qt: an unchecked checkable item would show an empty
// check box, where a menu item shows none.
void MenuItem::setChecked(bool on)
{
    m_checked = on;
    m_action->setCheckable(on);
    m_action->setChecked(on);
}

bool MenuItem::enabled() const
{
    return m_action->isEnabled();
}
void MenuItem::setEnabled(bool on)
{
    m_action->setEnabled(on);
}
bool MenuItem::visible() const
{
    return m_action->isVisible();
}
void MenuItem::setVisible(bool on)
{
    m_action->setVisible(on);
}

void MenuItem::onTriggered()
{
    // Qt flips the check of a checkable item when it is chosen; the check is the handler's to set.
    if (m_action->isChecked() != m_checked)
        m_action->setChecked(m_checked);
    emit clicked();
}

QMenu *MenuItem::ensureMenu()
{
    if (!m_menu) {
        m_menu = new QMenu(m_caption, m_window);
        m_menu->setObjectName(objectName());
        m_action->setMenu(m_menu.data());
    }
    return m_menu;
}

void MenuItem::add(MenuItem &child)
{
    ensureMenu()->addAction(child.action());
}

void MenuItem::addSeparator()
{
    ensureMenu()->addSeparator();
}

void MenuItem::addTo(QMenuBar *bar)
{
    bar->addAction(m_action);
}

} // namespace forms
