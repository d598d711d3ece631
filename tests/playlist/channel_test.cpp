/*
 * Checks the short texts by which the play-list window tells the main window what to do.
 * commandMessage and nameMessage build a text, and parseChannel turns it back into a command and a
 * name. Whole words in upper case come first, then the prefix NEWRTF with a name behind it, and
 * otherwise the ending of the text decides what is opened. A leading "/" marks the rest as a name,
 * so that no word is looked for in it.
 */
#include "core/playlist/channel.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using playlist::Command;

TEST(ChannelTest, WordsAndNames)
{
    struct Case {
        const char *text;
        Command command;
        const char *name;
    };
    // "NEWRTF A.RGY" is a new text named " A.RGY": all that follows the six letters is the name,
    // blank included, and its ending no longer matters. With the mark in front, "/NEWRTF1.RTF"
    // opens the file NEWRTF1.RTF instead.
    const Case cases[] = {
        { "NEWRGY", Command::NewPlayFile, "" },
        { "LOADRTF", Command::LoadText, "" },
        { "SAVERTF", Command::SaveTextAs, "" },
        { "SAVERGY", Command::SavePlayFileAs, "" },
        { "WRITERGY", Command::WritePlayFile, "" },
        // Lower case is no word: it ends in "y" and names a play file.
        { "newrgy", Command::OpenPlayFile, "newrgy" },
        { "saverty", Command::OpenPlayFile, "saverty" },
        // A trailing blank is no word and no name.
        { "NEWRGY ", Command::None, "" },
        { "SAVERTF ", Command::None, "" },
        { " WRITERGY", Command::OpenPlayFile, " WRITERGY" },
        { "NEWRTFLED01.RTF", Command::NewText, "LED01.RTF" },
        { "NEWRTF", Command::NewText, "" },
        { "NEWRTF A.RGY", Command::NewText, " A.RGY" },
        { "newrtfA.RTF", Command::OpenText, "newrtfA.RTF" },
        { "LED01.RGY", Command::OpenPlayFile, "LED01.RGY" },
        { "led01.rgy", Command::OpenPlayFile, "led01.rgy" },
        { "LED01.RTF", Command::OpenText, "LED01.RTF" },
        { "a.rtf", Command::OpenText, "a.rtf" },
        { "LED01.TXT", Command::None, "" },
        { "", Command::None, "" },
        // Names sent behind the mark are names, whatever they begin with.
        { "/NEWRTF1.RTF", Command::OpenText, "NEWRTF1.RTF" },
        { "/NEWRTFX.RGY", Command::OpenPlayFile, "NEWRTFX.RGY" },
        { "/SAVERGY", Command::OpenPlayFile, "SAVERGY" },
        { "/A.TXT", Command::None, "" },
        { "/", Command::None, "" },
    };
    for (const Case &c : cases) {
        const auto r = playlist::parseChannel(QString::fromLatin1(c.text));
        EXPECT_EQ(r.command, c.command) << c.text;
        // Texts that give no command must give an empty name too, as "LED01.TXT" does.
        EXPECT_EQ(r.name, QString::fromLatin1(c.name)) << c.text;
    }
}

TEST(ChannelTest, NameMessageIsAlwaysTheName)
{
    // The first two names would be read as commands if they were sent without the mark.
    for (const char *name : { "NEWRTFA.RTF", "NEWRGY", "LED01.RGY", "x.rtf" }) {
        const auto r = playlist::parseChannel(playlist::nameMessage(QString::fromLatin1(name)));
        EXPECT_EQ(r.name, QString::fromLatin1(name));
        EXPECT_NE(r.command, Command::NewText);
        EXPECT_NE(r.command, Command::NewPlayFile);
    }
}

// The play-list window's messages are the words the main window reads, byte for byte, and
// each parses back to its command.
TEST(ChannelTest, CommandMessagesAreTheWordsAndParseBack)
{
    // For the two open commands the name needs a fitting ending, because the message carries only
    // the mark and the name, and the ending alone brings the command back.
    const struct {
        Command command;
        const char *name;
        const char *text;
    } cases[] = {
        { Command::NewPlayFile, "", "NEWRGY" },
        { Command::LoadText, "", "LOADRTF" },
        { Command::SaveTextAs, "", "SAVERTF" },
        { Command::SavePlayFileAs, "", "SAVERGY" },
        { Command::WritePlayFile, "", "WRITERGY" },
        { Command::NewText, "LED01.RTF", "NEWRTFLED01.RTF" },
        { Command::NewText, "", "NEWRTF" },
        { Command::OpenPlayFile, "NEWRGY.RGY", "/NEWRGY.RGY" },
        { Command::OpenText, "SAVERTF.RTF", "/SAVERTF.RTF" },
        { Command::None, "", "" },
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString text = playlist::commandMessage(c.command, name);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        // Command::None makes an empty text, which parses back to None with an empty name, so this
        // check holds for that row as well.
        const auto r = playlist::parseChannel(text);
        EXPECT_EQ(r.command, c.command) << c.text;
        EXPECT_EQ(r.name, name) << c.text;
    }
}

} // namespace
