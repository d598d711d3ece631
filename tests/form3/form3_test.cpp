/*
 * Drives the play-list window through its tree, menu items and double clicks, then checks three
 * things: the questions asked, the files left in the sign folder and the state of the main window.
 * Each test fills the folder first, starts the main window and opens the list, because the tree
 * shows what the folder held when it was read. Answers are queued on `dialogs` before the click
 * that uses them. Asked dialogs pile up, so `dialogs.clear()` parts one step from the next. The
 * select helpers show the window again and compare names by exact case.
 */
#include "main/playlist/play_list_texts.h"
#include "main/texts.h"
#include "tests/form3/playlist_fixture.h"

#include <QMenuBar>
#include <QTreeWidget>

namespace
{

using PlayList = PlayListWindowTest;

TEST_F(PlayList, TreeOfPlayFilesAndTheirTexts)
{
    copyData();
    putPlayFile(QStringLiteral("B.RGY"), "file:LED01");
    put(QStringLiteral("C.RGY"), "0\r\n0256\r\n");
    start();
    Form3Probe &f = list();
    ASSERT_EQ(f.Tree1.rootCount(), 3);
    EXPECT_EQ(f.Tree1.rootText(0), QStringLiteral("B.RGY"));
    EXPECT_EQ(f.Tree1.childText(0, 0), QStringLiteral("LED01.RTF"));
    EXPECT_EQ(f.Tree1.rootText(1), QStringLiteral("C.RGY"));
    EXPECT_EQ(f.Tree1.childCount(1), 0);
    EXPECT_EQ(f.Tree1.rootText(2), QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(f.Tree1.childText(2, 0), QStringLiteral("SEND.RTF"));
    EXPECT_EQ(f.Tree1.widget()->width(), 185);
    EXPECT_EQ(f.Tree1.toolTipText(), texts::playListTreeTip);
    QStringList menus;
    for (QAction *a : f.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({ QStringLiteral("Option"), QStringLiteral("Help") }));
    QStringList items;
    // Separators are noted as "-", so the comparison below also fixes how the commands are
    // grouped.
    for (QAction *a : f.option1.menu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items,
        QStringList({ "REFRESH LIST", "NEW RTF(*.RTF)", "LOAD RTF(*.RTF)", "SAVE AS.(*.RTF)",
            "RENAME RTF(*.RTF)", "-", "NEW RGY(*.RGY)", "SAVE AS.(*.RGY)", "RENAME RGY(*.RGY)", "-",
            "DELETE (RGY/RTF)", "DELETE ALL(RGY/RTF)" }));
}

// The file is added while the window is closed, so the second count can be 2 only if showing the
// window reads the folder again.
TEST_F(PlayList, ClosingUnloadsAndTheNextShowingReadsTheFolderAgain)
{
    startWithData();
    Form3Probe &f = list();
    ASSERT_EQ(f.Tree1.rootCount(), 1);
    f.close();
    EXPECT_EQ(window->STFORM3.text(), QStringLiteral("START"));
    putPlayFile(QStringLiteral("B.RGY"), "FILE:SEND");
    // Goes through `list()` again instead of using `f`, which refers to the window as it was
    // before the closing.
    EXPECT_EQ(list().Tree1.rootCount(), 2);
}

// Covers the three things a double click can hit: the current play file's own text, the text of
// another play file, and a root.
TEST_F(PlayList, DoubleClickQuestions)
{
    copyData();
    putPlayFile(QStringLiteral("B.RGY"), "FILE:OTHER");
    // A copy of SEND.RTF, so that the Yes answer further down has a real text to load.
    put(QStringLiteral("OTHER.RTF"), dataFile(QStringLiteral("SEND.RTF")));
    Form1Probe &w = start();
    Form3Probe &f = list();

    // The current play file's own text: loaded again each time, without a question.
    ASSERT_TRUE(selectTextOf(QStringLiteral("CONFIG.RGY")));
    f.Tree1_DblClick();
    f.Tree1_DblClick();
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("file:SEND"));

    ASSERT_TRUE(selectTextOf(QStringLiteral("B.RGY")));
    // No comes first: the text must still be SEND afterwards. The selection survives the refusal,
    // so the second double click needs no new select.
    dialogs.answerNo();
    f.Tree1_DblClick();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt,
        QStringLiteral("Put the OTHER.RTF file Application to the CONFIG.RGY, Sure?"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("CONFIG.RGY"));
    // A stray Enter must not put another play file's text on the current one.
    EXPECT_EQ(dialogs.asked()[0].defaultButton, forms::DefaultButton::Second);
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    dialogs.answerYes();
    f.Tree1_DblClick();
    EXPECT_EQ(w.session.textname, QStringLiteral("OTHER"));
    EXPECT_EQ(line(QStringLiteral("CONFIG.RGY"), 9), QByteArray("file:OTHER"));
    EXPECT_EQ(line(QStringLiteral("B.RGY"), 9), QByteArray("FILE:OTHER"));

    dialogs.clear();
    // On a root the question is about opening that play file, and here the first button is the
    // default, unlike the question above.
    ASSERT_TRUE(selectRoot(QStringLiteral("B.RGY")));
    dialogs.answerYes();
    f.Tree1_DblClick();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Will open the B.RGY playfile,Sure?"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("B.RGY"));
    EXPECT_EQ(dialogs.asked()[0].defaultButton, forms::DefaultButton::First);
    EXPECT_EQ(w.CONFIG, QStringLiteral("B.RGY"));
}

TEST_F(PlayList, CommandsWithoutASelectionDoNothing)
{
    startWithData();
    Form3Probe &f = list();
    // Drops whatever selection the window opened with; otherwise the commands below could act on
    // it.
    f.Tree1.treeWidget()->clearSelection();
    // No answer is queued for these clicks: a command without a selection must return before it
    // asks anything, which the empty `asked()` proves.
    for (forms::MenuItem *item : { &f.CMMBFWJ, &f.OPEN1, &f.CMMWD, &f.DEL1, &f.DELALL })
        item->click();
    f.Tree1_DblClick();
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_TRUE(has(QStringLiteral("CONFIG.RGY")));
}

TEST_F(PlayList, RenamingTheCurrentPlayFileIsFollowed)
{
    copyData();
    putPlayFile(QStringLiteral("B.RGY"), "FILE:SEND");
    putPlayFile(QStringLiteral("CUR.RGY"), "FILE:SEND");
    // Replaces the copied PLAYNAME.LED before `start()`, which makes CUR.RGY the current play file
    // instead of CONFIG.RGY.
    put(QStringLiteral("PLAYNAME.LED"), "CUR.RGY\r\n");
    Form1Probe &w = start();
    Form3Probe &f = list();
    ASSERT_TRUE(selectRoot(QStringLiteral("CUR.RGY")));
    // B.RGY is taken. The rename must stop with the file-exists message after the input box, and
    // CUR.RGY must stay.
    dialogs.answerInput(QStringLiteral("B.RGY"));
    f.CMMBFWJ.click();
    EXPECT_EQ(dialogs.prompts(),
        QStringList({ QStringLiteral("note:no select CONFIG.RGY"), texts::fileExists("B.RGY") }));
    EXPECT_TRUE(has(QStringLiteral("CUR.RGY")));

    dialogs.clear();
    ASSERT_TRUE(selectRoot(QStringLiteral("CUR.RGY")));
    dialogs.answerInput(QStringLiteral("NEWNAME.RGY"));
    f.CMMBFWJ.click();
    EXPECT_FALSE(has(QStringLiteral("CUR.RGY")));
    EXPECT_TRUE(has(QStringLiteral("NEWNAME.RGY")));
    EXPECT_EQ(w.CONFIG, QStringLiteral("NEWNAME.RGY"));
    // The rename has to reach the file that names the play file for the next start, not just
    // `CONFIG` and the title.
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray("NEWNAME.RGY\r\n"));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("NEWNAME.RGY")));
    // Saving writes the current play file. Had some part of the main window kept the old name,
    // these two calls would bring CUR.RGY back.
    w.SAVEPLAY1();
    w.SAVEPLAY();
    EXPECT_FALSE(has(QStringLiteral("CUR.RGY")));

    // A text entry is no play file; cancel and blanks change nothing.
    dialogs.clear();
    ASSERT_TRUE(selectTextOf(QStringLiteral("B.RGY")));
    // The refusal is the only prompt: with a text selected, the command never gets as far as the
    // input box.
    f.CMMBFWJ.click();
    EXPECT_EQ(dialogs.prompts(), QStringList { QStringLiteral("no select RGY file!") });
    ASSERT_TRUE(selectRoot(QStringLiteral("B.RGY")));
    dialogs.answerInput(QStringLiteral("  "));
    f.CMMBFWJ.click();
    EXPECT_TRUE(has(QStringLiteral("B.RGY")));
}

