#pragma once
// The operator's unsaved edits when a scheduled send takes the editor over. Nobody need be at
// the screen, so nothing asks and no window opens. The edits are the operator's draft: they go
// into a recovery file beside the text, never into the text file itself, which the send loads
// and sends as it is stored. A recovery file gets a name that no entry of the folder has yet,
// so an earlier one the operator has not looked at is never written over, nor a link followed.
#include <QByteArray>
#include <QString>
#include <optional>

namespace timing
{

// How many recovery files of one stem the folder may hold: "_UNSAVED", "_UNSAVED2" ... this.
inline constexpr int kMaxRecoveryFiles = 99;

// "<stem>_UNSAVED.RTF", then "<stem>_UNSAVED2.RTF" and so on up to kMaxRecoveryFiles: the
// first name that no entry of the folder (a link included) has in any letter case. A stem that
// makes no plain file name (empty, or with a folder part) keeps its recovery under the stem
// "TEXT". Nothing when every name is taken.
std::optional<QString> recoveryFilePath(const QString &folder, const QString &stem);

struct KeptText {
    bool kept = false;
    // The file that holds the edits; when they could not be kept, the one that could not be
    // written, empty when no name was free.
    QString recoveryFile;
    QString error; // why the edits could not be kept
};

// Writes `rtf`, the editor's document, whole into the stem's first free recovery file. No
// other file of the folder is written.
KeptText keepUnsavedText(const QString &folder, const QString &stem, const QByteArray &rtf);

// The status line's note: the recovery file that holds the edits, or why there is none and
// that the edits are still in the editor.
QString keptTextStatus(const KeptText &kept);

} // namespace timing
