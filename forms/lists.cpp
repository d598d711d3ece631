/*
 * Wraps a QComboBox and a QListWidget so that choices by the user and by code leave through the
 * same few signals. The combo box relays Qt's activated signal, which only the user causes, and
 * emits for code itself; showIndex() keeps the typed text apart from the current entry. The list
 * box listens to a Qt signal that code triggers too, so m_internal mutes it during edits and
 * m_lastIndex tells whether the selection moved.
 */
#include "forms/lists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace forms
{

ComboBox::ComboBox(QWidget *parent, const QString &name, Style style)
    : Control(new QComboBox(parent), name)
    , m_combo(static_cast<QComboBox *>(widget()))
{
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, &ComboBox::onActivated);
    if (style == DropDownCombo) {
        m_combo->setEditable(true);
        // The combo box neither completes typed text nor adds it to the list, and Enter in
        // the text field chooses nothing.
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        m_combo->setCompleter(nullptr);
        disconnect(m_combo->lineEdit(), &QLineEdit::returnPressed, m_combo, nullptr);
        connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, &ComboBox::onTextEdited);
    }
}

// The current entry is tried first so that duplicates do not move the selection: with "A" and "a"
// listed and index 1 current, "a" gives 1, not 0.
int ComboBox::findEntry(const QString &text) const
{
    const int current = m_combo->currentIndex();
    if (current >= 0 && m_combo->itemText(current).compare(text, Qt::CaseInsensitive) == 0)
        return current;
    for (int i = 0; i < m_combo->count(); ++i) {
        if (m_combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Qt puts the entry's text into the text field (or clears it for -1); the combo box keeps
// what the field holds when the list is filled or the user types.
void ComboBox::showIndex(int index, const QString &text)
{
    QLineEdit *edit = m_combo->lineEdit();
    if (!edit) {
        m_combo->setCurrentIndex(index);
        return;
    }
    // The cursor is read before the index changes, because replacing the text moves it to the end.
    // setText() does not emit textEdited, so this cannot re-enter onTextEdited().
    const int cursor = edit->cursorPosition();
    m_combo->setCurrentIndex(index);
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void ComboBox::addItem(const QString &item)
{
    addItem(item, m_combo->count());
}

void ComboBox::addItem(const QString &item, int index)
{
    const bool none = m_combo->currentIndex() < 0;
    const QString text = this->text();
    m_combo->insertItem(index, item);
    // Qt makes the first entry of an empty list current; filling a list selects nothing.
    if (none && m_combo->currentIndex() >= 0)
        showIndex(-1, text);
}

bool ComboBox::removeItem(int index)
{
    if (index < 0 || index >= m_combo->count())
        return false;
    // Both values are read before the removal, since Qt then makes a neighbouring entry current
    // and shows its text. Removing the selected entry leaves none selected.
    const bool wasSelected = index == m_combo->currentIndex();
    const QString text = this->text();
    m_combo->removeItem(index);
    if (wasSelected)
        showIndex(-1, text);
    return true;
}

void ComboBox::clear()
{
    m_combo->clear();
    if (QLineEdit *edit = m_combo->lineEdit())
        edit->clear();
}

int ComboBox::listIndex() const
{
    return m_combo->currentIndex();
}

int ComboBox::listCount() const
{
    return m_combo->count();
}

QString ComboBox::list(int index) const
{
    return m_combo->itemText(index);
}

bool ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= m_combo->count())
        return false;
    // setCurrentIndex() does not emit activated, so clicked() is emitted here, also when the index
    // stays the same.
    m_combo->setCurrentIndex(index);
    emit clicked();
    return true;
}

QString ComboBox::text() const
{
    if (QLineEdit *edit = m_combo->lineEdit())
        return edit->text();
    return m_combo->currentText();
}

bool ComboBox::setText(const QString &text)
{
    QLineEdit *edit = m_combo->lineEdit();
    if (!edit) {
        // Without a text field a match goes through setListIndex() and so emits clicked(), not
        // changed().
        const int entry = findEntry(text);
        return entry >= 0 && setListIndex(entry);
    }
    showIndex(findEntry(text), text);
    emit changed();
    return true;
}

void ComboBox::onActivated(int)
{
    emit clicked();
}

void ComboBox::onTextEdited(const QString &text)
{
    // Typing "red" where "Red" is listed makes that entry current, while showIndex() keeps the
    // field at "red". If the entry is already current, the field is left alone.
    const int entry = findEntry(text);
    if (entry != m_combo->currentIndex())
        showIndex(entry, text);
    emit changed();
}

ListBox::ListBox(QWidget *parent, const QString &name)
    : Control(new QListWidget(parent), name)
    , m_list(static_cast<QListWidget *>(widget()))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ListBox::onSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { emit dblClick(); });
}

void ListBox::addItem(const QString &item)
{
    addItem(item, m_list->count());
}

void ListBox::addItem(const QString &item, int index)
{
    m_internal = true;
    m_list->insertItem(index, item);
    m_internal = false;
    // Inserting above the selection shifts it, say from row 2 to 3. Storing the new row without a
    // signal keeps later comparisons right.
    m_lastIndex = listIndex();
}

bool ListBox::removeItem(int index)
{
    if (index < 0 || index >= m_list->count())
        return false;
    const bool wasSelected = index == listIndex();
    m_internal = true;
    // takeItem() hands the item over to the caller, which must delete it.
    delete m_list->takeItem(index);
    if (wasSelected) {
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    }
    m_internal = false;
    m_lastIndex = listIndex();
    return true;
}

void ListBox::clear()
{
    m_internal = true;
    m_list->clear();
    m_internal = false;
    m_lastIndex = -1;
}

int ListBox::listCount() const
{
    return m_list->count();
}

QString ListBox::list(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item ? item->text() : QString();
}

int ListBox::listIndex() const
{
    // Read from the selection, because a row can be current in Qt without being selected.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

bool ListBox::setListIndex(int index)
{
    if (index < -1 || index >= m_list->count())
        return false;
    m_internal = true;
    if (index < 0) {
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    } else {
        m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    m_internal = false;
    // Called once the flag is down, so it compares and emits by itself: setting row 2 twice in a
    // row emits clicked() once.
    onSelectionChanged();
    return true;
}

QString ListBox::text() const
{
    return list(listIndex());
}

void ListBox::onSelectionChanged()
{
    if (m_internal)
        return;
    const int index = listIndex();
    if (index == m_lastIndex)
        return;
    // Stored before the signal, so a handler that selects another row is compared with the new
    // one.
    m_lastIndex = index;
    emit clicked();
}

} // namespace forms
