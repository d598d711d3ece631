/*
 * Drives the main window's commands for play files (new, open and save as) and the double click on
 * its background that shows the play list. Each test starts from the copied folder, queues the
 * dialog's answer, clicks, and then compares `CONFIG` with PLAYNAME.LED. The two must move
 * together: a command that succeeds puts the new name in both, and one that is cancelled, refused
 * or fails leaves the window's play file and the bytes of PLAYNAME.LED as they were.
 */
#include "main/texts.h"
#include "tests/form3/playlist_fixture.h"

#include <QApplication>
#include <QMouseEvent>

namespace
{

using PlayCommands = PlayListWindowTest;

TEST_F(PlayCommands, NewPlayFileIsACopyOfConfigAndBecomesCurrent)
{
    Form1Probe &w = startWithData();
    // The blanks around the name must be trimmed, as the file checked below is LED01.RGY without
    // them.
    dialogs.answerInput(QStringLiteral(" LED01.RGY "));
    w.XJWJ.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("注意:原CONFIG.RGY文件不能刪掉!"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral(" 在當前程序目錄下!"));
    EXPECT_EQ(dialogs.asked()[0].preset, QStringLiteral("LED01.RGY"));
    EXPECT_EQ(contents(QStringLiteral("LED01.RGY")), dataFile(QStringLiteral("CONFIG.RGY")));
    // The name is followed by an empty line, so the comparison needs both line breaks.
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray("LED01.RGY\r\n\r\n"));
    EXPECT_EQ(w.CONFIG, QStringLiteral("LED01.RGY"));
    EXPECT_EQ(w.status(), QStringLiteral("New playfile:") + folder() + QStringLiteral("LED01.RGY"));
}

TEST_F(PlayCommands, NewPlayFileThatCannotBeCopiedLeavesTheCurrentOne)
{
    Form1Probe &w = startWithData();
    // A folder of the same name stands in the way, so the copy cannot be written. This makes the
    // failure certain without touching any permissions.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("LED01.RGY")));
    dialogs.answerInput(QStringLiteral("LED01.RGY"));
    w.XJWJ.click();
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_TRUE(dialogs.asked()[1].prompt.startsWith(texts::newPlayFailed));
    // A failed copy must be noticed before the new name is recorded, or the next start would look
    // for a play file that does not exist.
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), dataFile(QStringLiteral("PLAYNAME.LED")));
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
}

TEST_F(PlayCommands, NewPlayFileCancelledOrBlankDoesNothing)
{
    Form1Probe &w = startWithData();
    dialogs.cancelInput();
    w.XJWJ.click();
    dialogs.answerInput(QStringLiteral("   "));
    w.XJWJ.click();
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), dataFile(QStringLiteral("PLAYNAME.LED")));
    // Qt matches name filters without regard to case by default, so a count of 1 also rules out a
    // new file ending in ".rgy".
    EXPECT_EQ(QDir(folder()).entryList({ QStringLiteral("*.RGY") }).size(), 1);
}

TEST_F(PlayCommands, OpenLoadsTheChosenPlayFileAndShowsTheList)
{
    Form1Probe &w = startWithData();
    // Put after the start: the open command gets the path from the dialog and does not depend on
    // what the folder held earlier.
    putPlayFile(QStringLiteral("B.RGY"), "FILE:SEND");
    dialogs.answerOpenFile(folder() + QStringLiteral("B.RGY"));
    w.DKBFWJ.click();
    ASSERT_GE(dialogs.asked().size(), 1);
    const auto &q = dialogs.asked()[0].file;
    EXPECT_EQ(q.title, QStringLiteral("須程序目錄下!"));
    EXPECT_EQ(q.filter, QStringLiteral("播放文件(*.RGY)|*.RGY"));
    // The preset ends in a blank after the name, which is part of the text compared.
    EXPECT_EQ(q.fileName, folder() + QStringLiteral("CONFIG.RGY "));
    EXPECT_EQ(w.CONFIG, QStringLiteral("B.RGY"));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray("B.RGY\r\n\r\n"));
    EXPECT_TRUE(w.form3().isVisible());
}

TEST_F(PlayCommands, OpenAndSaveAsOutsideTheFolderAreRefused)
{
    Form1Probe &w = startWithData();
    dialogs.answerOpenFile(QStringLiteral("/tmp/ELSE.RGY"));
    w.DKBFWJ.click();
    dialogs.answerSaveFile(QStringLiteral("/tmp/ELSE.RGY"));
    w.BCBFWJ.click();
    // A folder below the sign folder is refused too: the file has to lie directly in it, so a
    // check that the path merely begins with the folder would not do.
    dialogs.answerOpenFile(folder() + QStringLiteral("sub/ELSE.RGY"));
    w.DKBFWJ.click();
    // Two prompts for each of the three commands: the file dialog's own title, then the refusal in
    // the same words.
    EXPECT_EQ(dialogs.prompts(),
        QStringList({ QStringLiteral("須程序目錄下!"), QStringLiteral("須程序目錄下!"),
            QStringLiteral("*.RGY 須在程序目錄下!"), QStringLiteral("*.RGY 須在程序目錄下!"),
            QStringLiteral("須程序目錄下!"), QStringLiteral("須程序目錄下!") }));
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), dataFile(QStringLiteral("PLAYNAME.LED")));
}