// Tries a rename to a taken name, then one to a free name, on the text that the current play file
// uses.
TEST_F(PlayList, RenamingATextKeepsItsPageSettings)
{
    copyData();
    put(QStringLiteral("A.RTF"), dataFile(QStringLiteral("SEND.RTF")));
    put(QStringLiteral("A.SET"), dataFile(QStringLiteral("SEND.SET")));
    // The content "mine" belongs to no other file here, so an overwritten TAKEN.RTF would show at
    // once.
    put(QStringLiteral("TAKEN.RTF"), "mine");
    putPlayFile(QStringLiteral("CONFIG.RGY"), "FILE:A");
    Form1Probe &w = start();
    Form3Probe &f = list();
    ASSERT_TRUE(selectTextOf(QStringLiteral("CONFIG.RGY")));
    dialogs.answerInput(QStringLiteral("TAKEN.RTF"));
    f.CMMWD.click();
    EXPECT_EQ(contents(QStringLiteral("TAKEN.RTF")), QByteArray("mine"));
    EXPECT_TRUE(has(QStringLiteral("A.RTF")));

    ASSERT_TRUE(selectTextOf(QStringLiteral("CONFIG.RGY")));
    dialogs.answerInput(QStringLiteral("B.RTF"));
    f.CMMWD.click();
    EXPECT_FALSE(has(QStringLiteral("A.RTF")));
    EXPECT_TRUE(has(QStringLiteral("B.RTF")));
    // The settings file is not renamed along with the text: A.SET stays under its old name, and
    // the settings file the main window holds is SEND.SET.
    EXPECT_TRUE(has(QStringLiteral("A.SET")));
    EXPECT_EQ(line(QStringLiteral("CONFIG.RGY"), 9), QByteArray("FILE:B"));
    EXPECT_EQ(w.session.textname, QStringLiteral("B"));
    EXPECT_TRUE(w.desk.setFile.path().endsWith(QStringLiteral("SEND.SET")));
    EXPECT_EQ(f.Tree1.childText(0, 0), QStringLiteral("B.RTF"));
}

