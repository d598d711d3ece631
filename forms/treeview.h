#pragma once
// Tree view, as far as the windows use it: root entries with entries below them, in the order added
// (the tree does not sort), one selected entry, its full path (the texts from the root down, joined
// by the path separator "\"), and the mouse events. Selecting in code emits nothing.
#include "forms/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace forms
{

class TreeView : public Control
{
    Q_OBJECT
public:
    TreeView(QWidget *parent, const QString &name);

    void clear();
    // Returns the new root's index.
    int addRoot(const QString &text);
    // Adds an entry below root `root`; false when there is no such root.
    bool addChild(int root, const QString &text);

    int rootCount() const;
    QString rootText(int root) const;
    int childCount(int root) const;
    QString childText(int root, int child) const;

    // Selects a root (child -1) or an entry below it; false (the selection stays) when there
    // is no such entry.
    bool select(int root, int child = -1);
    bool hasSelection() const;
    QString selectedText() const;
    // The selected entry's root text, or nothing for a root (or no selection).
    QString selectedParentText() const;
    bool selectedIsRoot() const;

    QTreeWidget *treeWidget() const { return m_tree; }

signals:
    void dblClick();
    // Button as Qt::MouseButton, position in the tree's pixels.
    void mouseDown(int button, int x, int y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *selectedItem() const;
    QTreeWidget *m_tree;
};

} // namespace forms
