/*
 * Lists, checks, renames and deletes the play files and texts of one folder. The check functions
 * change nothing, and renameFile and deleteEntry do not call them, so a caller has to ask
 * checkRename or checkDelete first. The two bulk deletions back up the default files before
 * anything is removed, stop if that fails, and leave the default files in place. A text and its
 * .SET file belong together through their common stem.
 */
#include "core/playlist/play_list.h"

#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/strings.h"
#include "core/lang/textfile.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_file.h"
#include "core/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace playlist
{

namespace
{

QStringList filesEndingIn(const QString &folder, const QString &extension)
{
    QStringList out;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &n : names) {
        // The size test drops a file whose whole name is the extension, such as ".RGY", which
        // would have an empty stem.
        if (n.endsWith(extension, Qt::CaseInsensitive) && n.size() > extension.size())
            out << n;
    }
    return out;
}

bool removeIn(const QString &folder, const QString &name)
{
    const auto path = files::findFileNoCase(folder, name);
    // A file that is not there counts as removed, so a text without a .SET file is not reported as
    // a failure.
    return !path || QFile::remove(*path);
}

// Backs `name` up as `backup` when it exists; false only when an existing file could not be
// copied.
bool backUp(const QString &folder, const QString &name, const QString &backup, QString *error)
{
    const auto path = files::findFileNoCase(folder, name);
    if (!path)
        return true;
    // A backup already there in another letter case is replaced under its own name instead of
    // gaining a twin.
    const auto target = files::findFileNoCase(folder, backup);
    return files::copyFileAtomically(
        *path, target ? *target : QDir(folder).filePath(backup), error);
}

} // namespace

std::optional<QString> textFileOf(const QString &playFilePath)
{
    const auto lines = textfile::readAnsiLines(playFilePath);
    if (!lines || lines->size() < playfile::line::TextFile)
        return std::nullopt;
    const auto stem = playfile::stemFromLine(lines->at(playfile::line::TextFile - 1));
    if (!stem)
        return std::nullopt;
    return *stem + QStringLiteral(".RTF");
}

QVector<PlayListEntry> buildPlayList(const QString &folder)
{
    QVector<PlayListEntry> out;
    for (const QString &name : filesEndingIn(folder, QStringLiteral(".RGY"))) {
        // Names past the limit are not listed, but deleteAllPlayFiles walks the folder itself and
        // still reaches them.
        if (out.size() == kMaxPlayFiles)
            break;
        out.push_back({ name, textFileOf(QDir(folder).filePath(name)) });
    }
    return out;
}

bool isPlayFileEntry(const QString &name)
{
    // Only the last letter counts, the same test parseChannel applies to a file name.
    return name.endsWith(QLatin1Char('Y')) || name.endsWith(QLatin1Char('y'));
}

bool isTextFileEntry(const QString &name)
{
    return name.endsWith(QLatin1Char('F')) || name.endsWith(QLatin1Char('f'));
}

QString stemOf(const QString &name)
{
    // Takes off four characters, the dot and a three-letter extension: "SEND.RTF" has 8 and leaves
    // "SEND". The ending itself is not looked at.
    return lang::left(name, int(name.size()) - 4);
}

NameProblem checkNewTextName(const QString &folder, const QString &name)
{
    if (lang::trim(name).isEmpty())
        return NameProblem::Empty;
    // Five characters are the least that leave stemOf one character before the extension.
    if (name.size() < 5)
        return NameProblem::TooShort;
    if (!files::isPlainName(name))
        return NameProblem::NotPlain;
    if (files::findFileNoCase(folder, name))
        return NameProblem::TextExists;
    if (files::findFileNoCase(folder, stemOf(name) + QStringLiteral(".SET")))
        return NameProblem::SettingsExists;
    return NameProblem::None;
}

