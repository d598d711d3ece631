// The rich editor as an operator uses it: keys and clicks go to the editor widget, and the
// document and the RTF written from it show the formatting each typed character took.
#include "core/lang/codepage.h"
#include "core/richtext/rtfreader.h"
#include "forms/richeditor.h"
#include "tests/support/print_qstring.h"
#include "tests/support/print_richtext.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using richtext::attrs;
using richtext::CharAttributes;

const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");

// Red "AB" in Arial 12, an empty line in blue bold Times 20, green italic "CD" in Arial 14.
const QByteArray kText = "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                         "\\red0\\green0\\blue255;}"
                         "\\f0\\fs24\\cf1 AB\\par\\f1\\fs40\\cf3\\b\\par\\f0\\fs28\\cf2\\b0\\i CD}";

const CharAttributes kAB = attrs(richtext::kRed, kArial, 12);
const CharAttributes kEmptyLine = attrs(richtext::kBlue, kTimes, 20, "b");
const CharAttributes kCD = attrs(richtext::kGreen, kArial, 14, "i");

class RichEditorTyping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_codePage = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
        window.resize(400, 300);
        editor.move(0, 0, 400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        editor.doc().loadBytes(kText);
        ASSERT_EQ(editor.text(), QStringLiteral("AB\r\n\r\nCD"));
    }
    void TearDown() override { cp::setSystemCodePage(m_codePage); }

    QTextEdit *edit() const { return editor.textEdit(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(edit(), k, m); }
    void type(const char *text) { QTest::keyClicks(edit(), QString::fromLatin1(text)); }

    // Every character and line end from `from` to `to` (1-based) carries `expected`.
    void expectFormatting(int from, int to, const CharAttributes &expected) const
    {
        for (int p = from; p <= to; ++p)
            EXPECT_EQ(editor.doc().attributesAt(p), expected) << "at " << p;
    }

    // The file written from the editor reads back as the same text in the same formatting.
    void expectTheFileKeepsIt() const
    {
        const richtext::RtfReadResult back
            = richtext::readRtf(editor.doc().toRtf(), QStringLiteral("CP950"));
        EXPECT_TRUE(back.content == editor.doc().content()) << editor.doc().toRtf().constData();
    }

    QWidget window;
    forms::RichEditor editor { &window, QStringLiteral("Rich1") };

private:
    QString m_codePage;
};

// Return, also on an empty line, and the text typed after it go on in the formatting of the
// text before the caret.
TEST_F(RichEditorTyping, NewLinesAfterAnEmptyLineKeepTheFormattingAtTheCaret)
{
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("EFG");
    key(Qt::Key_Return);
    type("HIJ");
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\n\r\nCD\r\n\r\nEFG\r\nHIJ"));
    expectFormatting(7, editor.doc().length(), kCD);
    expectFormatting(1, 4, kAB);
    expectFormatting(5, 6, kEmptyLine);
    EXPECT_TRUE(
        editor.doc().toRtf().endsWith("\\i CD\\par\r\n\\par\r\nEFG\\par\r\nHIJ\\par\r\n}\r\n"))
        << editor.doc().toRtf().constData();
    expectTheFileKeepsIt();
}

// Select-all and typing anew: the text typed takes one formatting, that of the caret, through
// every line and empty line.
TEST_F(RichEditorTyping, RetypingTheWholeTextKeepsOneFormattingThroughEmptyLines)
{
    key(Qt::Key_A, Qt::ControlModifier);
    type("AB");
    const CharAttributes typed = editor.doc().attributesAt(1);
    ASSERT_NE(typed.colour, 0);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("CD");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("EF");
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\n\r\nCD\r\n\r\nEF"));
    expectFormatting(1, editor.doc().length(), typed);
    expectTheFileKeepsIt();
}

// A caret put on the empty line takes that line's own formatting, and so do the text typed
// there and the lines started from it.
struct CaretMove {
    const char *name;
    std::function<void(QTextEdit *)> move;
};

void PrintTo(const CaretMove &m, std::ostream *os)
{
    *os << m.name;
}

class CaretOnTheEmptyLine : public RichEditorTyping, public ::testing::WithParamInterface<CaretMove>
{
};

TEST_P(CaretOnTheEmptyLine, TypingThereTakesItsFormatting)
{
    GetParam().move(edit());
    ASSERT_EQ(editor.doc().selStart(), 4);
    type("x");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type("y");
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\nx\r\n\r\ny\r\nCD"));
    expectFormatting(5, 12, kEmptyLine);
    expectFormatting(1, 4, kAB);
    expectFormatting(13, 14, kCD);
    expectTheFileKeepsIt();
}

const CaretMove kCaretMoves[] = {
    { "Down",
        [](QTextEdit *edit) {
            QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Down);
        } },
    { "Up",
        [](QTextEdit *edit) {
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Up);
        } },
    { "Click",
        [](QTextEdit *edit) {
            const QTextCursor onEmptyLine(edit->document()->findBlockByNumber(1));
            QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier,
                edit->cursorRect(onEmptyLine).center());
        } },
};

INSTANTIATE_TEST_SUITE_P(, CaretOnTheEmptyLine, ::testing::ValuesIn(kCaretMoves),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
