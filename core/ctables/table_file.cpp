#include "core/ctables/table_file.h"

#include "core/files/atomicfile.h"
#include "core/lang/textfile.h"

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

std::optional<QString> loadTableFile(const QString &path)
{
    const auto lines = textfile::readAnsiLines(path);
    if (!lines)
        return std::nullopt;
    return tableBoxText(*lines);
}

} // namespace ctables