// Checks which entries are refused outright, that the protection of CONFIG.RGY goes by exact case,
// and which files go together with a text.
TEST_F(PlayList, DeleteRules)
{
    copyData();
    putPlayFile(QStringLiteral("SEND.RGY"), "FILE:A");
    // A second file beside CONFIG.RGY that differs only in case; this needs a file system that
    // tells the two apart.
    putPlayFile(QStringLiteral("config.rgy"), "FILE:SEND");
    // A.SET belongs to A.RTF. AB.SET and A.xh are near misses that a pattern such as "A*" would
    // wrongly take.
    for (const char *n : { "A.RTF", "A.SET", "AB.SET", "A.xh" })
        put(QString::fromLatin1(n), "x");
    start();
    Form3Probe &f = list();

    ASSERT_TRUE(selectRoot(QStringLiteral("SEND.RGY")));
    f.DEL1.click();
    ASSERT_TRUE(selectRoot(QStringLiteral("CONFIG.RGY")));
    f.DEL1.click();
    ASSERT_TRUE(selectTextOf(QStringLiteral("CONFIG.RGY")));
    f.DEL1.click();
    // Three refusals and no "Sure?" between them. The root SEND.RGY is refused in the same words
    // as the text SEND.RTF.
    EXPECT_EQ(dialogs.prompts(),
        QStringList({ "SEND.RTF no kill!", "CONFIG.RGY no kill!", "SEND.RTF no kill!" }));

    dialogs.clear();
    ASSERT_TRUE(selectRoot(QStringLiteral("config.rgy")));
    dialogs.answerYes();
    f.DEL1.click();
    EXPECT_EQ(dialogs.prompts(), QStringList { QStringLiteral("Kill the config.rgy! Sure?") });
    EXPECT_FALSE(has(QStringLiteral("config.rgy")));
    EXPECT_TRUE(has(QStringLiteral("CONFIG.RGY")));

    ASSERT_TRUE(selectTextOf(QStringLiteral("SEND.RGY")));
    dialogs.answerNo();
    f.DEL1.click();
    EXPECT_TRUE(has(QStringLiteral("A.RTF")));
    // Selected anew after the No, then deleted: A.RTF takes A.SET with it, while the two near
    // misses stay.
    ASSERT_TRUE(selectTextOf(QStringLiteral("SEND.RGY")));
    dialogs.answerYes();
    f.DEL1.click();
    EXPECT_FALSE(has(QStringLiteral("A.RTF")));
    EXPECT_FALSE(has(QStringLiteral("A.SET")));
    EXPECT_TRUE(has(QStringLiteral("AB.SET")));
    EXPECT_TRUE(has(QStringLiteral("A.xh")));
}

