/*
 * Carries a table between its box and its file. Saving splits the box text with the same
 * tableLines the senders use, and loading joins the lines read with CR LF.
 */
#include "core/ctables/table_file.h"

#include "core/files/atomicfile.h"
#include "core/lang/textfile.h"

#include <QFileInfo>

namespace ctables
{

QStringList tableLines(const QString &boxText)
{
    return textfile::splitLines(boxText);
}

QString tableBoxText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray tableFileBytes(const QString &boxText)
{
    return textfile::ansiLinesBytes(tableLines(boxText));
}

bool saveTableFile(const QString &path, const QString &boxText, QString *error)
{
    return files::writeAnsiLines(path, tableLines(boxText), error);
}

QString tableFileName(const QString &chosen)
{
    // Only the file part counts, so a period in a folder name does not keep ".PLY" off. An empty
    // choice stays empty.
    if (chosen.isEmpty() || QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QStringLiteral(".PLY");
}

std::optional<QString> loadTableFile(const QString &path)
{
    const auto lines = textfile::readAnsiLines(path);
    if (!lines)
        return std::nullopt;
    return tableBoxText(*lines);
}

} // namespace ctables
