#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/strings.h"
#include "core/lang/textfile.h"
#include "core/playfile/line_rules.h"
#include "core/texts.h"
#include "forms/dialogs.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

#include <QFileInfo>

using playfile::stemFilePath;

namespace
{

const QString kRtf = QStringLiteral(".RTF");
const QString kSet = QStringLiteral(".SET");

// The name the folder holds for a file of the stem (its own letter case), "" when none.
QString existingName(const QString &folder, const QString &stem, const QString &extension)
{
    const auto path = files::findFileNoCase(folder, stem + extension);
    return path ? QFileInfo(*path).fileName() : QString();
}

bool existsInFolder(const QString &folder, const QString &stem, const QString &extension)
{
    return files::findFileNoCase(folder, stem + extension).has_value();
}

} // namespace

QString Form1::stemFromCaption() const
{
    return playfile::stemFromLine(session.PLAY).value_or(QString());
}

void Form1::Rich1_Change()
{
    TXTCHANGE = 1;
}

bool Form1::keepRefusedTextFile()
{
    if (m_textRefusal.isEmpty())
        return false;
    forms::msgBox(texts::textFileNotWritten + m_textRefusal);
    return true;
}

// Saves the text under its stem and the play file with all current settings. A text file of
// the stem that could not be loaded is never written over with another text.
bool Form1::BCWB_Click()
{
    if (keepRefusedTextFile())
        return false;
    const QString stem = stemFromCaption();
    const auto path = stemFilePath(PPATH, stem, kRtf);
    if (!path || !Rich1.doc().saveRtf(*path).ok) {
        forms::msgBox(texts::textSaveFailed);
        return false;
    }
    TXTCHANGE = 0;
    SAVEPLAY1();
    // The text is safe by now: the message says so, rather than asking for a copy of it.
    if (!SAVEPLAY()) {
        forms::msgBox(texts::textSavedPlayNot(*path, PPATH + CONFIG));
        return false;
    }
    // Only a save that went through in full says so.
    setStatus(texts::textSavedTo + PPATH + stem + kRtf);
    showForm3();
    return true;
}

// Saves the text under a new name with a copy of its page settings and makes it current. The
// play file keeps naming the old stem until it is saved next.
void Form1::LCWD_Click()
{
    for (;;) {
        forms::FileDialogRequest request;
        request.title = texts::saveAsTitle;
        request.filter = texts::saveAsFilter;
        request.defaultExt = QStringLiteral("RTF");
        request.fileName = PPATH + QStringLiteral("SEND.RTF   ");
        const std::optional<QString> answer = forms::dialogs().saveFile(request);
        if (!answer || answer->isEmpty())
            return;
        const QString chosen = files::withDefaultExtension(*answer, kRtf);
        const int cut = int(
            std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\'))));
        if (!Rich1.doc().saveRtf(chosen).ok) {
            forms::msgBox(texts::saveAsFailed);
            continue;
        }
        const QString name = chosen.mid(cut + 1);
        const QString newStem = lang::left(name, int(name.size()) - 4);

        QString oldStem = stemFromCaption();
        if (!existsInFolder(PPATH, oldStem, kSet)) {
            oldStem = texts::defaultStem;
            setTextFileLabel(texts::stemPrefix + texts::defaultStem);
        }
        if (existingName(PPATH, oldStem, kRtf) == existingName(PPATH, newStem, kRtf)) {
            setStatus(texts::saveUnderOtherName);
            return;
        }

        desk.setFile.close();
        const auto from = stemFilePath(PPATH, oldStem, kSet);
        const auto to = stemFilePath(PPATH, newStem, kSet);
        if (!from || !to || !files::copyFileAtomically(*from, *to)) {
            desk.setFile.openForStem(PPATH, session.textname);
            forms::msgBox(texts::saveAsFailed);
            continue;
        }
        setTextFileLabel(texts::stemPrefix + newStem);
        session.textname = newStem;
        if (!READPLAY()) {
            forms::msgBox(texts::saveAsFailed);
            continue;
        }
        setStatusAfterLoad(texts::textSavedAs + PPATH + newStem + QStringLiteral(".RTF/SET "));
        TXTCHANGE = 0;
        showForm3();
        return;
    }
}

// Loads a text of the program folder and makes it current. Only a file directly in the folder
// is taken: its name becomes the stem that the play file stores and later reads as a plain
// name.
void Form1::DRWB_Click()
{
    if (walkBusy() || refuseReloadWhileBusy())
        return;
    forms::FileDialogRequest request;
    request.title = texts::loadTitle;
    request.filter = texts::loadFilter;
    request.fileName = PPATH + QStringLiteral("SEND.RTF ");
    const std::optional<QString> answer = forms::dialogs().openFile(request);
    if (!answer || answer->isEmpty())
        return;
    const QString chosen = *answer;
    const richtext::LoadResult loaded = Rich1.doc().loadFile(chosen);
    if (!loaded.ok) {
        setStatus(texts::textNotLoaded + loaded.error);
        forms::msgBox(texts::cannotReadFile + chosen);
        return;
    }
    const bool inFolder = chosen.startsWith(PPATH, Qt::CaseInsensitive);
    const QString name = inFolder ? chosen.mid(PPATH.size()) : QString();
    const QString stem = lang::left(name, int(name.size()) - 4);
    if (!inFolder || !files::isPlainName(name) || stem.isEmpty()) {
        forms::msgBox(texts::mustBeInFolder);
        return;
    }
    setTextFileLabel(texts::stemPrefix + stem);
    session.textname = stem;
    if (!READPLAY()) {
        forms::msgBox(texts::mustBeInFolder);
        return;
    }
    setStatusAfterLoad(texts::textLoaded + chosen);
    TXTCHANGE = 0;
    SAVEPLAY1();
    SAVEPLAY();
    showForm3();
}

// Replaces the text by a plain-text file's lines, each ending in CR LF; the stem stays, so the
// next save writes the imported text under it.
void Form1::DRTXT_Click()
{
    if (walkBusy() || refuseReloadWhileBusy())
        return;
    forms::FileDialogRequest request;
    request.title = texts::importTitle;
    request.filter = texts::importFilter;
    request.fileName = QStringLiteral(" ");
    const std::optional<QString> chosen = forms::dialogs().openFile(request);
    if (!chosen || chosen->isEmpty()) {
        forms::beep();
        return;
    }
    const auto lines = textfile::readAnsiLines(*chosen);
    if (!lines) {
        forms::msgBox(texts::cannotReadFile + *chosen);
        return;
    }
    Rich1.setText(QString());
    QString text;
    for (const QString &l : *lines)
        text += l + QLatin1String("\r\n");
    Rich1.setText(text);
}

void Form1::QCWB_Click()
{
    if (walkBusy())
        return;
    Rich1.setText(QString());
}