TEST_F(PlayList, DeleteAllTextsLeavesTheBackupsAndTheDefaultText)
{
    copyData();
    put(QStringLiteral("A.RTF"), "x");
    put(QStringLiteral("A.SET"), "x");
    Form1Probe &w = start();
    Form3Probe &f = list();
    // The kind of entry selected decides what goes: a text means all *.RTF files, a root, as
    // further down, all *.RGY files.
    ASSERT_TRUE(selectTextOf(QStringLiteral("CONFIG.RGY")));
    dialogs.answerYes();
    f.DELALL.click();
    EXPECT_EQ(dialogs.prompts(), QStringList { QStringLiteral("delate all *.RTF files! Sure?") });
    EXPECT_FALSE(has(QStringLiteral("A.RTF")));
    EXPECT_FALSE(has(QStringLiteral("A.SET")));
    // SEND survives with its content unchanged, and its backups SEND.RTB and SEND.SEB hold the
    // same bytes as the text and the settings.
    EXPECT_EQ(contents(QStringLiteral("SEND.RTF")), dataFile(QStringLiteral("SEND.RTF")));
    EXPECT_EQ(contents(QStringLiteral("SEND.SET")), dataFile(QStringLiteral("SEND.SET")));
    EXPECT_EQ(contents(QStringLiteral("SEND.RTB")), dataFile(QStringLiteral("SEND.RTF")));
    EXPECT_EQ(contents(QStringLiteral("SEND.SEB")), dataFile(QStringLiteral("SEND.SET")));
    // The main window must still have a settings file open after the deletion, and it must be the
    // one that survived.
    EXPECT_TRUE(w.desk.setFile.isOpen());
    EXPECT_TRUE(w.desk.setFile.path().endsWith(QStringLiteral("SEND.SET")));

    dialogs.clear();
    putPlayFile(QStringLiteral("B.RGY"), "FILE:SEND");
    // B.RGY was put while the window was open, so the list is refreshed before the tree is
    // searched for it.
    f.GXLB.click();
    ASSERT_TRUE(selectRoot(QStringLiteral("B.RGY")));
    dialogs.answerYes();
    f.DELALL.click();
    EXPECT_EQ(dialogs.prompts(), QStringList { QStringLiteral("delete all *.RGY files! Sure?") });
    EXPECT_FALSE(has(QStringLiteral("B.RGY")));
    EXPECT_TRUE(has(QStringLiteral("CONFIG.RGY")));
    EXPECT_TRUE(has(QStringLiteral("CONFIG.BAK")));
}

