/*
 * Splits a command line into words, finds the program that the first word names and starts it
 * detached from this process. Starting a tool takes the same path, but first matches the other
 * words to file names in the working folder and, if the named program is not found, tries a list
 * of substitutes on PATH. Failures are returned as a reason text in the StartResult.
 */
#include "forms/process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QVector>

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
    // The exact spelling wins over names that differ in letter case, and finding it saves listing
    // the folder.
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
    // The length test keeps a name that is just ".exe" from becoming empty.
    if (name.size() > 4 && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

// The name without its ending goes first: "Tool.EXE" finds "tool" before "tool.exe". The second
// search runs only if an ending was cut off.
QString findNamed(const QString &folder, const QString &name)
{
    QString found = findInFolder(folder, withoutExe(name));
    if (found.isEmpty() && withoutExe(name) != name)
        found = findInFolder(folder, name);
    return found;
}

// Matches letter case exactly, unlike findInFolder(); the names it is given come from fallbacks().
QString findOnPath(const QString &name)
{
    const QStringList folders
        = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        const QFileInfo info(QDir(folder).filePath(name));
        if (isProgram(info))
            return info.absoluteFilePath();
    }
    return QString();
}

struct Fallback {
    const char *program;
    const char *argument;
};

// The order is the preference, as the first program found is taken. CapacityCalculator has no
// substitutes and gets an empty list.
QVector<Fallback> fallbacks(OutsideTool tool)
{
    switch (tool) {
    case OutsideTool::PictureEditor:
        return { { "kolourpaint", nullptr }, { "pinta", nullptr }, { "gimp", nullptr } };
    case OutsideTool::RichTextEditor:
        return { { "libreoffice", "--writer" }, { "abiword", nullptr } };
    case OutsideTool::TextEditor:
        return { { "gnome-text-editor", nullptr }, { "gedit", nullptr }, { "kate", nullptr },
            { "mousepad", nullptr }, { "xed", nullptr } };
    case OutsideTool::Calculator:
        return { { "gnome-calculator", nullptr }, { "kcalc", nullptr }, { "galculator", nullptr },
            { "qalculate-gtk", nullptr } };
    case OutsideTool::CapacityCalculator:
        break;
    }
    return {};
}

// A file named on the command line, in its spelling in the working folder.
QString folderSpelling(const QString &word, const QString &workingFolder)
{
    const QDir dir(workingFolder.isEmpty() ? QDir::currentPath() : workingFolder);
    // A word with a slash or with an exact match is kept. Otherwise "LETTER.RTF" becomes
    // "letter.rtf" if the folder holds that file, and a word that matches nothing, such as an
    // option, passes through unchanged.
    if (word.contains(QLatin1Char('/')) || QFileInfo::exists(dir.filePath(word)))
        return word;
    const QStringList entries = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(word, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return word;
}

StartResult startDetached(
    const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    StartResult result;
    result.program = program;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // Success means that the program was launched; nothing here waits for it or learns how it
    // ends.
    if (!process.startDetached()) {
        result.reason
            = QStringLiteral("%1 could not be started: %2").arg(program, process.errorString());
        return result;
    }
    result.ok = true;
    return result;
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
            // A quote opens a word even if nothing follows, so "" yields an empty word. Quotes are
            // dropped and blanks between them kept: a "b c" gives two words, a and b c. A missing
            // closing quote lets the word run to the end of the line. Backslashes are ordinary
            // characters.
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
    // A name with a folder is searched only there, never on PATH. With the working folder
    // /opt/app, "bin\calc.exe" is split into "bin/" and "calc.exe" and looked up in /opt/app/bin/.
    // Keeping the slash in the folder part makes "/calc" search "/" rather than an empty folder,
    // which findInFolder() rejects.
    if (slash >= 0) {
        QString folder = path.left(slash + 1);
        if (QDir::isRelativePath(folder) && !workingFolder.isEmpty())
            folder = QDir(workingFolder).filePath(folder);
        return findNamed(folder, path.mid(slash + 1));
    }
    // A bare name is searched in the working folder, then beside this program, then along PATH, so
    // a local copy wins over an installed one.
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
    return startDetached(result.program, words, workingFolder);
}

ToolCommand findOutsideTool(
    OutsideTool tool, const QString &commandLine, const QString &workingFolder)
{
    ToolCommand command;
    QStringList words = commandWords(commandLine.trimmed());
    if (words.isEmpty())
        return command;
    const QString name = words.takeFirst();
    // Done before the program search so that a substitute receives the corrected file names too.
    for (QString &word : words)
        word = folderSpelling(word, workingFolder);
    command.program = findProgram(name, workingFolder);
    command.arguments = words;
    if (!command.program.isEmpty())
        return command;
    for (const Fallback &f : fallbacks(tool)) {
        const QString found = findOnPath(QString::fromLatin1(f.program));
        if (found.isEmpty())
            continue;
        command.program = found;
        // The list is rebuilt so that the substitute's own option precedes the user's words, as in
        // libreoffice --writer letter.rtf.
        command.arguments.clear();
        if (f.argument)
            command.arguments << QString::fromLatin1(f.argument);
        command.arguments << words;
        return command;
    }
    // The program is still empty here, which startOutsideTool() takes as not found.
    return command;
}

StartResult startOutsideTool(
    OutsideTool tool, const QString &commandLine, const QString &workingFolder)
{
    const ToolCommand command = findOutsideTool(tool, commandLine, workingFolder);
    if (command.program.isEmpty()) {
        StartResult result;
        result.reason = QStringLiteral("no program for %1 found").arg(commandLine.trimmed());
        return result;
    }
    return startDetached(command.program, command.arguments, workingFolder);
}

QString startFailureText(const QString &commandLine)
{
    // Only the program's word is shown, without its arguments; a blank command line leaves the
    // bare message.
    const QStringList words = commandWords(commandLine.trimmed());
    return QStringLiteral("不能啟動:") + (words.isEmpty() ? QString() : words.first());
}

} // namespace forms
