#pragma once
// Starting another program from a command line the programs hold, such as "DRUX.exe " or a
// folder followed by "RELMOS.EXE". The first word names the program: without ".exe" (any
// letter case), matched without regard to letter case in the working folder, then beside the
// running program, then in the folders of PATH; a first word with a folder part is looked up
// in that folder only. Words in double quotes may hold blanks. The further words are passed
// as separate arguments; no shell ever sees the line. The program runs detached, in the given
// working folder, and is not waited for.
#include <QString>
#include <QStringList>

namespace forms
{

struct StartResult {
    bool ok = false;
    QString program; // the file that was started (or would have been)
    QString reason; // why it failed
};

StartResult startProcess(const QString &commandLine, const QString &workingFolder);

// The words of a command line: split at blanks, double quotes group.
QStringList commandWords(const QString &commandLine);
// The executable file a program name (the first word) stands for, or "" when none is found.
QString findProgram(const QString &name, const QString &workingFolder);

// The outside tools of the editor menu. Their command lines name Windows programs; when the
// named program is not found by the rule above, the usual programs of a Linux desktop for the
// job are tried in a fixed order, on PATH only (a sign folder is no place for system tools).
enum class OutsideTool {
    PictureEditor, // kolourpaint, pinta, gimp; the command line's file as the argument
    RichTextEditor, // libreoffice --writer, abiword
    TextEditor, // gnome-text-editor, gedit, kate, mousepad, xed
    Calculator, // gnome-calculator, kcalc, galculator, qalculate-gtk
    CapacityCalculator, // our drux only
};

struct ToolCommand {
    QString program; // the executable, "" when none is found
    QStringList arguments;
};

// What startOutsideTool would start. A file argument is matched without regard to letter case
// in the working folder ("CLR.BMP" finds clr.bmp).
ToolCommand findOutsideTool(
    OutsideTool tool, const QString &commandLine, const QString &workingFolder);
StartResult startOutsideTool(
    OutsideTool tool, const QString &commandLine, const QString &workingFolder);

// The status line's note of a tool that did not start: "不能啟動:" and the command's program.
QString startFailureText(const QString &commandLine);

} // namespace forms
