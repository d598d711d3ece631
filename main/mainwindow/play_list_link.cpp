// What the play list asks of the main window: the play file it names, the command channel,
// and the page-settings file it closes and opens around its own changes.
#include "core/playfile/play_name.h"
#include "core/texts.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

void Form1::closePageSettings()
{
    desk.setFile.close();
}

void Form1::openDefaultPageSettings()
{
    desk.setFile.close();
    desk.setFile.openForStem(PPATH, texts::defaultStem);
}

void Form1::followPlayFileRename(const QString &newName)
{
    CONFIG = newName;
    playfile::writePlayName(PPATH, CONFIG, playfile::PlayNameForm::NameLineOnly);
    SHOWCAPTION();
}

void Form1::setTextFileLabel(const QString &caption)
{
    session.PLAY = caption;
    PLAY.setCaption(caption);
}
