/*
 * Tests the list controls forms::ComboBox and forms::ListBox: how filling, selecting, typing and
 * removing entries move the selection, and which of the signals `clicked` and `changed` each
 * action sends. The fixtures connect counting handlers to the controls before the test acts, then
 * compare the counts with the index and text the control reports. An index of -1 means that
 * nothing is selected. The two controls differ when the selected entry is selected again: the
 * combo box sends `clicked` once more, the list box does not.
 */
#include "forms/lists.h"
#include "tests/support/print_qstring.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

struct Handlers {
    int clicks = 0;
    int changes = 0;
    // The index read from inside the handler, which shows that the selection has already moved
    // when the handler runs.
    QList<int> indexAtClick;
};

// Both arguments are captured by reference. A test may therefore reset the counts by assigning a
// new Handlers to `h` without connecting again, but `h` has to stay in place while the combo can
// send signals.
void watch(forms::ComboBox &combo, Handlers &h)
{
    QObject::connect(&combo, &forms::ComboBox::clicked, [&] {
        ++h.clicks;
        h.indexAtClick << combo.listIndex();
    });
    QObject::connect(&combo, &forms::ComboBox::changed, [&] { ++h.changes; });
}

void fill(forms::ComboBox &combo)
{
    // Without this a second call would append and leave six entries.
    combo.clear();
    for (const char *item : { "彩色多行 /0", "單色多行 /1", "彩色一行 /2" })
        combo.addItem(QString::fromUtf8(item));
}

// Runs each test once per combo style, so only behaviour that both styles share belongs here. What
// differs between them is tested in ComboTest.
class ComboStyles : public ::testing::TestWithParam<forms::ComboBox::Style>
{
protected:
    QWidget window;
    forms::ComboBox combo { &window, QStringLiteral("Combo3"), GetParam() };
    Handlers h;
    void SetUp() override { watch(combo, h); }
};

TEST_P(ComboStyles, FillingSelectsNothingAndRunsNoHandler)
{
    fill(combo);
    EXPECT_EQ(combo.listCount(), 3);
    EXPECT_EQ(combo.listIndex(), -1);
    // QComboBox by default selects the first item added to an empty list, so the inner widget is
    // checked as well as the wrapper's own index.
    EXPECT_EQ(combo.comboBox()->currentIndex(), -1);
    EXPECT_EQ(h.clicks + h.changes, 0);
    fill(combo);
    EXPECT_EQ(combo.listCount(), 3) << "refilling does not double the list";
}

TEST_P(ComboStyles, SelectingInCodeRunsTheClickHandlerAtOnce)
{
    fill(combo);
    ASSERT_TRUE(combo.setListIndex(2));
    EXPECT_EQ(h.indexAtClick, QList<int> { 2 });
    EXPECT_EQ(combo.text(), QString::fromUtf8("彩色一行 /2"));
    EXPECT_EQ(h.changes, 0) << "selecting from code runs the click handler, not the change handler";
    ASSERT_TRUE(combo.setListIndex(2));
    EXPECT_EQ(h.clicks, 2) << "the click handler runs again for the same entry";
    // -1 is a valid argument that clears the selection, and it runs the click handler too.
    ASSERT_TRUE(combo.setListIndex(-1));
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(h.indexAtClick.last(), -1);
}

TEST_P(ComboStyles, AnIndexOutsideTheListIsRefusedAndTheSelectionStays)
{
    fill(combo);
    combo.setListIndex(1);
    // With three entries the valid range is -1 to 2, so 3 and -2 are the nearest values outside
    // it.
    for (int bad : { 3, -2, 99 }) {
        EXPECT_FALSE(combo.setListIndex(bad)) << bad;
        EXPECT_EQ(combo.listIndex(), 1) << bad;
    }
    // The one click comes from selecting entry 1; the refused calls add none.
    EXPECT_EQ(h.clicks, 1);
}

TEST_P(ComboStyles, ChoosingWithTheKeysRunsTheClickHandlerOnly)
{
    fill(combo);
    combo.setListIndex(0);
    QTest::keyClick(combo.comboBox(), Qt::Key_Down);
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(h.indexAtClick, (QList<int> { 0, 1 }));
    EXPECT_EQ(h.changes, 0);
}

