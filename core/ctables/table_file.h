#pragma once
// The table boxes (segment table, controller timing table) and their files: one entry a line,
// every line ending with CR LF, in the system code page.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ctables
{

// The lines of a box text as the senders read them. A last line without CR LF is a line of its
// own: the table is taken from the box in memory, not through a file that lost its end.
QStringList tableLines(const QString &boxText);

// A box text holding these lines, each followed by CR LF (what a load puts into the box).
QString tableBoxText(const QStringList &lines);

// The bytes a save writes: the box's lines exactly, with one CR LF after the last, also when
// the box text does not end in one; an empty box gives an empty file.
QByteArray tableFileBytes(const QString &boxText);

// Writes the box text as a table file, whole or not at all; false with `error` set when the
// file cannot be written.
bool saveTableFile(const QString &path, const QString &boxText, QString *error = nullptr);

// The name a save writes to: a name chosen without "." in its file part gets ".PLY".
QString tableFileName(const QString &chosen);

// The box text a table file loads into: every line followed by CR LF; nothing when the file
// cannot be read (the box then keeps its text).
std::optional<QString> loadTableFile(const QString &path);

} // namespace ctables
