/*
 * Tests forms::TextBox in its single-line and multi-line forms: when the `changed` signal runs,
 * how a length limit acts, and how selections are set and replaced. Text enters through the
 * setters or as simulated keys on the inner Qt widget, and the tests compare what the wrapper
 * reports with what that widget holds. The multi-line form gives out text with CR LF line ends
 * while its inner editor uses a single line feed, so positions must be converted between the two.
 */
#include "forms/textbox.h"
#include "tests/support/print_qstring.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

struct TextBoxTest : ::testing::Test {
    QWidget window;
    forms::TextBox box { &window, QStringLiteral("TextLEN") };
    forms::TextBox lines { &window, QStringLiteral("FD"), forms::TextBox::MultiLine };
    QStringList seen; // the text each change handler run saw
    void SetUp() override
    {
        // Only `box` feeds `seen`; tests that use `lines` connect a handler of their own.
        QObject::connect(&box, &forms::TextBox::changed, [this] { seen << box.text(); });
    }
};

TEST_F(TextBoxTest, KeepsItsSystemNameAsObjectName)
{
    EXPECT_EQ(box.objectName(), QStringLiteral("TextLEN"));
    EXPECT_EQ(box.widget()->objectName(), QStringLiteral("TextLEN"));
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("TextLEN")), box.lineEdit());
}

TEST_F(TextBoxTest, SetTextRunsTheHandlerInsideTheSetterOnlyOnARealChange)
{
    box.setText(QStringLiteral("0240"));
    ASSERT_EQ(seen, QStringList { QStringLiteral("0240") });
    box.setText(QStringLiteral("0240"));
    // Setting the same text again runs no handler, whereas clearing the text below counts as a
    // change.
    EXPECT_EQ(seen.size(), 1);
    box.setText(QString());
    EXPECT_EQ(seen, (QStringList { QStringLiteral("0240"), QString() }));
}

TEST_F(TextBoxTest, HandlerMaySetItsOwnBoxAgain)
{
    // A handler that turns "0" into "001", as the zone boxes do.
    QObject::connect(&box, &forms::TextBox::changed, [this] {
        // The condition ends the recursion: "0" is replaced by "001", the nested run sees "001"
        // and does nothing. The fixture's handler was connected first, so `seen` gets "0" before
        // "001".
        if (box.text() == QLatin1String("0"))
            box.setText(QStringLiteral("001"));
    });
    box.setText(QStringLiteral("0"));
    EXPECT_EQ(box.text(), QStringLiteral("001"));
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("001"));
    EXPECT_EQ(seen, (QStringList { QStringLiteral("0"), QStringLiteral("001") }));
}

TEST_F(TextBoxTest, HandlerMayRewriteWhatTheUserTyped)
{
    QObject::connect(&box, &forms::TextBox::changed, [this] {
        if (box.text() == QLatin1String("0"))
            box.setText(QStringLiteral("001"));
    });
    QTest::keyClicks(box.lineEdit(), QStringLiteral("0"));
    EXPECT_EQ(box.text(), QStringLiteral("001"));
    EXPECT_EQ(box.lineEdit()->text(), QStringLiteral("001"));
    // The rewrite must leave the cursor at the end, or the 5 would not land behind "001".
    QTest::keyClicks(box.lineEdit(), QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("0015"));
}

TEST_F(TextBoxTest, TypingRunsTheHandlerAtEveryKeystroke)
{
    QTest::keyClicks(box.lineEdit(), QStringLiteral("12"));
    EXPECT_EQ(seen, (QStringList { QStringLiteral("1"), QStringLiteral("12") }));
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(seen.last(), QStringLiteral("1"));
}

TEST_F(TextBoxTest, MaxLengthLimitsTypingButNotTextSetInCode)
{
    box.setMaxLength(3);
    QTest::keyClicks(box.lineEdit(), QStringLiteral("12345"));
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    // Five keys were pressed but the two refused ones changed nothing, so the handler ran three
    // times.
    EXPECT_EQ(seen.size(), 3);

    // Text set from code may exceed the limit and is kept whole. Typing is then refused, while
    // deleting still works and does not cut the text down to three characters.
    box.setText(QStringLiteral("123456"));
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    QTest::keyClick(box.lineEdit(), Qt::Key_7);
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("12345"));
}

