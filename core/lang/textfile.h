#pragma once
// Text files of the system: ANSI text in the system code page, one line a CR LF. Writing a
// file whole goes through core/files (writeAnsiLines), so that a failed write leaves the old
// file as it was.
#include "core/fileread/bounded_read.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace textfile
{

// The line end of the system's text files and multi-line boxes.
inline const QString lineEnd = QStringLiteral("\r\n");

// The lines of a text: a line ends at CR LF, at a lone LF (files made on this platform) or at a
// lone CR. A last line without a line end is a line; the empty text has no lines, and "A\r\n\r\n"
// has two, "A" and "".
QStringList splitLines(const QString &text);

// The lines of a file decoded from the system code page; nullopt when it cannot be read, is no
// regular file or is larger than `maxBytes`.
std::optional<QStringList> readAnsiLines(const QString &path,
    qint64 maxBytes = files::bound::kLineFile, files::Links links = files::Links::Follow);
// The whole file decoded from the system code page, line ends as they are.
std::optional<QString> readAnsiText(const QString &path, qint64 maxBytes = files::bound::kLineFile,
    files::Links links = files::Links::Follow);

// The bytes of a text file holding these lines: each line in the system code page, each
// followed by CR LF (the last one too).
QByteArray ansiLinesBytes(const QStringList &lines);

} // namespace textfile
