#pragma once
// The play-file pointer PLAYNAME.LED in the program folder: its first line names the current
// play file (CONFIG) relative to the folder. Readers use line 1 only.
#include <QString>

namespace playfile
{

inline constexpr char kPlayNameFile[] = "PLAYNAME.LED";

// CONFIG from the pointer: its first line without blanks at either end, "CONFIG.RGY" when the
// file is missing or unreadable, holds no line, or its first line is blank (an empty name
// would name no play file at all).
QString readPlayName(const QString &folder);

// How the pointer is written: the play-file commands end it with an empty line, the command
// channel with the name's own line end only. Both read the same.
enum class PlayNameForm { WithEmptyLine, NameLineOnly };

// Rewrites the pointer whole (through a temporary file and a rename) with `name` exactly as
// given. Returns false and sets `error` when it could not be written.
bool writePlayName(
    const QString &folder, const QString &name, PlayNameForm form, QString *error = nullptr);

} // namespace playfile
