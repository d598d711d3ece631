#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/playfile/play_name.h"
#include "core/playlist/channel.h"
#include "core/playlist/play_list.h"
#include "core/texts.h"
#include "forms/dialogs.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

#include <QDir>
#include <QFile>

namespace
{

const QString kLowerPrefix = QStringLiteral("file:");

} // namespace

// The play-list window's command box: it acts only when its text changes, so a writer that
// repeats its last command writes the empty text first.
void Form1::RGYRTF_Change()
{
    const playlist::ChannelCommand c = playlist::parseChannel(RGYRTF.text());
    if (c.command != playlist::Command::None && refuseReloadWhileBusy())
        return;
    switch (c.command) {
    case playlist::Command::None:
        break;
    case playlist::Command::NewPlayFile:
        XJWJ_Click();
        break;
    case playlist::Command::LoadText:
        DRWB_Click();
        break;
    case playlist::Command::SaveTextAs:
        LCWD_Click();
        break;
    case playlist::Command::SavePlayFileAs:
        BCBFWJ_Click();
        break;
    case playlist::Command::WritePlayFile:
        SAVEPLAY1();
        SAVEPLAY();
        Form_Load();
        break;
    case playlist::Command::NewText:
        newText(c.name);
        break;
    case playlist::Command::OpenPlayFile:
        openPlayFileByName(c.name);
        break;
    case playlist::Command::OpenText:
        openTextByName(c.name);
        break;
    }
}

void Form1::openPlayFileByName(const QString &name)
{
    if (!files::findFileNoCase(PPATH, name)) {
        forms::msgBox(texts::fileMissing(name));
        return;
    }
    playfile::writePlayName(PPATH, name, playfile::PlayNameForm::NameLineOnly);
    Form_Load();
}

// The text becomes the current play file's text, which the play file then names.
void Form1::openTextByName(const QString &name)
{
    const auto path = files::findFileNoCase(PPATH, name);
    const QString stem = playlist::stemOf(name);
    if (!path || stem.isEmpty()) {
        forms::msgBox(texts::fileMissing(name));
        return;
    }
    Rich1.doc().loadFile(*path);
    setTextFileLabel(kLowerPrefix + stem);
    session.textname = stem;
    READPLAY();
    TXTCHANGE = 0;
    setStatusAfterLoad(texts::textChosenStatus + name);
    SAVEPLAY1();
    SAVEPLAY();
}

// A new text from the templates: the word "TEXT" in yellow with the template's page records.
// The name must be new for both its text file and its page-settings file, and both templates
// must be there, before anything changes; the page-settings file in use stays open until then.
void Form1::newText(const QString &name)
{
    switch (playlist::checkNewTextName(PPATH, name)) {
    case playlist::NameProblem::None:
        break;
    case playlist::NameProblem::TextExists:
        forms::msgBox(texts::fileExists(name));
        return;
    case playlist::NameProblem::SettingsExists:
        forms::msgBox(texts::fileExists(playlist::stemOf(name) + QStringLiteral(".SET")));
        return;
    default:
        forms::msgBox(texts::notAFileName(name));
        return;
    }
    const auto textTemplate = files::findFileNoCase(PPATH, texts::defaultText);
    const auto setTemplate = files::findFileNoCase(PPATH, texts::defaultPageSettings);
    if (!textTemplate || !setTemplate) {
        forms::msgBox(
            texts::fileMissing(textTemplate ? texts::defaultPageSettings : texts::defaultText));
        return;
    }
    const QString textPath = QDir(PPATH).filePath(name);
    const QString stem = playlist::stemOf(name);
    const QString setPath = QDir(PPATH).filePath(stem + QStringLiteral(".SET"));
    QString error;
    // The page records come first: a text without them would be shown with another's.
    if (!files::copyFileAtomically(*setTemplate, setPath, &error)) {
        forms::msgBox(texts::newTextFailed + error);
        return;
    }
    Rich1.setText(QStringLiteral("TEXT"));
    Rich1.doc().setSelection(0, 4);
    richtext::SelectionAttributes yellow;
    yellow.colour = 65535;
    Rich1.doc().setSelectionAttributes(yellow);
    if (!Rich1.doc().saveRtf(textPath).ok) {
        QFile::remove(setPath);
        forms::msgBox(texts::newTextFailed + textPath);
        return;
    }
    setStatus(texts::newTextSaved(PPATH + name));
    desk.setFile.close();
    setTextFileLabel(kLowerPrefix + stem);
    session.textname = stem;
    desk.setFile.openForStem(PPATH, stem);
    SAVEPLAY1();
    SAVEPLAY();
    READPLAY();
    TXTCHANGE = 0;
    SAVEPLAY1();
    SAVEPLAY();
    showForm3();
}
