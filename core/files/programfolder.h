#pragma once
// The program folder and the names in it. A stored name (in a play file, a list, a table)
// matches its file without regard to letter case and has "\" between folders, as the files
// written on Windows PCs hold them, so every lookup of a stored name goes through here.
#include <QString>
#include <optional>

namespace files
{

// The working folder now, ending in "/"; start-up keeps it as the program folder (PPATH).
QString programFolder();

// A name taken from a data file or a share (a text stem, a picture name, a timing line) may
// name a file of the folder only: not empty, not "." or "..", no "/" or "\", no control
// character, and only characters the system code page holds, since the page records and the
// play files store names in it.
bool isPlainName(const QString &name);

// The path of the plain name `name` in `folder`: the entry of that name in any letter case
// (as findFileNoCase), else the folder joined with the name. nullopt for a name that is no
// plain name; no "\" is ever taken for a folder separator here.
std::optional<QString> plainNamePath(const QString &folder, const QString &name);

// The path (folder + the entry's own name) of the entry of `folder` whose name equals `name`
// without regard to letter case; an exact match wins over other spellings, and among several
// other spellings the first in code-unit order. Any kind of entry counts (file, folder,
// symlink, device node). nullopt when there is none or `name` is no plain name.
std::optional<QString> findFileNoCase(const QString &folder, const QString &name);

// A stored name ("SUB\\SEND.RTF", "clr.bmp") as a path under `folder`: "\" is a folder
// separator, and each part is matched without regard to letter case. Parts from the first
// one that does not exist on are kept as written, so the result also names a file yet to be
// created. A name starting with a separator is taken from the root instead of `folder`.
QString resolve(const QString &folder, const QString &storedName);

// A name chosen in a save dialog with `extension` (".RTF") added when its file name part has
// no dot. Only the file name counts: folders often hold a "." in their names.
QString withDefaultExtension(const QString &chosen, const QString &extension);

} // namespace files
