#pragma once
// The play-list window's pure side: the list of play files with the text file each names, and
// the rules for its copies, renames and deletes in the program folder. Nothing here asks the
// user; the window turns each refusal into its message.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace playlist
{

// One play file of the folder and the text file its line 9 names ("FILE:" or "file:" and the
// stem, then ".RTF"). A play file that cannot be read or has no line 9 names no text file.
struct PlayListEntry {
    QString playFile;
    std::optional<QString> textFile;
};

inline constexpr int kMaxPlayFiles = 201;

// The play files of `folder` (names ending ".RGY" in any letter case), in name order, at most
// kMaxPlayFiles of them.
QVector<PlayListEntry> buildPlayList(const QString &folder);
// The text-file entry of one play file.
std::optional<QString> textFileOf(const QString &playFilePath);

// An entry's kind follows from its last character.
bool isPlayFileEntry(const QString &name);
bool isTextFileEntry(const QString &name);
// The name less its last four characters (the extension with its dot).
QString stemOf(const QString &name);

enum class NameProblem {
    None,
    Empty, // nothing but blanks
    TooShort, // fewer than five characters: no stem and an extension
    NotPlain, // a folder part or a character no file name of the folder may hold
    TextExists, // the text file is there already
    SettingsExists, // the page-settings file of its stem is there already
    Exists, // a rename onto another file that is there already
};

// A name for a new text file: the text file and the page-settings file of its stem must both
// be new, so the templates never overwrite an operator's text or page records.
NameProblem checkNewTextName(const QString &folder, const QString &name);

// A new name for the file `oldName`. Another file of the new name (letter case aside) refuses
// it; a name that differs from the old one in letter case only is allowed.
NameProblem checkRename(const QString &folder, const QString &oldName, const QString &newName);

// Copies the file to its new name and deletes the old one only when the copy succeeded.
bool renameFile(const QString &folder, const QString &oldName, const QString &newName,
    QString *error = nullptr);

enum class DeleteRefusal { None, SendProtected, ConfigProtected };
// SEND with any four-character ending (same case) and "CONFIG.RGY" exactly are never deleted.
DeleteRefusal checkDelete(const QString &name);
// The files a delete removes: a play file, or a text file with the page-settings file of its
// stem. Returns the names that could not be deleted.
QStringList deleteEntry(const QString &folder, const QString &name);

struct DeleteAllResult {
    bool ok = false;
    // Why it stopped when not ok: the backup that could not be made.
    QString error;
    QStringList notDeleted;
};

// Deletes every play file but CONFIG.RGY, after backing it up as CONFIG.BAK. When the backup
// cannot be made nothing is deleted.
DeleteAllResult deleteAllPlayFiles(const QString &folder);
// Deletes every text file and page-settings file but SEND.RTF and SEND.SET, after backing them
// up as SEND.RTB and SEND.SEB. `beforeDelete` runs once the backups are made, before the first
// delete (the main window closes its page-settings file there). When a backup cannot be made
// nothing is deleted and `beforeDelete` does not run.
DeleteAllResult deleteAllTextFiles(
    const QString &folder, const std::function<void()> &beforeDelete);

} // namespace playlist
