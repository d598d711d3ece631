/*
 * Reads and rewrites the pointer to the current play file; both directions find it through
 * pointerPath, so they work on the same file whatever the letter case of its name.
 */
#include "core/playfile/play_name.h"

#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/strings.h"
#include "core/lang/textfile.h"
#include "core/playfile/play_file.h"
#include "core/texts.h"

#include <QDir>

namespace playfile
{

namespace
{

QString pointerPath(const QString &folder)
{
    // An existing pointer is reused in its own letter case, so that writing does not leave a
    // second one beside it on a case-sensitive file system.
    if (const auto existing = files::findFileNoCase(folder, QLatin1String(kPlayNameFile)))
        return *existing;
    return QDir(folder).filePath(QLatin1String(kPlayNameFile));
}

} // namespace

QString readPlayName(const QString &folder)
{
    const auto lines = textfile::readAnsiLines(pointerPath(folder));
    if (!lines || lines->isEmpty())
        return texts::defaultPlayFile;
    const QString name = lang::trim(lines->first());
    return name.isEmpty() ? texts::defaultPlayFile : name;
}

bool writePlayName(const QString &folder, const QString &name, PlayNameForm form, QString *error)
{
    QStringList lines { name };
    if (form == PlayNameForm::WithEmptyLine)
        lines << QString();
    return files::writeAnsiLines(pointerPath(folder), lines, error);
}

} // namespace playfile
