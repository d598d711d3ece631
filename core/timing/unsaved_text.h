#pragma once
// The operator's unsaved text when a scheduled send takes the editor over. Nobody need be at
// the screen, so nothing asks and no window opens: the text goes into its own text file, and
// where that cannot be written, into a recovery file beside it. A recovery file gets a name
// that no file of the folder has yet, so an earlier one the operator has not looked at is
// never written over.
#include <QByteArray>
#include <QString>
#include <optional>

namespace timing
{

// How many recovery files of one stem the folder may hold: "_UNSAVED", "_UNSAVED2" ... this.
inline constexpr int kMaxRecoveryFiles = 99;

// "<stem>_UNSAVED.RTF", then "<stem>_UNSAVED2.RTF" and so on: the first name that no entry of
// the folder has in any letter case. A stem that makes no plain file name (empty, or with a
// folder part) keeps its recovery under the stem "TEXT". Nothing when every name is taken.
std::optional<QString> recoveryFilePath(const QString &folder, const QString &stem);

struct KeptText {
    enum class Where { TextFile, RecoveryFile, Nowhere };
    Where where = Where::Nowhere;
    // The stem's text file, where the text was to go first (as formed when the stem names no
    // file of the folder).
    QString textFile;
    // RecoveryFile: the file that holds the text; Nowhere: the one that could not be written,
    // empty when no name was free.
    QString recoveryFile;
};

// Writes `rtf`, the editor's document, whole to the stem's text file, or failing that to a
// recovery file. `textFileLoaded` false: the text file holds a text the editor could not read,
// and it is not written over.
KeptText keepUnsavedText(
    const QString &folder, const QString &stem, bool textFileLoaded, const QByteArray &rtf);

// The status line's note on where the text went: empty when it is in its own text file.
QString keptTextStatus(const KeptText &kept);

} // namespace timing
