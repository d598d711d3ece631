#include "forms/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace forms
{
namespace
{

bool isProgram(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

// An executable in `folder` named `name` in any letter case.
QString findInFolder(const QString &folder, const QString &name)
{
    if (name.isEmpty() || folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QFileInfo exact(dir.filePath(name));
    if (isProgram(exact))
        return exact.absoluteFilePath();
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0 && isProgram(entry))
            return entry.absoluteFilePath();
    }
    return QString();
}

QString withoutExe(const QString &name)
{
    if (name.size() > 4 && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

QString findNamed(const QString &folder, const QString &name)
{
    QString found = findInFolder(folder, withoutExe(name));
    if (found.isEmpty() && withoutExe(name) != name)
        found = findInFolder(folder, name);
    return found;
}

} // namespace

QStringList commandWords(const QString &commandLine)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QString findProgram(const QString &name, const QString &workingFolder)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = static_cast<int>(path.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0) {
        QString folder = path.left(slash + 1);
        if (QDir::isRelativePath(folder) && !workingFolder.isEmpty())
            folder = QDir(workingFolder).filePath(folder);
        return findNamed(folder, path.mid(slash + 1));
    }
    QStringList folders;
    folders << (workingFolder.isEmpty() ? QDir::currentPath() : workingFolder)
            << QCoreApplication::applicationDirPath();
    const QStringList pathFolders
        = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders << pathFolders;
    for (const QString &folder : folders) {
        const QString found = findNamed(folder, path);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

StartResult startProcess(const QString &commandLine, const QString &workingFolder)
{
    StartResult result;
    QStringList words = commandWords(commandLine.trimmed());
    if (words.isEmpty()) {
        result.reason = QStringLiteral("empty command line");
        return result;
    }
    const QString name = words.takeFirst();
    result.program = findProgram(name, workingFolder);
    if (result.program.isEmpty()) {
        result.reason = QStringLiteral("no program %1 found").arg(name);
        return result;
    }
    QProcess process;
    process.setProgram(result.program);
    process.setArguments(words);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (!process.startDetached()) {
        result.reason = QStringLiteral("%1 could not be started: %2")
                            .arg(result.program, process.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace forms
