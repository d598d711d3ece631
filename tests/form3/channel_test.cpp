/*
 * Drives the play-list window through one text box, RGYRTF, which acts as a command line: setting
 * its text runs a command word, opens a play file or text by name, or makes a new text from the
 * SEND templates. Each test starts the window on a data folder, places the files it needs there
 * and then sets the box. The outcome is read from three places: the files in the folder, the
 * window's session and captions, and the prompts that the dialogs logged. Since a change of the
 * text is the trigger, repeating a command needs a different text in between.
 */
#include "core/playlist/channel.h"
#include "main/texts.h"
#include "tests/form3/playlist_fixture.h"

namespace
{

using Channel = PlayListWindowTest;

// Command words are matched by case and by their full length. Whatever is not a word is tried as a
// file name.
TEST_F(Channel, CommandWordsMatchExactly)
{
    Form1Probe &w = startWithData();
    // Lower case ends in "y": a play-file name, which the folder does not hold.
    w.RGYRTF.setText(QStringLiteral("newrgy"));
    // A trailing blank is no word, and the blank is no name.
    w.RGYRTF.setText(QStringLiteral("NEWRGY "));
    // Exactly one prompt for two texts: the one with the trailing blank did nothing at all.
    EXPECT_EQ(dialogs.prompts(), QStringList { QStringLiteral("The newrgy file does not exist!") });

    dialogs.clear();
    dialogs.cancelSaveFile();
    w.RGYRTF.setText(QStringLiteral("SAVERGY"));
    // The same text again is no change, so the command runs once and only one prompt is logged.
    w.RGYRTF.setText(QStringLiteral("SAVERGY"));
    EXPECT_EQ(dialogs.prompts(), QStringList { QStringLiteral("*.RGY 須在程序目錄下!") });
}

TEST_F(Channel, PlayFileByNameWritesThePointerWithOneLineEnd)
{
    Form1Probe &w = startWithData();
    putPlayFile(QStringLiteral("B.RGY"), "file:OTHER");
    w.RGYRTF.setText(QStringLiteral("B.RGY"));
    // Compared whole, so a missing or doubled CR LF would show.
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), QByteArray("B.RGY\r\n"));
    EXPECT_EQ(w.CONFIG, QStringLiteral("B.RGY"));
    // The current text's name comes from the file: line inside B.RGY, not from the name of the
    // play file.
    EXPECT_EQ(w.session.textname, QStringLiteral("OTHER"));
}

TEST_F(Channel, WriteRgyStoresTheLabelAndStartsAgain)
{
    Form1Probe &w = startWithData();
    put(QStringLiteral("B.RTF"), dataFile(QStringLiteral("SEND.RTF")));
    w.setTextFileLabel(QStringLiteral("FILE:B"));
    w.RGYRTF.setText(QStringLiteral("WRITERGY"));
    EXPECT_EQ(line(QStringLiteral("CONFIG.RGY"), 9), QByteArray("FILE:B"));
    EXPECT_EQ(w.session.textname, QStringLiteral("B"));
    // Only B.RTF was put there, and the page settings stay with SEND.SET.
    EXPECT_TRUE(w.desk.setFile.path().endsWith(QStringLiteral("SEND.SET")));
}

TEST_F(Channel, TextByNameBecomesTheCurrentText)
{
    Form1Probe &w = startWithData();
    put(QStringLiteral("B.RTF"), dataFile(QStringLiteral("SEND.RTF")));
    w.RGYRTF.setText(QStringLiteral("B.RTF"));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("file:B"));
    EXPECT_EQ(w.status(), QStringLiteral("play text file:B.RTF"));
    EXPECT_EQ(line(QStringLiteral("CONFIG.RGY"), 9), QByteArray("file:B"));
    // Loading the text sets the box from code, and that must not count as a change.
    EXPECT_EQ(w.TXTCHANGE, 0);
    // A missing text is reported, and B stays the current one.
    w.RGYRTF.setText(QStringLiteral("C.RTF"));
    EXPECT_EQ(dialogs.prompts().last(), QStringLiteral("The C.RTF file does not exist!"));
    EXPECT_EQ(w.session.textname, QStringLiteral("B"));
}

