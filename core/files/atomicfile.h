#pragma once
// Files written whole. The new content goes to a temporary file beside the target, is flushed
// to the disk and then renamed over the target, so a write that fails at any point leaves the
// old file as it was (and no temporary file behind).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace files
{

// Writes `bytes` as the whole content of `path`. An existing file keeps its permissions; a
// symlink keeps pointing at its target, which receives the content. On failure returns false
// and, when `error` is given, sets it to a description naming the path and the cause.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Copies `source` to `destination` the same way; the copy is renamed into place only when
// its size equals the source's.
bool copyFileAtomically(
    const QString &source, const QString &destination, QString *error = nullptr);

// A text file in the system code page: each line followed by CR LF.
bool writeAnsiLines(const QString &path, const QStringList &lines, QString *error = nullptr);
// A text in the system code page exactly as given (line ends included).
bool writeAnsiText(const QString &path, const QString &text, QString *error = nullptr);

} // namespace files
