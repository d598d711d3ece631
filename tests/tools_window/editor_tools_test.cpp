/*
 * Drives two tools of the text editor through the main window: the font dialog opened by a right
 * click in the text, and the reflow into lines of a given width and pages of a given number of
 * lines. The dialogs are scripted: a test queues its answers, starts the tool and then reads which
 * questions were asked. Answers of the same kind are used in the order they were queued, so that
 * order must match the order of the questions. Results are read from the text, its character
 * attributes and the files the reflow writes.
 */
#include "core/reflow/reflow.h"
#include "forms/fontselection.h"
#include "tests/tools_window/tools_fixture.h"

#include <QTextEdit>

namespace
{

using forms::FontChoice;

// Serves two purposes: it is the look the dialog must offer for untouched text, and the base for
// an answer that differs from that look in chosen fields. The fields not set here keep the values
// FontChoice gives them.
FontChoice defaultChoice()
{
    FontChoice c;
    c.name = richtext::defaultFontName();
    c.size = richtext::kDefaultFontSize;
    return c;
}

class FontOfSelection : public ToolsTest
{
protected:
    // Selects the whole text, because the font tool works on the selection and the tests expect
    // every character to be covered.
    Form1Probe &startWith(const QString &text)
    {
        Form1Probe &w = startSign();
        w.Rich1.setText(text);
        w.Rich1.doc().setSelection(0, w.Rich1.doc().length());
        return w;
    }
    void rightClick()
    {
        // Needs a started window. The press goes to the viewport, as that is the widget which
        // receives the mouse in a QTextEdit.
        QTest::mousePress(window->Rich1.textEdit()->viewport(), Qt::RightButton, {}, { 5, 5 });
    }
    // Positions count from 1 for the first character: the tests read the four characters of ABCD
    // at 1 to 4, whereas a selection starts at 0.
    richtext::CharAttributes at(int pos) const { return window->Rich1.doc().attributesAt(pos); }
    // Leaves the selection on the coloured part. A test that then wants the tool to work on the
    // whole text has to select it again.
    void colour(int start, int length, int value)
    {
        richtext::SelectionAttributes change;
        change.colour = value;
        window->Rich1.doc().setSelection(start, length);
        window->Rich1.doc().setSelectionAttributes(change);
    }
};

TEST_F(FontOfSelection, LeftAndMiddleClicksOpenNothing)
{
    Form1Probe &w = startWith(QStringLiteral("ABCD"));
    QTest::mousePress(w.Rich1.textEdit()->viewport(), Qt::LeftButton, {}, { 5, 5 });
    QTest::mousePress(w.Rich1.textEdit()->viewport(), Qt::MiddleButton, {}, { 5, 5 });
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(FontOfSelection, OnlyTheChangedSizeIsApplied)
{
    Form1Probe &w = startWith(QStringLiteral("ABCD"));
    FontChoice answer = defaultChoice();
    answer.size = 20;
    dialogs.answerFont(answer);
    rightClick();
    ASSERT_EQ(dialogs.asked().size(), 1);
    // The dialog opens with the look of the selection. The answer is compared with this look, and
    // here the size alone differs.
    EXPECT_EQ(dialogs.asked()[0].font, defaultChoice());
    for (int pos = 1; pos <= 4; ++pos) {
        // Comparing complete attributes shows that face, colour and style were not written along
        // with the size.
        richtext::CharAttributes expected = richtext::defaultAttributes();
        expected.size = 20;
        EXPECT_EQ(at(pos), expected) << pos;
    }
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("ABCD"));
}

TEST_F(FontOfSelection, NoToTheColourQuestionKeepsTheColoursButNotTheRest)
{
    Form1Probe &w = startWith(QStringLiteral("ABCD"));
    colour(0, 2, 255);
    colour(2, 2, 65280);
    // The selection now holds two colours, 255 and 65280, so the dialog gets the mixed marker
    // instead of a colour. Choosing a colour would paint over both, which is why a question
    // follows.
    w.Rich1.doc().setSelection(0, 4);
    FontChoice answer = defaultChoice();
    answer.color = 0xFF0000;
    answer.bold = true;
    dialogs.answerFont(answer);
    dialogs.answerNo();
    rightClick();
    EXPECT_EQ(dialogs.asked()[0].font.color, forms::kMixedColour);
    // The first prompt belongs to the font dialog itself and is skipped. One question remains; the
    // face was not changed, so nothing is asked about it.
    EXPECT_EQ(dialogs.prompts().mid(1), QStringList { forms::kMixedColourQuestion });
    EXPECT_EQ(at(1).colour, 255);
    EXPECT_EQ(at(4).colour, 65280);
    EXPECT_TRUE(at(1).bold);
    EXPECT_TRUE(at(4).bold);
}

TEST_F(FontOfSelection, YesToTheFaceQuestionSetsOneFace)
{
    Form1Probe &w = startWith(QStringLiteral("ABCD"));
    richtext::SelectionAttributes arial;
    arial.fontName = QStringLiteral("Arial");
    // One character in another face is enough to make the selection mixed; the other three keep
    // the default.
    w.Rich1.doc().setSelection(0, 1);
    w.Rich1.doc().setSelectionAttributes(arial);
    w.Rich1.doc().setSelection(0, 4);
    FontChoice answer = defaultChoice();
    answer.name = QStringLiteral("標楷體");
    dialogs.answerFont(answer);
    dialogs.answerYes();
    rightClick();
    EXPECT_EQ(dialogs.asked()[0].font.name, forms::kMixedFace);
    EXPECT_EQ(dialogs.prompts().mid(1), QStringList { forms::kMixedFaceQuestion });
    EXPECT_EQ(at(1).fontName, QStringLiteral("標楷體"));
    EXPECT_EQ(at(4).fontName, QStringLiteral("標楷體"));
}

TEST_F(FontOfSelection, CancelChangesNothing)
{
    Form1Probe &w = startWith(QStringLiteral("ABCD"));
    colour(0, 2, 255);
    w.Rich1.doc().setSelection(0, 4);
    dialogs.cancelFont();
    rightClick();
    // One entry is the font dialog. Although the selection has two colours, a cancelled dialog
    // leads to no further question.
    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(at(1).colour, 255);
    EXPECT_EQ(at(3).colour, 0);
}

class Reflow : public ToolsTest
{
protected:
    Form1Probe &startManual(const QString &text)
    {
        Form1Probe &w = startSign();
        // The click comes before the text is set, and the record is cleared after it, so the first
        // prompt a test sees comes from the reflow.
        w.ZDPB_Click();
        dialogs.clear();
        w.Rich1.setText(text);
        return w;
    }
};

// result is the text left in the editor, passed the content of CHB.TXT. They differ: the editor
// text has an empty line after a full page, which the file does not have between the pages.
struct ReflowCase {
    const char *name;
    bool join;
    const char *result;
    const char *passed; // CHB.TXT
};

class ReflowExamples : public Reflow, public ::testing::WithParamInterface<ReflowCase>
{
};

TEST_P(ReflowExamples, GivesFixedLinesAndPages)
{
    const ReflowCase &c = GetParam();
    Form1Probe &w = startManual(QStringLiteral("ABCDEFGHIJ\r\n\r\nKL"));
    ASSERT_TRUE(w.WBPB.enabled());
    // Four bytes to a line and two lines to a page.
    dialogs.answerInput(QStringLiteral("4"));
    dialogs.answerInput(QStringLiteral("2"));
    if (c.join)
        dialogs.answerYes();
    else
        dialogs.answerNo();
    // The second yes or no goes to the question whether to keep the result; the one before it
    // answered the join question.
    dialogs.answerYes();
    w.WBPB.click();
    EXPECT_EQ(dialogs.prompts(),
        (QStringList { reflow::kLineBytesPrompt, reflow::kPageLinesPrompt, reflow::kJoinQuestion,
            reflow::kKeepQuestion }));
    EXPECT_EQ(dialogs.asked()[0].title, reflow::kTitle);
    EXPECT_TRUE(dialogs.asked()[0].preset.startsWith(QLatin1Char(' ')));
    EXPECT_EQ(w.Rich1.text(), QString::fromUtf8(c.result));
    EXPECT_EQ(contents(QStringLiteral("CHB.TXT")), QByteArray(c.passed));
    EXPECT_TRUE(exists(reflow::kBackupFile));
    EXPECT_EQ(w.VScroll2.value(), 1);
    EXPECT_EQ(w.TXTCHANGE, 1);
}

// Joined, ABCDEFGHIJ and KL run together and are cut into ABCD, EFGH and IJKL. With the line ends
// kept, the rest IJ stays a line of its own and KL starts a new one. The empty line of the source
// is dropped both times, and the one after EFGH marks the end of the first page.
INSTANTIATE_TEST_SUITE_P(, ReflowExamples,
    ::testing::Values(ReflowCase { "Joined", true, "ABCD\r\nEFGH\r\n\r\nIJKL\r\n\r\n",
                          "ABCD\r\nEFGH\r\nIJKL\r\n" },
        ReflowCase { "LineEndsKept", false, "ABCD\r\nEFGH\r\n\r\nIJ\r\nKL\r\n\r\n",
            "ABCD\r\nEFGH\r\nIJ\r\nKL\r\n\r\n" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Reflow, NoToTheLastQuestionBringsTheOldTextBack)
{
    Form1Probe &w = startManual(QStringLiteral("ABCDEFGHIJ\r\n\r\nKL"));
    dialogs.answerInput(QStringLiteral("4"));
    dialogs.answerInput(QStringLiteral("2"));
    dialogs.answerYes();
    dialogs.answerNo();
    w.WBPB_Click();
    // The text comes back with its empty line, which the reflow itself would have dropped.
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("ABCDEFGHIJ\r\n\r\nKL"));
}

TEST_F(Reflow, TheTextTakesTheFirstCharactersLook)
{
    Form1Probe &w = startManual(QStringLiteral("ABCDEF"));
    richtext::SelectionAttributes look;
    look.colour = 65280;
    look.size = 16;
    // Just the first character gets the look. Position 6, checked below, lies beyond it, so the
    // look found there was spread by the reflow.
    w.Rich1.doc().setSelection(0, 1);
    w.Rich1.doc().setSelectionAttributes(look);
    dialogs.answerInput(QStringLiteral("4"));
    dialogs.answerInput(QStringLiteral("2"));
    dialogs.answerYes();
    dialogs.answerYes();
    w.WBPB_Click();
    // The last page's end and the end of the lines each add an empty line.
    ASSERT_EQ(w.Rich1.text(), QStringLiteral("ABCD\r\nEF\r\n\r\n\r\n"));
    EXPECT_EQ(w.Rich1.doc().attributesAt(6).colour, 65280);
    EXPECT_EQ(w.Rich1.doc().attributesAt(6).size, 16);
}

TEST_F(Reflow, CancelOrTooSmallAnswersLeaveTheText)
{
    struct Answers {
        const char *width;
        const char *lines; // nullptr: not asked
    };
    Form1Probe &w = startManual(QStringLiteral("ABCDEFGHIJ"));
    // An empty answer and one that is too small end the tool alike: 1.9 is refused as a width and
    // 0.5 as a number of lines. After a refused width the second question is not asked.
    for (const Answers &a : { Answers { "", nullptr }, Answers { "1.9", nullptr },
             Answers { "4", "" }, Answers { "4", "0.5" } }) {
        dialogs.answerInput(QString::fromUtf8(a.width));
        if (a.lines)
            dialogs.answerInput(QString::fromUtf8(a.lines));
        w.WBPB_Click();
        EXPECT_EQ(w.Rich1.text(), QStringLiteral("ABCDEFGHIJ")) << a.width;
        // An answer left over would mean that a question was not asked, and it would be used up by
        // the next case.
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        // The copy exists even after the first question was refused, so it is made before anything
        // is asked.
        EXPECT_TRUE(exists(reflow::kBackupFile));
    }
}

// Without the copy the last question could not bring the text back.
TEST_F(Reflow, NoBackupCopyNoReflow)
{
    Form1Probe &w = startManual(QStringLiteral("ABCDEFGHIJ"));
    // A folder with the name of the backup file keeps the copy from being written.
    ASSERT_TRUE(QDir(folder()).mkdir(reflow::kBackupFile));
    w.WBPB_Click();
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_TRUE(w.status().startsWith(reflow::kNotReflowed));
}

} // namespace