TEST_F(PlayList, NewTextAsksAndRefusesTheTemplateName)
{
    Form1Probe &w = startWithData();
    Form3Probe &f = list();
    // Two answers for two dialogs in a row: Yes to the question, then the name for the input box.
    dialogs.answerYes();
    dialogs.answerInput(QStringLiteral("send.rtf"));
    f.XJWD.click();
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].prompt,
        QStringLiteral("New RTF file will Application to the CONFIG.RGY, Continue?"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("note current RGY file!"));
    EXPECT_EQ(dialogs.asked()[1].prompt, QStringLiteral("note:no select [SEND.RTF]"));
    EXPECT_EQ(dialogs.asked()[1].title, QStringLiteral(" "));
    EXPECT_EQ(dialogs.asked()[1].preset, QStringLiteral("LED01.RTF"));
    // "send.rtf" is dropped without a message: two dialogs were asked, no third one, and the text
    // is still SEND.
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));

    // Another case of the template's name reaches the main window, which refuses it as a name
    // already there.
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerInput(QStringLiteral("Send.rtf"));
    f.XJWD.click();
    EXPECT_EQ(dialogs.prompts().last(), texts::fileExists(QStringLiteral("Send.rtf")));

    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerInput(QStringLiteral("LED02.RTF"));
    f.XJWD.click();
    EXPECT_EQ(w.session.textname, QStringLiteral("LED02"));
    EXPECT_EQ(f.Tree1.childText(0, 0), QStringLiteral("LED02.RTF"));
}

TEST_F(PlayList, LoadTextOnlyUnderTheCurrentPlayFile)
{
    copyData();
    putPlayFile(QStringLiteral("B.RGY"), "FILE:SEND");
    start();
    Form3Probe &f = list();
    ASSERT_TRUE(selectTextOf(QStringLiteral("B.RGY")));
    // Refused before the file dialog opens: the text belongs to B.RGY, while CONFIG.RGY is
    // current.
    f.OPEN1.click();
    EXPECT_EQ(
        dialogs.prompts(), QStringList { QStringLiteral("Must under the current RGY document!") });
    dialogs.clear();
    ASSERT_TRUE(selectRoot(QStringLiteral("CONFIG.RGY")));
    // The root of the current play file will do as well. Cancelling is enough here, since the test
    // only needs to see that the file dialog came up.
    dialogs.cancelOpenFile();
    f.OPEN1.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, forms::ScriptedDialogs::Kind::OpenFile);
}

TEST_F(PlayList, Help)
{
    startWithData();
    list().HELPSM.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("PLEASE READ..."));
    const QStringList lines = dialogs.asked()[0].prompt.split(QStringLiteral("\r\n"));
    // Nine numbered lines, each ended by a line break, split into ten parts with an empty last
    // one; part i therefore carries number i + 1.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[1], QStringLiteral("2,Right-point or point [Option] can pop-up menu choice;"));
    EXPECT_EQ(lines[4],
        QStringLiteral("5,The first use of open CONFIG.RGY and SEND.RTF default file;  "));
    EXPECT_EQ(lines[9], QString());
}

} // namespace