TEST_F(Channel, NewTextFromTheTemplates)
{
    Form1Probe &w = startWithData();
    // The name follows the word NEWRTF directly, with nothing between them: LED01.RTF is what gets
    // made, and LED01.SET along with it.
    w.RGYRTF.setText(QStringLiteral("NEWRTFLED01.RTF"));
    EXPECT_TRUE(has(QStringLiteral("LED01.RTF")));
    EXPECT_EQ(contents(QStringLiteral("LED01.SET")), dataFile(QStringLiteral("SEND.SET")));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("file:LED01"));
    EXPECT_EQ(w.session.textname, QStringLiteral("LED01"));
    EXPECT_EQ(line(QStringLiteral("CONFIG.RGY"), 9), QByteArray("file:LED01"));
    // The content and colour are those of the SEND template, so the new text was loaded as well as
    // copied.
    EXPECT_EQ(w.Rich1.text(), QStringLiteral("TEXT"));
    EXPECT_EQ(w.Rich1.doc().attributesAt(1).colour, 65535);
    EXPECT_TRUE(w.desk.setFile.path().endsWith(QStringLiteral("LED01.SET")));
    EXPECT_EQ(w.TXTCHANGE, 0);
    // Two play-file writes, three beeps each.
    EXPECT_EQ(dialogs.beeps(), 6);
    EXPECT_TRUE(w.form3().isVisible());
}

TEST_F(Channel, NewTextNeverOverwritesAndLeavesTheOldFileOpen)
{
    Form1Probe &w = startWithData();
    put(QStringLiteral("OLD.RTF"), "mine");
    // Only the SET half of REC exists. That alone must refuse REC.RTF, or the records would be
    // overwritten by the template.
    put(QStringLiteral("REC.SET"), "records");
    const struct {
        const char *name;
        QString message;
    } cases[] = {
        { "OLD.RTF", texts::fileExists(QStringLiteral("OLD.RTF")) },
        { "REC.RTF", texts::fileExists(QStringLiteral("REC.SET")) },
        { "", texts::notAFileName(QString()) },
        { "A.RT", texts::notAFileName(QStringLiteral("A.RT")) },
        { "../X.RTF", texts::notAFileName(QStringLiteral("../X.RTF")) },
    };
    const QString setPath = w.desk.setFile.path();
    for (const auto &c : cases) {
        dialogs.clear();
        // Empties the box so that each case is a change of text. It logs no prompt of its own, as
        // the single expected message shows.
        w.RGYRTF.setText(QString());
        w.RGYRTF.setText(QStringLiteral("NEWRTF") + QString::fromLatin1(c.name));
        EXPECT_EQ(dialogs.prompts(), QStringList { c.message }) << c.name;
    }
    EXPECT_EQ(contents(QStringLiteral("OLD.RTF")), QByteArray("mine"));
    EXPECT_EQ(contents(QStringLiteral("REC.SET")), QByteArray("records"));
    // The name was refused before either file was made, so no lone SET file is left behind for
    // OLD.
    EXPECT_FALSE(has(QStringLiteral("OLD.SET")));
    EXPECT_EQ(w.desk.setFile.path(), setPath);
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));

    // Without its templates nothing is made, and the page-settings file stays open.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("SEND.RTF"))));
    dialogs.clear();
    w.RGYRTF.setText(QStringLiteral("NEWRTFNEW1.RTF"));
    EXPECT_EQ(
        dialogs.prompts(), QStringList { QStringLiteral("The SEND.RTF file does not exist!") });
    EXPECT_FALSE(has(QStringLiteral("NEW1.RTF")));
    EXPECT_FALSE(has(QStringLiteral("NEW1.SET")));
    EXPECT_TRUE(w.desk.setFile.isOpen());
    EXPECT_EQ(w.desk.setFile.path(), setPath);
}

// A plain "NEWRTFA.RTF" would read as the command to make A.RTF. nameMessage marks the text as a
// name, so the existing file is opened instead; that neither A.RTF nor B.RGY appears shows the
// command was not taken.
TEST_F(Channel, NamesThatBeginWithTheNewTextWordOpen)
{
    Form1Probe &w = startWithData();
    put(QStringLiteral("NEWRTFA.RTF"), dataFile(QStringLiteral("SEND.RTF")));
    putPlayFile(QStringLiteral("NEWRTFB.RGY"), "FILE:NEWRTFA");
    w.RGYRTF.setText(playlist::nameMessage(QStringLiteral("NEWRTFA.RTF")));
    EXPECT_EQ(w.session.textname, QStringLiteral("NEWRTFA"));
    EXPECT_FALSE(has(QStringLiteral("A.RTF")));
    w.RGYRTF.setText(playlist::nameMessage(QStringLiteral("NEWRTFB.RGY")));
    EXPECT_EQ(w.CONFIG, QStringLiteral("NEWRTFB.RGY"));
    EXPECT_FALSE(has(QStringLiteral("B.RGY")));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

} // namespace
