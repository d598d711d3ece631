#pragma once
// What the play-list window (Form3) needs of the main window. Form1 implements it.
#include <QString>

class PlayListLink
{
public:
    virtual ~PlayListLink() = default;

    // The current play file, relative to the program folder.
    virtual QString playFile() const = 0;
    virtual void showMainWindow() = 0;
    // The command channel RGYRTF: the play list writes a command, the main window's change
    // handler runs it.
    virtual QString channelText() const = 0;
    virtual void writeChannel(const QString &text) = 0;
    // The hidden box STFORM3, which the play list sets to "START" once it has loaded.
    virtual void setSTFORM3(const QString &text) = 0;
    // The current play file was given a new name: the main window follows it.
    virtual void followPlayFileRename(const QString &newName) = 0;
    // Line 9 as the text-file label shows it.
    virtual void setTextFileLabel(const QString &caption) = 0;
    // Deleting every text file closes the page-settings file first and opens the default one
    // after.
    virtual void closePageSettings() = 0;
    virtual void openDefaultPageSettings() = 0;
    // While a synchronised play runs or a sender holds the line, the main window keeps its play
    // file and its text: true once it has refused, in its status line and with its beeps.
    virtual bool refuseReloadWhileBusy() = 0;
};
