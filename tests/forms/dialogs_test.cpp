/*
 * Tests the dialogs from two sides: scripted ones, which take prepared answers and record each
 * question, and the Qt ones, opened for real and worked by a timer. Calls such as forms::msgBox go
 * to the set that is installed, and a ScopedDialogs puts the scripted set in place until its scope
 * ends. For a real dialog the action has to be arranged first, because the call that opens it
 * doesn't return until it closes. The font dialog is mostly tested without being opened: its lists
 * and boxes are found by object name, changed, and its result compared.
 */
#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/fontdialog.h"
#include "forms/qtdialogs.h"
#include "forms/scripteddialogs.h"
#include "tests/support/print_qstring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace forms
{
// The test library finds this printer through the namespace of its argument, so it has to stand in
// forms beside FontChoice. Elsewhere a failed comparison would show the bytes of the struct
// instead of its fields.
void PrintTo(const FontChoice &f, std::ostream *os)
{
    *os << '{' << f.name.toStdString() << ' ' << f.size << (f.bold ? " bold" : "")
        << (f.italic ? " italic" : "") << (f.underline ? " underline" : "")
        << (f.strikethrough ? " strike" : "") << " color " << f.color << '}';
}
} // namespace forms

namespace
{

using forms::MessageAnswer;
using forms::MessageButtons;
using forms::ScriptedDialogs;

// One question of each kind, some with blanks and presets, shows that the answers are used in the
// order queued and that the questions can be read back with what they were given.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryQuestion)
{
    ScriptedDialogs scripted;
    scripted.answerYes();
    scripted.answerInput(QStringLiteral("LED02.RTF"));
    scripted.cancelOpenFile();
    scripted.answerSaveFile(QStringLiteral("/sign/NEW.RGY"));
    scripted.answerColor(65280);
    forms::FontChoice chosen;
    chosen.name = QStringLiteral("宋体");
    chosen.size = 12;
    scripted.answerFont(chosen);
    forms::ScopedDialogs installed(scripted);

    // A box with nothing but OK needs no prepared answer: it gives Ok, is recorded, and doesn't
    // count as unexpected.
    EXPECT_EQ(forms::msgBox(QStringLiteral("info")), MessageAnswer::Ok);
    EXPECT_EQ(forms::msgBox(QStringLiteral("退出系統!,要保存文字?"), MessageButtons::YesNo),
        MessageAnswer::Yes);
    EXPECT_EQ(forms::inputBox(QStringLiteral("note:no select [SEND.RTF]"), QStringLiteral(" "),
                  QStringLiteral("LED01.RTF")),
        QStringLiteral("LED02.RTF"));
    forms::FileDialogRequest open;
    open.title = QStringLiteral("須程序目錄下!");
    // The blank at the end is part of the preset, and the record has to keep it as asked.
    open.fileName = QStringLiteral("/sign/CONFIG.RGY ");
    EXPECT_EQ(forms::dialogs().openFile(open), std::nullopt);
    EXPECT_EQ(forms::dialogs().saveFile(open), QStringLiteral("/sign/NEW.RGY"));
    // 255 is the colour offered and 65280 the one answered; the record keeps the offered one.
    EXPECT_EQ(forms::dialogs().color(255), 65280u);
    EXPECT_EQ(forms::dialogs().font(forms::FontChoice()), chosen);
    forms::beep(3);

    EXPECT_EQ(scripted.beeps(), 3);
    EXPECT_TRUE(scripted.unexpected().isEmpty());
    EXPECT_EQ(scripted.pendingAnswers(), 0);
    // Two message boxes, one input box, two file dialogs, one colour and one font make seven. The
    // beeps are counted apart from the questions.
    ASSERT_EQ(scripted.asked().size(), 7);
    const ScriptedDialogs::Question &input = scripted.asked().at(2);
    EXPECT_EQ(input.kind, ScriptedDialogs::Kind::Input);
    EXPECT_EQ(input.title, QStringLiteral(" "));
    EXPECT_EQ(input.preset, QStringLiteral("LED01.RTF"));
    EXPECT_EQ(scripted.asked().at(3).preset, QStringLiteral("/sign/CONFIG.RGY "));
    EXPECT_EQ(scripted.asked().at(5).color, 255u);
    EXPECT_EQ(scripted.prompts().first(), QStringLiteral("info"));
}

TEST(ScriptedDialogs, AnUnexpectedQuestionIsReportedAndAnsweredAsCancel)
{
    ScriptedDialogs scripted;
    QStringList reported;
    scripted.setOnUnexpected([&](const QString &what) { reported << what; });
    // This answer fits none of the five questions below, so it must still be waiting after them.
    scripted.answerInput(QStringLiteral("kept for later"));
    forms::ScopedDialogs installed(scripted);

    forms::FileDialogRequest preset;
    preset.title = QStringLiteral("t");
    preset.fileName = QStringLiteral("CLR.BMP ");
    // Each row asks without a prepared answer and checks what a cancel means for that kind: No, no
    // file, or the colour or font that was offered. The cases are std::function because some of
    // them capture the file request.
    const struct {
        std::function<bool()> askAndCheck;
    } cases[] = {
        { [] {
            return forms::msgBox(QStringLiteral("q?"), MessageButtons::YesNo) == MessageAnswer::No;
        } },
        { [&] { return !forms::dialogs().openFile(preset); } },
        { [&] { return !forms::dialogs().saveFile(preset); } },
        { [] { return forms::dialogs().color(42) == 42u; } },
        { [] {
            forms::FontChoice f;
            f.name = QStringLiteral("@System");
            return forms::dialogs().font(f) == f;
        } },
    };
    for (const auto &c : cases)
        EXPECT_TRUE(c.askAndCheck());
    EXPECT_EQ(reported.size(), 5);
    // The callback and the stored list get the same texts in the same order.
    EXPECT_EQ(scripted.unexpected(), reported);
    EXPECT_TRUE(reported.first().contains(QStringLiteral("q?")));
    EXPECT_EQ(scripted.pendingAnswers(), 1) << "an answer of another kind is not used up";
    EXPECT_EQ(forms::inputBox(QStringLiteral("p")), QStringLiteral("kept for later"));
    // The first input box used up the waiting answer, so the second finds none and is itself
    // unexpected.
    EXPECT_EQ(forms::inputBox(QStringLiteral("p")), QString()) << "unexpected input box gives \"\"";
}

// After the inner scope the real dialogs must be back; otherwise later code would still ask an
// object that may be gone.
TEST(Dialogs, ScopedDialogsRestoreTheRealOnes)
{
    ScriptedDialogs scripted;
    {
        forms::ScopedDialogs installed(scripted);
        EXPECT_EQ(&forms::dialogs(), &scripted);
    }
    EXPECT_NE(dynamic_cast<forms::QtDialogs *>(&forms::dialogs()), nullptr);
}

TEST(QtDialogs, NameFiltersFromDescriptionPatternPairs)
{
    // A filter is a row of description and pattern pairs split by "|". A description that already
    // holds its pattern is kept as it is; otherwise the pattern is added in brackets. The
    // comparison minds the case, so "(*.bmp)" with "*.BMP" gets a second bracket, and
    // "*.PLY;*.TIM" becomes "(*.PLY *.TIM)" since Qt separates patterns by blanks.
    const struct {
        const char *filter;
        QStringList expected;
    } cases[] = {
        { "播放文件(*.RGY)|*.RGY", { QString::fromUtf8("播放文件(*.RGY)") } },
        { "RTF files(*.RTF)|*.RTF|(*.TXT)|*.TXT",
            { QStringLiteral("RTF files(*.RTF)"), QStringLiteral("(*.TXT)") } },
        { "24位圖(*.bmp)|*.BMP", { QString::fromUtf8("24位圖(*.bmp) (*.BMP)") } },
        { "Tables|*.PLY;*.TIM", { QStringLiteral("Tables (*.PLY *.TIM)") } },
        { "", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(forms::nameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(QtDialogs, WhileQuittingNothingOpensAndCancelIsTheAnswer)
{
    forms::QtDialogs real;
    // The flag outlives this test, so it is put back at the end; left on, it would have the later
    // tests' real dialogs cancelled before they open.
    forms::setQuitting(true);
    EXPECT_EQ(real.messageBox(QStringLiteral("q?"), MessageButtons::YesNo, QString(),
                  forms::DefaultButton::First),
        MessageAnswer::No);
    // The preset "d" must not come back: a cancelled input box gives an empty text, while a
    // cancelled colour gives the colour offered.
    EXPECT_EQ(real.inputBox(QStringLiteral("p"), QString(), QStringLiteral("d")), QString());
    forms::FileDialogRequest r;
    r.fileName = QStringLiteral("SEND.RTF   ");
    EXPECT_EQ(real.openFile(r), std::nullopt);
    EXPECT_EQ(real.color(7), 7u);
    forms::setQuitting(false);
}

// The real dialogs, answered by a timer that acts on the modal dialog once it is open.
void whenModal(std::function<void(QWidget *)> act)
{
    // The timer can't fire until an event loop runs, and the next one is the loop the dialog
    // starts after showing itself. So whenModal comes before the call that opens the dialog. It
    // works once: each dialog needs its own. The action is captured by value, as whenModal has
    // returned by then.
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        // A failed assertion leaves just this lambda, so the action isn't run on a null widget.
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

TEST(QtDialogs, FileDialogCancelIsNoFile)
{
    QTemporaryDir folder;
    forms::FileDialogRequest r;
    r.title = QStringLiteral("須程序目錄下!");
    r.filter = QStringLiteral("播放文件(*.RGY)|*.RGY");
    r.fileName = folder.path() + QStringLiteral("/CONFIG.RGY ");
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(forms::QtDialogs().openFile(r), std::nullopt);
}

// The preset's own file, taken as the dialog offers it, is a file chosen like any other; the
// blank that ends an open dialog's preset is not part of the name offered.
TEST(QtDialogs, ThePresetFileTakenAsOfferedIsChosen)
{
    QTemporaryDir folder;
    const QString config = folder.path() + QStringLiteral("/CONFIG.RGY");
    const QString led = folder.path() + QStringLiteral("/LED01.RGY");
    // The open dialog is to choose a file that exists, so an empty one is made; the name used for
    // saving further down has no file.
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Arranges for the next file dialog to be accepted untouched, after checking the name in its
    // field. The name is a plain pointer used later from the timer, which suits the string
    // literals passed here.
    const auto takeAsOffered = [](const char *offered) {
        whenModal([offered](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                QString::fromLatin1(offered));
            // accept is protected in QFileDialog but public in QDialog. The call through the base
            // class compiles and, being virtual, still runs the file dialog's own accept.
            static_cast<QDialog *>(dialog)->accept();
        });
    };
    forms::FileDialogRequest r;
    r.filter = QStringLiteral("播放文件(*.RGY)|*.RGY");
    // The blank goes into the request but must be in neither the name field nor the path that
    // comes back.
    r.fileName = config + QStringLiteral(" ");
    takeAsOffered("CONFIG.RGY");
    EXPECT_EQ(forms::QtDialogs().openFile(r), config);
    // A file not there yet, so the dialog has nothing to confirm.
    r.defaultExt = QStringLiteral("RGY");
    r.fileName = led;
    takeAsOffered("LED01.RGY");
    EXPECT_EQ(forms::QtDialogs().saveFile(r), led);
}

TEST(QtDialogs, SaveDialogAddsTheDefaultExtension)
{
    QTemporaryDir folder;
    forms::FileDialogRequest r;
    r.title = QStringLiteral("*.RGY 須在程序目錄下!");
    r.filter = QStringLiteral("播放文件(*.RGY)|*.RGY");
    r.defaultExt = QStringLiteral("RGY");
    r.fileName = folder.path() + QStringLiteral("/CONFIG.RGY");
    whenModal([](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        // The name is typed without an extension, so ".RGY" in the result can come from defaultExt
        // alone; the folder is the one of the preset.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
            ->setText(QStringLiteral("LED01"));
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(forms::QtDialogs().saveFile(r), folder.path() + QStringLiteral("/LED01.RGY"));
}

TEST(QtDialogs, MessageAndInputBoxes)
{
    forms::QtDialogs real;
    whenModal([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("要保存文字?"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("T"));
        // The box opens with its first button, Yes, as the default, so No shows that the button
        // clicked decides the answer.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(real.messageBox(QStringLiteral("要保存文字?"), MessageButtons::YesNo,
                  QStringLiteral("T"), forms::DefaultButton::First),
        MessageAnswer::No);
    whenModal([](QWidget *w) {
        auto *box = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textValue(), QStringLiteral("LED01.RTF"));
        // Accepted without typing, the box gives back its preset.
        box->accept();
    });
    EXPECT_EQ(real.inputBox(QStringLiteral("p"), QString(), QStringLiteral("LED01.RTF")),
        QStringLiteral("LED01.RTF"));
    // Rejected with the same preset, the box gives an empty text, so a caller can't tell a cancel
    // from an entry left empty.
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(
        real.inputBox(QStringLiteral("p"), QString(), QStringLiteral("LED01.RTF")), QString());
}

// Enter presses the button the question opens with, so a stray Enter gives No where the
// question names No.
TEST(QtDialogs, EnterAnswersWithTheDefaultButton)
{
    using forms::DefaultButton;
    // Second means the second button of the pair: No for YesNo and Cancel for OkCancel.
    const struct {
        MessageButtons buttons;
        DefaultButton defaultButton;
        MessageAnswer answer;
    } cases[] = {
        { MessageButtons::YesNo, DefaultButton::First, MessageAnswer::Yes },
        { MessageButtons::YesNo, DefaultButton::Second, MessageAnswer::No },
        { MessageButtons::OkCancel, DefaultButton::First, MessageAnswer::Ok },
        { MessageButtons::OkCancel, DefaultButton::Second, MessageAnswer::Cancel },
    };
    forms::QtDialogs real;
    for (const auto &c : cases) {
        // The key goes to the box itself and no button is named, so what is pressed depends on the
        // default alone. The timer is set anew for each row because it fires once.
        whenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
        EXPECT_EQ(
            real.messageBox(QStringLiteral("q?"), c.buttons, QString(), c.defaultButton), c.answer)
            << int(c.answer);
    }
}

// The scripted dialogs answer from their queue whatever the default is, so the recorded default is
// how a test can check what a stray Enter would have done.
TEST(ScriptedDialogs, RecordTheDefaultButtonAskedFor)
{
    ScriptedDialogs scripted;
    scripted.answerNo();
    scripted.answerYes();
    forms::ScopedDialogs installed(scripted);
    forms::msgBox(
        QStringLiteral("a?"), MessageButtons::YesNo, QString(), forms::DefaultButton::Second);
    forms::msgBox(QStringLiteral("b?"), MessageButtons::YesNo);
    // No third answer is queued, as a box with nothing but OK needs none; its default is recorded
    // as First, like that of a question that names none.
    forms::msgBox(QStringLiteral("c"));
    ASSERT_EQ(scripted.asked().size(), 3);
    EXPECT_EQ(scripted.asked()[0].defaultButton, forms::DefaultButton::Second);
    EXPECT_EQ(scripted.asked()[1].defaultButton, forms::DefaultButton::First);
    EXPECT_EQ(scripted.asked()[2].defaultButton, forms::DefaultButton::First);
}

TEST(QtDialogs, FontDialogHandsBackWhatTheUserLeftAlone)
{
    forms::FontChoice marker;
    marker.name = QStringLiteral("@System"); // a caller's "mixed fonts" marker
    // Size 0 and colour 1 stand for no real choice, as the name does. The dialog has to hand them
    // back unchanged rather than the nearest entry of its lists.
    marker.size = 0;
    marker.color = 1;
    marker.bold = true;
    // Accepting without a change and rejecting must both return the preset, down to the bold flag.
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    EXPECT_EQ(forms::QtDialogs().font(marker), marker);
    whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(forms::QtDialogs().font(marker), marker);
}

} // namespace

namespace
{

// A preset made of ordinary values, used both to open the dialog and as the base of the expected
// result.
forms::FontChoice uniformChoice()
{
    forms::FontChoice f;
    f.name = QStringLiteral("標楷體");
    f.size = 12;
    f.color = 255;
    return f;
}

TEST(FontDialog, FacesStartWithTheWindowsNamesThenTheInstalledFamilies)
{
    forms::FontDialog dialog(uniformChoice());
    auto *faces = dialog.findChild<QListWidget *>(QStringLiteral("faces"));
    ASSERT_NE(faces, nullptr);
    // The order counts, since other tests pick faces by row: row 0 is the first name here and row
    // 7 is Arial. The ten names are expected whether or not the machine has such fonts.
    const QStringList windows = { QStringLiteral("新細明體"), QStringLiteral("細明體"),
        QStringLiteral("標楷體"), QStringLiteral("宋体"), QStringLiteral("新宋体"),
        QStringLiteral("楷体"), QStringLiteral("黑体"), QStringLiteral("Arial"),
        QStringLiteral("Times New Roman"), QStringLiteral("Courier New") };
    QStringList listed;
    for (int i = 0; i < faces->count(); ++i)
        listed << faces->item(i)->text();
    EXPECT_EQ(listed.mid(0, 10), windows);
    for (const QString &family : QFontDatabase::families())
        EXPECT_TRUE(listed.contains(family)) << family.toStdString();
    // As a set the list has the same size, so an installed family that is also among the fixed
    // names isn't listed twice.
    EXPECT_EQ(listed.size(), static_cast<int>(QSet<QString>(listed.begin(), listed.end()).size()));
    // The preset's face is the selected one when the dialog opens.
    EXPECT_EQ(faces->currentItem()->text(), QStringLiteral("標楷體"));
}

TEST(FontDialog, TheColourListHoldsTheSixteenStandardColours)
{
    const auto &colours = forms::effectColours();
    ASSERT_EQ(colours.size(), 16);
    // The values carry red in the lowest byte and green in the next: 255 is red, 65280 green, and
    // 65535, both together, yellow. The positions matter as well, as a colour is chosen by its
    // index.
    EXPECT_EQ(colours.at(0).value, 0u);
    EXPECT_EQ(colours.at(9).value, 255u);
    EXPECT_EQ(colours.at(10).value, 65280u);
    EXPECT_EQ(colours.at(11).value, 65535u);
    EXPECT_EQ(colours.at(15).value, 0xFFFFFFu);
}

TEST(FontDialog, WhatTheUserChoseReplacesThePreset)
{
    // Each row does one thing to the dialog and makes the matching change to a copy of the preset.
    // Comparing the whole choice also catches a field that changed along with it.
    const struct {
        const char *what;
        std::function<void(forms::FontDialog &)> act;
        std::function<void(forms::FontChoice &)> expected;
    } cases[] = {
        { "nothing", [](forms::FontDialog &) {}, [](forms::FontChoice &) {} },
        { "face",
            [](forms::FontDialog &d) {
                // Row 7 is Arial in the fixed order of names.
                d.findChild<QListWidget *>(QStringLiteral("faces"))->setCurrentRow(7);
            },
            [](forms::FontChoice &f) { f.name = QStringLiteral("Arial"); } },
        { "size from the list",
            [](forms::FontDialog &d) {
                // Found by its text and not its row, so the list of sizes may change as long as it
                // still has 36.
                auto *sizes = d.findChild<QListWidget *>(QStringLiteral("sizes"));
                sizes->setCurrentItem(
                    sizes->findItems(QStringLiteral("36"), Qt::MatchExactly).first());
            },
            [](forms::FontChoice &f) { f.size = 36; } },
        { "size typed",
            [](forms::FontDialog &d) {
                // A size that is typed may have a fraction and needs no entry in the list.
                d.findChild<QLineEdit *>(QStringLiteral("size"))->setText(QStringLiteral("10.5"));
            },
            [](forms::FontChoice &f) { f.size = 10.5; } },
        { "size no number",
            [](forms::FontDialog &d) {
                // Text that is no number leaves the preset's size of 12 in place.
                d.findChild<QLineEdit *>(QStringLiteral("size"))->setText(QStringLiteral("x"));
            },
            [](forms::FontChoice &) {} },
        { "bold italic",
            [](forms::FontDialog &d) {
                // The styles are one list, and its row 3 sets bold and italic together.
                d.findChild<QListWidget *>(QStringLiteral("styles"))->setCurrentRow(3);
            },
            [](forms::FontChoice &f) { f.bold = f.italic = true; } },
        { "strike-through and underline",
            [](forms::FontDialog &d) {
                d.findChild<QCheckBox *>(QStringLiteral("strike"))->setChecked(true);
                d.findChild<QCheckBox *>(QStringLiteral("underline"))->setChecked(true);
            },
            [](forms::FontChoice &f) { f.strikethrough = f.underline = true; } },
        { "colour yellow",
            [](forms::FontDialog &d) {
                d.findChild<QComboBox *>(QStringLiteral("colours"))->setCurrentIndex(11);
            },
            [](forms::FontChoice &f) { f.color = 65535; } },
    };
    for (const auto &c : cases) {
        // A new dialog for each row keeps one row's change out of the next.
        forms::FontDialog dialog(uniformChoice());
        c.act(dialog);
        forms::FontChoice expected = uniformChoice();
        c.expected(expected);
        EXPECT_EQ(dialog.result(), expected) << c.what;
    }
}

TEST(FontDialog, MarkersComeBackUnlessAnotherValueIsChosen)
{
    forms::FontChoice marker;
    marker.name = QStringLiteral("@System");
    marker.size = 0;
    marker.color = 1;
    forms::FontDialog untouched(marker);
    EXPECT_EQ(untouched.result(), marker);
    // Size 0 is shown as an empty field, yet the untouched dialog still returns 0.
    EXPECT_EQ(untouched.findChild<QLineEdit *>(QStringLiteral("size"))->text(), QString());

    forms::FontDialog chosen(marker);
    // Index 0 is black, value 0, and has to count as a choice although it is the first entry. If
    // the dialog opened on that entry for a colour it doesn't know, picking black would look like
    // no change and the marker 1 would come back.
    chosen.findChild<QComboBox *>(QStringLiteral("colours"))->setCurrentIndex(0);
    chosen.findChild<QListWidget *>(QStringLiteral("faces"))->setCurrentRow(0);
    // The size isn't chosen, so its marker 0 has to survive beside the new face and colour.
    forms::FontChoice expected = marker;
    expected.color = 0;
    expected.name = QStringLiteral("新細明體");
    EXPECT_EQ(chosen.result(), expected);
}

} // namespace
