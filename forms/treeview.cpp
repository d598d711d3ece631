/*
 * Wraps a one-column QTreeWidget as a two-level list of roots and their entries, addressed by
 * index. The tree widget itself holds all state: adding appends to it, and the query methods read
 * it back, giving an empty text, 0 or false for an index that does not exist. Mouse input arrives
 * through an event filter, which updates the selection and then emits this class's own signals.
 */
#include "forms/treeview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

namespace forms
{

TreeView::TreeView(QWidget *parent, const QString &name)
    : Control(new QTreeWidget(parent), name)
    , m_tree(static_cast<QTreeWidget *>(widget()))
{
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSortingEnabled(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(false);
    // Item views receive mouse events on their viewport, so a filter on the tree itself would miss
    // them.
    m_tree->viewport()->installEventFilter(this);
}

void TreeView::clear()
{
    m_tree->clear();
}

int TreeView::addRoot(const QString &text)
{
    // The parent passed to the constructor appends the item and owns it; clear() deletes it.
    auto *item = new QTreeWidgetItem(m_tree, QStringList { text });
    item->setExpanded(true);
    return m_tree->indexOfTopLevelItem(item);
}

bool TreeView::addChild(int root, const QString &text)
{
    QTreeWidgetItem *parent = m_tree->topLevelItem(root);
    if (!parent)
        return false;
    new QTreeWidgetItem(parent, QStringList { text });
    parent->setExpanded(true);
    return true;
}

int TreeView::rootCount() const
{
    return m_tree->topLevelItemCount();
}

QString TreeView::rootText(int root) const
{
    const QTreeWidgetItem *item = m_tree->topLevelItem(root);
    return item ? item->text(0) : QString();
}

int TreeView::childCount(int root) const
{
    const QTreeWidgetItem *item = m_tree->topLevelItem(root);
    return item ? item->childCount() : 0;
}

QString TreeView::childText(int root, int child) const
{
    const QTreeWidgetItem *item = m_tree->topLevelItem(root);
    const QTreeWidgetItem *c = item ? item->child(child) : nullptr;
    return c ? c->text(0) : QString();
}

bool TreeView::select(int root, int child)
{
    // With child -1 the root itself is taken. With two entries below root 0, select(0, 2) gets
    // null from child() and returns before the selection is touched.
    QTreeWidgetItem *item = m_tree->topLevelItem(root);
    if (item && child >= 0)
        item = item->child(child);
    if (!item)
        return false;
    // Silences the tree's own signals until return; its selection model is a separate object, so
    // the view still follows.
    const QSignalBlocker block(m_tree);
    m_tree->setCurrentItem(item);
    return true;
}

QTreeWidgetItem *TreeView::selectedItem() const
{
    const QList<QTreeWidgetItem *> items = m_tree->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

bool TreeView::hasSelection() const
{
    return selectedItem() != nullptr;
}

QString TreeView::selectedText() const
{
    const QTreeWidgetItem *item = selectedItem();
    return item ? item->text(0) : QString();
}

QString TreeView::selectedParentText() const
{
    const QTreeWidgetItem *item = selectedItem();
    return item && item->parent() ? item->parent()->text(0) : QString();
}

bool TreeView::selectedIsRoot() const
{
    const QTreeWidgetItem *item = selectedItem();
    return item && !item->parent();
}

bool TreeView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The entry under the mouse is selected before the handler sees the press.
            if (QTreeWidgetItem *item = m_tree->itemAt(mouse->position().toPoint()))
                m_tree->setCurrentItem(item);
            // A press on empty space is reported too, with the selection unchanged.
            emit mouseDown(
                int(mouse->button()), int(mouse->position().x()), int(mouse->position().y()));
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The first press of the pair has already selected the entry. Returning true keeps the
            // double click from the tree's own handling.
            emit dblClick();
            return true;
        }
    }
    return Control::eventFilter(watched, event);
}

} // namespace forms