TEST_F(PlayCommands, SaveAsSharesTheText)
{
    Form1Probe &w = startWithData();
    // Given without an extension; the dialog's default extension RGY turns it into NEW.RGY.
    dialogs.answerSaveFile(folder() + QStringLiteral("NEW"));
    w.BCBFWJ.click();
    EXPECT_EQ(dialogs.asked()[0].file.defaultExt, QStringLiteral("RGY"));
    EXPECT_EQ(w.CONFIG, QStringLiteral("NEW.RGY"));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray("NEW.RGY\r\n\r\n"));
    // The text is not copied under the new name: NEW.RGY refers to SEND just as CONFIG.RGY does,
    // so a later change of SEND.RTF concerns both.
    EXPECT_EQ(line(QStringLiteral("NEW.RGY"), 9), QByteArray("FILE:SEND"));
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), dataFile(QStringLiteral("CONFIG.RGY")));
    EXPECT_TRUE(w.windowTitle().contains(folder() + QStringLiteral("NEW.RGY")));
    EXPECT_EQ(w.status(), QStringLiteral("文字保存到 ") + folder() + QStringLiteral("SEND.RTF"));
    EXPECT_EQ(w.TXTCHANGE, 0);
    EXPECT_TRUE(w.form3().isVisible());
}

// The dialog's preset name is a name like any other: saving under it replaces the default play
// file, and later new play files are copies of the settings saved there.
TEST_F(PlayCommands, SaveAsConfigRgyReplacesTheDefaultPlayFile)
{
    Form1Probe &w = startWithData();
    putPlayFile(QStringLiteral("B.RGY"), "FILE:SEND");
    // Makes B.RGY current first, so that saving as CONFIG.RGY is a real change of play file.
    dialogs.answerOpenFile(folder() + QStringLiteral("B.RGY"));
    w.DKBFWJ.click();
    ASSERT_EQ(w.CONFIG, QStringLiteral("B.RGY"));
    dialogs.clear();
    // A changed setting, so the saved CONFIG.RGY differs from the one that was copied in; without
    // it the EXPECT_NE below would prove little.
    w.PH.setText(QStringLiteral("7"));
    dialogs.answerSaveFile(folder() + QStringLiteral("CONFIG.RGY"));
    w.BCBFWJ.click();
    ASSERT_EQ(dialogs.asked()[0].file.fileName, folder() + QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray("CONFIG.RGY\r\n\r\n"));
    EXPECT_NE(contents(QStringLiteral("CONFIG.RGY")), dataFile(QStringLiteral("CONFIG.RGY")));
    EXPECT_EQ(w.status(), QStringLiteral("文字保存到 ") + folder() + QStringLiteral("SEND.RTF"));
    dialogs.answerInput(QStringLiteral("LED01.RGY"));
    w.XJWJ.click();
    // Compared with the file in the folder, not with the copy the system comes with: a new play
    // file starts from what was saved last, here with PH at 7.
    EXPECT_EQ(contents(QStringLiteral("LED01.RGY")), contents(QStringLiteral("CONFIG.RGY")));
    EXPECT_EQ(w.PH.text(), QStringLiteral("7"));
}

TEST_F(PlayCommands, SaveAsCancelledWritesNothing)
{
    Form1Probe &w = startWithData();
    dialogs.cancelSaveFile();
    w.BCBFWJ.click();
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), dataFile(QStringLiteral("PLAYNAME.LED")));
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(PlayCommands, DoubleClickOnTheBackgroundShowsTheList)
{
    Form1Probe &w = startWithData();
    QWidget *client = w.findChild<QWidget *>(QStringLiteral("Form1Client"));
    ASSERT_NE(client, nullptr);
    // Searches in steps of 4 for a point that no child widget covers. A negative x means not found
    // yet, and it also stops both loops at the first hit.
    QPoint background(-1, -1);
    for (int y = 0; y < client->height() && background.x() < 0; y += 4)
        for (int x = 0; x < client->width() && background.x() < 0; x += 4)
            if (!client->childAt(x, y))
                background = QPoint(x, y);
    ASSERT_GE(background.x(), 0);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(background),
        client->mapToGlobal(QPointF(background)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &dbl);
    ASSERT_TRUE(w.form3().isVisible());
    // Closed first, so that the check after the click on the label cannot be met by a window still
    // open.
    w.form3().close();
    // A double click on a control is the control's own.
    QWidget *label = w.Label3.widget();
    // Qt passes a mouse event that a widget ignores on to its parent, so a double click on the
    // label could reach the background behind it and open the list.
    QMouseEvent onLabel(QEvent::MouseButtonDblClick, QPointF(2, 2),
        label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &onLabel);
    EXPECT_FALSE(w.form3().isVisible());
    // The same event on the background opens the list again, which shows that the label's click
    // failed to do so because of where it landed.
    QApplication::sendEvent(client, &dbl);
    ASSERT_TRUE(w.form3().isVisible());
    EXPECT_EQ(w.form3().windowTitle(), QStringLiteral("LUMTARA 播放列表"));
    EXPECT_EQ(w.form3().Tree1.rootText(0), QStringLiteral("CONFIG.RGY"));
}

} // namespace
