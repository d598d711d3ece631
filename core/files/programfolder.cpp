/*
 * Turns names stored in data files into paths, matching letter case loosely against what the disk
 * holds. resolve splits a name into parts and passes them to findFileNoCase, which plainNamePath
 * also uses for a single name. Separators and dot names are turned away by isPlainName before any
 * lookup. Nothing is cached, so a result is only as current as the folder was at the call.
 */
#include "core/files/programfolder.h"

#include "core/lang/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace files
{
namespace
{

QString withSlash(const QString &folder)
{
    // Adding just a slash to an empty folder would give "/", the root, instead of the working
    // folder.
    if (folder.isEmpty())
        return QStringLiteral("./");
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Also true for a symlink whose target is missing, such as a serial port link left behind.
bool entryExists(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

} // namespace

QString programFolder()
{
    return withSlash(QDir::currentPath());
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            return false;
    }
    // A character the code page lacks comes back as "?", a byte that was no character (U+FFFD)
    // as well.
    return cp::decode(cp::encode(name)) == name;
}

std::optional<QString> plainNamePath(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return std::nullopt;
    if (const auto found = findFileNoCase(folder, name))
        return found;
    return withSlash(folder) + name;
}

std::optional<QString> findFileNoCase(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return std::nullopt;
    const QString base = withSlash(folder);
    if (entryExists(base + name))
        return base + name;
    QStringList entries = QDir(base).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The listing is unsorted, so without this the choice between "A.BMP" and "a.bmp" for "a.Bmp"
    // would depend on the disk; "A.BMP" sorts first.
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + entry;
    }
    return std::nullopt;
}

QString resolve(const QString &folder, const QString &storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path = name.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : withSlash(folder);
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool matching = true;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        QString next;
        // isPlainName refuses "." and "..", so they are never found; they are joined as written
        // and matching goes on behind them. After any other part without a match, the rest is
        // joined with no lookup.
        if (matching) {
            if (const auto found = findFileNoCase(path, part))
                next = *found;
            else
                matching = part == QLatin1String(".") || part == QLatin1String("..");
        }
        if (next.isEmpty())
            next = path + part;
        path = i + 1 < parts.size() ? next + QLatin1Char('/') : next;
    }
    return path;
}

QString withDefaultExtension(const QString &chosen, const QString &extension)
{
    // With no separator cut is -1 and the whole name is searched. In "a.b/list" cut is 3, "list"
    // has no dot, and the extension is added.
    const qsizetype cut
        = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    return chosen.mid(cut + 1).contains(QLatin1Char('.')) ? chosen : chosen + extension;
}

} // namespace files
