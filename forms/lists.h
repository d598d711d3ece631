#pragma once
// List controls as the windows use them:
// - Filling a list leaves nothing selected (listIndex() -1), also for the first entry added.
// - setListIndex() selects from code and emits clicked(), so the click handler runs as for a
//   click; an index outside -1 .. listCount()-1 is refused (false) and the selection stays.
//   -1 selects nothing (and empties an editable list's text field).
// - ComboBox::setText() emits changed(), also when the text stays the same; typing into an
//   editable combo box emits changed() at every keystroke. Neither emits clicked(). Choosing
//   an entry with the mouse or the keys emits clicked() only.
#include "forms/control.h"

class QComboBox;
class QListWidget;

namespace forms
{

class ComboBox : public Control
{
    Q_OBJECT
public:
    // DropDownCombo has a text field the user types into; DropDownList only offers its entries.
    enum Style { DropDownCombo, DropDownList };
    ComboBox(QWidget *parent, const QString &name, Style style = DropDownCombo);

    void addItem(const QString &item);
    void addItem(const QString &item, int index);
    bool removeItem(int index);
    void clear();
    int listCount() const;
    QString list(int index) const;

    int listIndex() const;
    bool setListIndex(int index);

    QString text() const;
    // A text equal to an entry (letter case aside) selects that entry; any other text selects
    // none. A drop-down list takes only an entry's text and refuses (false) any other.
    bool setText(const QString &text);

    QComboBox *comboBox() const { return m_combo; }

signals:
    void clicked();
    void changed();

private:
    int findEntry(const QString &text) const;
    // Makes `index` current and leaves the text field as it is.
    void showIndex(int index, const QString &text);
    void onActivated(int index);
    void onTextEdited(const QString &text);

    QComboBox *m_combo;
};

class ListBox : public Control
{
    Q_OBJECT
public:
    ListBox(QWidget *parent, const QString &name);

    void addItem(const QString &item);
    void addItem(const QString &item, int index);
    bool removeItem(int index);
    void clear();
    int listCount() const;
    QString list(int index) const;

    int listIndex() const;
    // A list box, unlike a combo box, runs its click handler only when the selection moves.
    bool setListIndex(int index);
    QString text() const;

signals:
    void clicked();
    void dblClick();

private:
    void onSelectionChanged();

    QListWidget *m_list;
    int m_lastIndex = -1;
    bool m_internal = false;
};

} // namespace forms
