#pragma once
// PC timing table files (*.TIM, TIME.TIM): the table's lines as ANSI text in the system code
// page, each followed by CR LF.
#include <QByteArray>
#include <QString>
#include <optional>

namespace timing
{

// The bytes a save writes for the table text: a text that ends with CR LF exactly as it is, any
// other text with CR LF added, so a last line typed without Enter is stored whole; the empty
// text gives an empty file.
QByteArray timingFileBytes(const QString &table);

// Writes the table to `path` whole (a failed write leaves the old file as it was). False on
// failure, with `error` saying why when given.
bool saveTimingTable(const QString &path, const QString &table, QString *error = nullptr);

// The table text of a file: every line read, each followed by CR LF. Nothing when the file
// cannot be read; the box then keeps its text.
std::optional<QString> loadTimingTable(const QString &path);

// The name a save writes to: a file name without "." gets ".TIM".
QString timingFileName(const QString &chosen);

} // namespace timing
