#pragma once
// The main window's command box RGYRTF: what a text written into it asks for. The words are
// matched whole, in the same case and untrimmed; a text that begins with "NEWRTF" is always
// the new-text command; otherwise the last character tells a play file ("Y", "y") from a text
// file ("F", "f").
//
// A file whose own name begins with "NEWRTF" could not be opened that way, so the play-list
// window sends names behind a "/", which no plain file name holds: such a text is always a
// file name.
#include <QString>

namespace playlist
{

enum class Command {
    None,
    NewPlayFile,
    LoadText,
    SaveTextAs,
    SavePlayFileAs,
    WritePlayFile,
    NewText, // its word & the new text's name
    OpenPlayFile, // a name ending in "Y" or "y"
    OpenText, // a name ending in "F" or "f"
};

// The command words, each once: the play-list window writes them (commandMessage) and the main
// window reads them (parseChannel).
struct CommandWord {
    Command command;
    const char *word;
};
inline constexpr CommandWord kCommandWords[] = {
    { Command::NewPlayFile, "NEWRGY" },
    { Command::LoadText, "LOADRTF" },
    { Command::SaveTextAs, "SAVERTF" },
    { Command::SavePlayFileAs, "SAVERGY" },
    { Command::WritePlayFile, "WRITERGY" },
    { Command::NewText, "NEWRTF" },
};

struct ChannelCommand {
    Command command = Command::None;
    // The file name of NewText, OpenPlayFile and OpenText, as written.
    QString name;
};

ChannelCommand parseChannel(const QString &text);

// The text that sends `name` as a file name, never as a command.
QString nameMessage(const QString &name);

// The text that asks for `command`: its word, for NewText followed by `name`; for OpenPlayFile
// and OpenText nameMessage(name); for None the empty text.
QString commandMessage(Command command, const QString &name = QString());

} // namespace playlist
