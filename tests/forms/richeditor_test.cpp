// The rich editor as an operator uses it: keys and clicks go to the editor widget, and the
// document and the RTF written from it show the formatting each typed character took.
#include "core/lang/codepage.h"
#include "core/richtext/rtfreader.h"
#include "forms/richeditor.h"
#include "tests/support/print_qstring.h"
#include "tests/support/print_richtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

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

// --- deleting a line's text ----------------------------------------------------------------------

// Red "AB" in Arial 12, green italic "CD" in Arial 14, an empty line in blue bold Times 20, red
// "GH"; each line end in the formatting of its line.
const QByteArray kLines = "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                          "\\red0\\green0\\blue255;}"
                          "\\f0\\fs24\\cf1 AB\\par\\fs28\\cf2\\i CD\\par"
                          "\\f1\\fs40\\cf3\\b\\i0\\par\\f0\\fs24\\cf1\\b0 GH}";

using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// How the text of the line "CD" goes, from a caret at its start, and how "EF" is typed after.
struct LineDeletion {
    const char *name;
    std::function<void(forms::RichEditor &)> remove;
    bool cut = false; // "CD" is on the clipboard after
    std::function<void(QTextEdit *)> typeEF
        = [](QTextEdit *edit) { QTest::keyClicks(edit, QStringLiteral("EF")); };
};

void PrintTo(const LineDeletion &d, std::ostream *os)
{
    *os << d.name;
}

std::function<void(forms::RichEditor &)> pressing(const Keys &keys)
{
    return [keys](forms::RichEditor &editor) {
        for (const auto &[k, m] : keys)
            QTest::keyClick(editor.textEdit(), k, m);
    };
}

void inputMethod(QTextEdit *edit, const QString &preedit, const QString &commit)
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(edit, &event);
}

class DeletingALinesText : public RichEditorTyping,
                           public ::testing::WithParamInterface<LineDeletion>
{
protected:
    // The line marks of the file written from the editor: each line end, and for an empty line
    // the formatting typed there takes.
    std::vector<CharAttributes> savedLineEnds() const
    {
        std::vector<CharAttributes> marks;
        const richtext::RtfReadResult back
            = richtext::readRtf(editor.doc().toRtf(), QStringLiteral("CP950"));
        for (const richtext::RichParagraph &p : back.content.paragraphs)
            marks.push_back(p.mark);
        return marks;
    }
};

// The line left empty keeps the formatting of the text deleted from it for the text typed there,
// and the line ends above and below it stay as they were.
TEST_P(DeletingALinesText, TypingThereGoesOnInTheDeletedTextsFormatting)
{
    editor.doc().loadBytes(kLines);
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\nCD\r\n\r\nGH"));
    const CharAttributes kGH = kAB;
    const std::vector<CharAttributes> lineEnds { kAB, kCD, kEmptyLine, kGH };
    QGuiApplication::clipboard()->clear();
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Down);
    GetParam().remove(editor);
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\n\r\n\r\nGH"));
    ASSERT_EQ(editor.doc().selStart(), 4);
    EXPECT_EQ(editor.doc().selectionAttributes(), richtext::SelectionAttributes::of(kCD));
    EXPECT_EQ(savedLineEnds(), lineEnds) << editor.doc().toRtf().constData();
    if (GetParam().cut)
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("CD"));

    GetParam().typeEF(edit());
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\nEF\r\n\r\nGH"));
    expectFormatting(1, 4, kAB);
    expectFormatting(5, 8, kCD);
    expectFormatting(9, 10, kEmptyLine);
    expectFormatting(11, 12, kGH);
    EXPECT_EQ(savedLineEnds(), lineEnds) << editor.doc().toRtf().constData();
    expectTheFileKeepsIt();
}

const LineDeletion kLineDeletions[] = {
    { "BackspaceOverTheLastCharacters",
        pressing({ { Qt::Key_End, {} }, { Qt::Key_Backspace, {} }, { Qt::Key_Backspace, {} } }) },
    { "DeleteFromTheLineStart", pressing({ { Qt::Key_Delete, {} }, { Qt::Key_Delete, {} } }) },
    { "CtrlBackspace",
        pressing({ { Qt::Key_End, {} }, { Qt::Key_Backspace, Qt::ControlModifier } }) },
    { "CtrlDelete", pressing({ { Qt::Key_Delete, Qt::ControlModifier } }) },
    // Ctrl+K, where the key scheme has it (X11)
    { "ToTheEndOfTheLine",
        [](forms::RichEditor &editor) { editor.doc().remove(richtext::Removal::EndOfLine); } },
    { "CutOfTheSelectedLine",
        pressing({ { Qt::Key_End, Qt::ShiftModifier }, { Qt::Key_X, Qt::ControlModifier } }),
        true },
    { "CutOfTheLineSelectedBackwards",
        pressing({ { Qt::Key_End, {} }, { Qt::Key_Home, Qt::ShiftModifier },
            { Qt::Key_X, Qt::ControlModifier } }),
        true },
    { "BackspaceOverTheSelectedLine",
        pressing({ { Qt::Key_End, Qt::ShiftModifier }, { Qt::Key_Backspace, {} } }) },
    // The input method takes the selection away as soon as it starts composing.
    { "InputMethodOverTheSelectedLine",
        [](forms::RichEditor &editor) {
            QTest::keyClick(editor.textEdit(), Qt::Key_End, Qt::ShiftModifier);
            inputMethod(editor.textEdit(), QStringLiteral("e"), QString());
        },
        false, [](QTextEdit *edit) { inputMethod(edit, QString(), QStringLiteral("EF")); } },
};

INSTANTIATE_TEST_SUITE_P(, DeletingALinesText, ::testing::ValuesIn(kLineDeletions),
    [](const auto &info) { return std::string(info.param.name); });

// The page after an empty line, deleted and typed anew, stays in its own formatting.
TEST_F(RichEditorTyping, RetypingTheLineAfterAnEmptyLineKeepsItsFormatting)
{
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    type("EF");
    ASSERT_EQ(editor.text(), QStringLiteral("AB\r\n\r\nEF"));
    expectFormatting(1, 4, kAB);
    expectFormatting(5, 6, kEmptyLine);
    expectFormatting(7, 8, kCD);
    expectTheFileKeepsIt();
}

} // namespace
