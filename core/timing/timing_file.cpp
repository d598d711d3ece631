/*
 * Converts the timing table between its text in memory and its file, keeping CR LF after every
 * line in both directions.
 */
#include "core/timing/timing_file.h"

#include "core/files/atomicfile.h"
#include "core/lang/codepage.h"
#include "core/lang/textfile.h"

#include <QFileInfo>

namespace timing
{

QByteArray timingFileBytes(const QString &table)
{
    if (table.isEmpty())
        return {};
    return cp::encode(table.endsWith(textfile::lineEnd) ? table : table + textfile::lineEnd);
}

bool saveTimingTable(const QString &path, const QString &table, QString *error)
{
    return files::writeFileAtomically(path, timingFileBytes(table), error);
}

std::optional<QString> loadTimingTable(const QString &path)
{
    const auto lines = textfile::readAnsiLines(path);
    if (!lines)
        return std::nullopt;
    QString table;
    // A file without lines gives an empty table, which differs from the nothing returned for an
    // unreadable one.
    for (const QString &line : *lines)
        table += line + textfile::lineEnd;
    return table;
}

QString timingFileName(const QString &chosen)
{
    // Only the last path part is tested, so a dot in a folder name does not suppress the ending.
    if (chosen.isEmpty() || QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QStringLiteral(".TIM");
}

} // namespace timing
