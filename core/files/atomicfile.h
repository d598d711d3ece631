#pragma once
// Files written whole. The new content goes to a temporary file beside the target, is flushed
// to the disk and then renamed over the target, so a write that fails at any point leaves the
// old file as it was (and no temporary file behind).
#include "core/fileread/bounded_read.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace files
{

// Writes `bytes` as the whole content of `path`. An existing file keeps its permissions; a
// symlink keeps pointing at its target, which receives the content. On failure returns false
// and, when `error` is given, sets it to a description naming the path and the cause.
// Temporary files of an earlier save of `path` that was killed are removed first.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies `source` to `destination` the same way; the copy is renamed into place only when
// the source was a regular file read whole with no change while it was read.
bool copyFileAtomically(
    const QString &source, const QString &destination, QString *error = nullptr);

// A copy between the sign folder and a share another PC writes.
struct CopyRules {
    Links source = Links::Follow;
    // Links::Refuse: a link or any other entry that is no regular file where the destination
    // is expected is refused, and the new file replaces the entry itself, never a link's target.
    Links destination = Links::Follow;
    qint64 maxBytes = -1; // none when negative
    // The source must still be the file of this look (same file, size and times): a file that
    // changed since it was looked at is being written.
    std::optional<FileLook> expected;
};

enum class CopyProblem {
    None,
    SourceMissing,
    SourceLink,
    SourceNotRegular,
    SourceTooLarge,
    SourceUnreadable,
    SourceChanged,
    DestinationLink,
    DestinationNotRegular,
    NoRoom, // the destination's disk or the user's quota is full
    WriteFailed,
};

struct CopyOutcome {
    CopyProblem problem = CopyProblem::None;
    QString error; // names the path and the cause
    bool ok() const { return problem == CopyProblem::None; }
};

CopyOutcome copyFile(
    const QString &source, const QString &destination, const CopyRules &rules = {});

// A text file in the system code page: each line followed by CR LF.
bool writeAnsiLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// A text in the system code page exactly as given (line ends included).
bool writeAnsiText(const QString &path, const QString &text, QString *error = nullptr);

} // namespace files