NameProblem checkRename(const QString &folder, const QString &oldName, const QString &newName)
{
    if (lang::trim(newName).isEmpty())
        return NameProblem::Empty;
    if (!files::isPlainName(newName))
        return NameProblem::NotPlain;
    const auto existing = files::findFileNoCase(folder, newName);
    const auto old = files::findFileNoCase(folder, oldName);
    // A hit that is the old file itself is no conflict, so "a.rgy" can be renamed to "A.RGY" where
    // both find the same file.
    if (existing && !(old && QFileInfo(*existing) == QFileInfo(*old)))
        return NameProblem::Exists;
    return NameProblem::None;
}

bool renameFile(
    const QString &folder, const QString &oldName, const QString &newName, QString *error)
{
    const auto old = files::findFileNoCase(folder, oldName);
    if (!old) {
        // Here `error` receives just the name that was not found, not a message.
        if (error)
            *error = oldName;
        return false;
    }
    const QString target = QDir(folder).filePath(newName);
    if (QFileInfo(target).fileName() == QFileInfo(*old).fileName())
        return true;
    // The copy is made before the old file is removed, so a failed copy leaves the old file in
    // place.
    if (!files::copyFileAtomically(*old, target, error))
        return false;
    // A name that differs in letter case only may be the same entry on this file system.
    if (QFileInfo(*old).fileName() != newName && QFileInfo::exists(*old)
        && QFileInfo(*old).canonicalFilePath() != QFileInfo(target).canonicalFilePath())
        QFile::remove(*old);
    return true;
}

DeleteRefusal checkDelete(const QString &name)
{
    // The stem is compared without its ending, so this protects the text and its .SET file alike;
    // the default play file must match by its whole name.
    if (stemOf(name) == texts::defaultStem)
        return DeleteRefusal::SendProtected;
    if (name == texts::defaultPlayFile)
        return DeleteRefusal::ConfigProtected;
    return DeleteRefusal::None;
}

QStringList deleteEntry(const QString &folder, const QString &name)
{
    QStringList names { name };
    // The .SET file goes with its text; left behind, it would make checkNewTextName answer
    // SettingsExists when the name is used again.
    if (!isPlayFileEntry(name))
        names << stemOf(name) + QStringLiteral(".SET");
    QStringList failed;
    for (const QString &n : names) {
        if (!removeIn(folder, n))
            failed << n;
    }
    return failed;
}

DeleteAllResult deleteAllPlayFiles(const QString &folder)
{
    DeleteAllResult r;
    if (!backUp(folder, texts::defaultPlayFile, QStringLiteral("CONFIG.BAK"), &r.error))
        return r;
    const auto keep = files::findFileNoCase(folder, texts::defaultPlayFile);
    for (const QString &n : filesEndingIn(folder, QStringLiteral(".RGY"))) {
        const QString path = QDir(folder).filePath(n);
        // Without a default play file `keep` is empty and nothing is spared.
        if (keep && path == *keep)
            continue;
        if (!QFile::remove(path))
            r.notDeleted << n;
    }
    // This means that the backup succeeded and the deletion ran; single files that resisted are
    // found in notDeleted.
    r.ok = true;
    return r;
}

DeleteAllResult deleteAllTextFiles(const QString &folder, const std::function<void()> &beforeDelete)
{
    DeleteAllResult r;
    if (!backUp(folder, texts::defaultText, QStringLiteral("SEND.RTB"), &r.error)
        || !backUp(folder, texts::defaultPageSettings, QStringLiteral("SEND.SEB"), &r.error))
        return r;
    // Called only once both backups are made and before the first removal. An empty std::function
    // would throw if called, hence the test.
    if (beforeDelete)
        beforeDelete();
    // The lookups and the listing follow the callback, so they see the folder as it leaves it.
    const auto keepText = files::findFileNoCase(folder, texts::defaultText);
    const auto keepSettings = files::findFileNoCase(folder, texts::defaultPageSettings);
    QStringList names = filesEndingIn(folder, QStringLiteral(".RTF"));
    names << filesEndingIn(folder, QStringLiteral(".SET"));
    for (const QString &n : names) {
        const QString path = QDir(folder).filePath(n);
        if ((keepText && path == *keepText) || (keepSettings && path == *keepSettings))
            continue;
        if (!QFile::remove(path))
            r.notDeleted << n;
    }
    r.ok = true;
    return r;
}

} // namespace playlist