TEST_P(ComboStyles, SetTextOfAnEntrySelectsIt)
{
    fill(combo);
    EXPECT_TRUE(combo.setText(QString::fromUtf8("單色多行 /1")));
    EXPECT_EQ(combo.listIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(, ComboStyles,
    ::testing::Values(forms::ComboBox::DropDownCombo, forms::ComboBox::DropDownList));

struct ComboTest : ::testing::Test {
    QWidget window;
    forms::ComboBox combo { &window, QStringLiteral("Combo3") };
    forms::ComboBox list { &window, QStringLiteral("Combo1"), forms::ComboBox::DropDownList };
    Handlers h;
    void SetUp() override
    {
        // Only `combo` is watched; `list` is checked through its return values and index.
        watch(combo, h);
        fill(combo);
        fill(list);
    }
};

TEST_F(ComboTest, FillingKeepsTheTextOfAnEditableList)
{
    forms::ComboBox fresh(&window, QStringLiteral("Combo2"));
    // The text is set while the list is still empty, so adding the first entry must neither
    // replace it nor select that entry.
    fresh.setText(QStringLiteral("LED CONTROL SYSTEM MODEL"));
    fresh.addItem(QStringLiteral("S16"));
    EXPECT_EQ(fresh.text(), QStringLiteral("LED CONTROL SYSTEM MODEL"));
    EXPECT_EQ(fresh.listIndex(), -1);
}

TEST_F(ComboTest, SetTextRunsTheChangeHandlerEvenForTheSameText)
{
    combo.setListIndex(1);
    // Clears the click counted for the selection above, so that the counts below belong to setText
    // alone.
    h = Handlers();
    combo.setText(combo.list(1));
    EXPECT_EQ(h.changes, 1);
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(combo.listIndex(), 1);
    combo.setText(QStringLiteral("no such board"));
    EXPECT_EQ(h.changes, 2);
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QStringLiteral("no such board"));
}

TEST_F(ComboTest, ADropDownListRefusesATextThatIsNoEntry)
{
    list.setListIndex(2);
    EXPECT_FALSE(list.setText(QStringLiteral("nothing")));
    EXPECT_EQ(list.listIndex(), 2);
}

TEST_F(ComboTest, TypingRunsTheChangeHandlerAndSelectsOnlyAMatchingEntry)
{
    combo.setListIndex(0);
    h = Handlers();
    QLineEdit *edit = combo.comboBox()->lineEdit();
    // With the old text selected, the first key replaces it, and the two keys give "a" and then
    // "ab".
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    EXPECT_EQ(h.changes, 2);
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QStringLiteral("ab"));
    // An editable QComboBox by default adds the typed text as a new item on Enter, so the count is
    // checked below.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(combo.text(), QStringLiteral("ab"));
    EXPECT_EQ(combo.listCount(), 3) << "Enter adds nothing to the list";
}

TEST_F(ComboTest, HandlerMaySelectAnEntryWhileTheUserTypes)
{
    // As the board-type list does: a typed text that selects no entry selects entry 1.
    QObject::connect(&combo, &forms::ComboBox::changed, [this] {
        // Selecting an entry from code sends `clicked` and not `changed`, so this handler does not
        // call itself again.
        if (combo.listIndex() == -1)
            combo.setListIndex(1);
    });
    QLineEdit *edit = combo.comboBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(combo.text(), combo.list(1));
    EXPECT_EQ(h.indexAtClick, QList<int> { 1 });
}

TEST_F(ComboTest, RemovingTheSelectedEntryLeavesNothingSelected)
{
    combo.setListIndex(1);
    EXPECT_TRUE(combo.removeItem(1));
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_FALSE(combo.removeItem(5));
}

struct ListBoxTest : ::testing::Test {
    QWidget window;
    forms::ListBox box { &window, QStringLiteral("List1") };
    int clicks = 0;
    void SetUp() override
    {
        QObject::connect(&box, &forms::ListBox::clicked, [this] { ++clicks; });
        for (const char *item : { "a", "b", "c" })
            box.addItem(QString::fromLatin1(item));
    }
};

TEST_F(ListBoxTest, FillingSelectsNothingEvenWhenTheListGetsTheFocus)
{
    EXPECT_EQ(box.listIndex(), -1);
    // A widget can take the focus only once its window is shown, and the events must be processed
    // for it to arrive. Qt item views may make the first row current on focus, which must not show
    // up as a selection.
    window.show();
    box.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box.listIndex(), -1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxTest, SelectingInCodeRunsTheClickHandlerWhenTheSelectionMoves)
{
    ASSERT_TRUE(box.setListIndex(1));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.text(), QStringLiteral("b"));
    ASSERT_TRUE(box.setListIndex(1));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(box.setListIndex(3));
    EXPECT_EQ(box.listIndex(), 1);
    ASSERT_TRUE(box.setListIndex(-1));
    EXPECT_EQ(box.listIndex(), -1);
    // Index 1 gave the first click and clearing gave the second; repeating index 1 and the refused
    // index 3 gave none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ListBoxTest, RemovingAnEntryAboveKeepsTheSelectedEntry)
{
    // "c" starts at index 2. Removing entry 0 moves it to 1 and it stays selected; removing entry
    // 1 then takes away "c" itself and leaves -1.
    box.setListIndex(2);
    EXPECT_TRUE(box.removeItem(0));
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(box.text(), QStringLiteral("c"));
    EXPECT_TRUE(box.removeItem(1));
    EXPECT_EQ(box.listIndex(), -1);
}

} // namespace