TEST_F(TextBoxTest, MaxLengthCutsAPasteToWhatFits)
{
    box.setMaxLength(4);
    box.setText(QStringLiteral("1234"));
    box.setSelStart(1);
    box.setSelLength(1); // "2" selected
    // Replacing "2" leaves three characters, so one fits under the limit of four. "abc" is cut to
    // "a", giving "1a34" with the cursor behind it at 2.
    box.lineEdit()->insert(QStringLiteral("abc"));
    EXPECT_EQ(box.text(), QStringLiteral("1a34"));
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 2);
}

TEST_F(TextBoxTest, SingleLineSelection)
{
    box.setText(QStringLiteral("abcdef"));
    box.setSelStart(2);
    box.setSelLength(3);
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 3);
    EXPECT_EQ(box.selText(), QStringLiteral("cde"));
    // "cde" at 2 to 4 becomes "X", and the caret ends up behind the new text at 2 + 1 = 3 with
    // nothing selected.
    box.setSelText(QStringLiteral("X"));
    EXPECT_EQ(box.text(), QStringLiteral("abXf"));
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(box.selLength(), 0);
    // A start past the end is brought back to the text length, 4 for "abXf".
    box.setSelStart(99);
    EXPECT_EQ(box.selStart(), 4);
}

TEST_F(TextBoxTest, MultiLineHandsOutCrLfWhateverBreaksItWasGiven)
{
    int runs = 0;
    QObject::connect(&lines, &forms::TextBox::changed, [&] { ++runs; });
    // A lone LF, a lone CR and a CR LF each count as one line break.
    lines.setText(QStringLiteral("a\nb\rc\r\nd"));
    EXPECT_EQ(lines.text(), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(lines.plainTextEdit()->toPlainText(), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(runs, 1);
    // Line ends are made alike before the old and new text are compared, so this sends no signal.
    lines.setText(QStringLiteral("a\r\nb\r\nc\nd"));
    EXPECT_EQ(runs, 1) << "the same text in other line ends is no change";
    lines.setText(QStringLiteral("x\r\n"));
    EXPECT_EQ(lines.text(), QStringLiteral("x\r\n"));
    EXPECT_EQ(runs, 2);
}

TEST_F(TextBoxTest, MultiLineTypingGivesCrLf)
{
    QStringList typed;
    QObject::connect(&lines, &forms::TextBox::changed, [&] { typed << lines.text(); });
    QTest::keyClicks(lines.plainTextEdit(), QStringLiteral("1"));
    QTest::keyClick(lines.plainTextEdit(), Qt::Key_Return);
    QTest::keyClicks(lines.plainTextEdit(), QStringLiteral("2"));
    EXPECT_EQ(typed,
        (QStringList { QStringLiteral("1"), QStringLiteral("1\r\n"), QStringLiteral("1\r\n2") }));
}

TEST_F(TextBoxTest, MultiLinePositionsCountCrLfAsTwo)
{
    lines.setText(QStringLiteral("ab\r\ncd\r\nef"));
    // In the CR LF text "ab" takes 0 and 1 and the break takes 2 and 3, so "c" is at 4. The inner
    // editor counts the break as one, which puts "c" at 3.
    lines.setSelStart(4); // before "c"
    lines.setSelLength(4); // "cd\r\n"
    EXPECT_EQ(lines.plainTextEdit()->textCursor().selectionStart(), 3);
    EXPECT_EQ(lines.selStart(), 4);
    EXPECT_EQ(lines.selLength(), 4);
    EXPECT_EQ(lines.selText(), QStringLiteral("cd\r\n"));
    // The inserted LF becomes CR LF, so the new text is four characters long and the caret lands
    // at 4 + 4 = 8.
    lines.setSelText(QStringLiteral("X\nY"));
    EXPECT_EQ(lines.text(), QStringLiteral("ab\r\nX\r\nYef"));
    EXPECT_EQ(lines.selStart(), 8);
}

} // namespace
