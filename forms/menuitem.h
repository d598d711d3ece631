#pragma once
// Menu item: caption (which windows also use as a state), checked, enabled, visible, and a click
// handler that code may run as well (click()). A menu item that holds items is a menu; a top-level
// item without items is a command of its own in the menu bar. A caption of "-" makes the item a
// separator line.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace forms
{

class MenuItem : public QObject
{
    Q_OBJECT
public:
    MenuItem(QWidget *window, const QString &name, const QString &caption);
    ~MenuItem() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool checked() const { return m_checked; }
    void setChecked(bool on);
    bool enabled() const;
    void setEnabled(bool on);
    bool visible() const;
    void setVisible(bool on);

    // Runs the click handler, as a click does.
    void click() { emit clicked(); }

    // Appends a child item, which turns this item into a menu.
    void add(MenuItem &child);
    void addSeparator();
    // Appends this item to a window's menu bar.
    void addTo(QMenuBar *bar);

    QAction *action() const { return m_action; }
    QMenu *menu() const { return m_menu; }

signals:
    void clicked();

private:
    void onTriggered();
    QMenu *ensureMenu();

    QWidget *m_window;
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
    QString m_caption;
    bool m_checked = false;
};

} // namespace forms
