// Writing the play file: the two blocks taken from the session, and the file replaced whole.
#include "core/playfile/play_file.h"
#include "core/playfile/play_session.h"
#include "forms/dialogs.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

using namespace playfile;

QStringList Form1::mainBlockValues() const
{
    return sessionLines(session).mid(0, kMainBlockLines);
}

void Form1::SAVEPLAY1()
{
    CONFIG1 = blockText(mainBlockValues());
}

void Form1::saveplay2()
{
    CONFIG2 = blockText(sessionLines(session).mid(kMainBlockLines));
}

// The play file is replaced through a temporary file, so a failed save leaves the old one
// whole; only a save that went through sounds the three beeps.
bool Form1::SAVEPLAY()
{
    const QString path = playFilePath(PPATH, CONFIG);
    QString error;
    if (!savePlayFile(path, CONFIG1, CONFIG2, &error)) {
        setStatus(texts::playFileNotSaved + path);
        return false;
    }
    forms::beep(3);
    return true;
}

void Form1::saveSettings()
{
    saveplay2();
    SAVEPLAY();
}
