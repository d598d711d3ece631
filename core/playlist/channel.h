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
    NewPlayFile, // "NEWRGY"
    LoadText, // "LOADRTF"
    SaveTextAs, // "SAVERTF"
    SavePlayFileAs, // "SAVERGY"
    WritePlayFile, // "WRITERGY"
    NewText, // "NEWRTF" & name
    OpenPlayFile, // a name ending in "Y" or "y"
    OpenText, // a name ending in "F" or "f"
};

struct ChannelCommand {
    Command command = Command::None;
    // The file name of NewText, OpenPlayFile and OpenText, as written.
    QString name;
};

ChannelCommand parseChannel(const QString &text);

// The text that sends `name` as a file name, never as a command.
QString nameMessage(const QString &name);

} // namespace playlist
