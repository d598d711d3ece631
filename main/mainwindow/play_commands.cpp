#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/strings.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_file.h"
#include "core/playfile/play_name.h"
#include "core/texts.h"
#include "forms/dialogs.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWidget>

namespace
{

// A double click on the window's own background, not on one of its controls.
class BackgroundDblClick : public QObject
{
public:
    BackgroundDblClick(QObject *parent, std::function<void()> handler)
        : QObject(parent)
        , m_handler(std::move(handler))
    {
    }

protected:
    // A double click that a control lets pass reaches the background too; only one on no
    // control counts.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && !static_cast<QWidget *>(watched)->childAt(
                static_cast<QMouseEvent *>(event)->position().toPoint())) {
            m_handler();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_handler;
};

// The name of a file chosen in the open or save dialog, relative to the program folder; nothing
// when the file lies elsewhere, since the play file and the pointer hold plain names.
std::optional<QString> nameInFolder(const QString &folder, const QString &chosen)
{
    if (!chosen.startsWith(folder, Qt::CaseInsensitive))
        return std::nullopt;
    const QString name = chosen.mid(folder.size());
    if (!files::isPlainName(name))
        return std::nullopt;
    return name;
}

} // namespace

void Form1::connectPlayList()
{
    m_client->installEventFilter(new BackgroundDblClick(this, [this] { Form_DblClick(); }));
}

void Form1::Form_DblClick()
{
    showForm3();
}

// A new play file is a copy of CONFIG.RGY. The copy is made first and the pointer names it
// only then, so a copy that fails leaves the current play file current.
void Form1::XJWJ_Click()
{
    if (refuseReloadWhileBusy())
        return;
    // Start-up reads the pointer back trimmed; the copy must carry the name it will read.
    const QString name = lang::trim(
        forms::inputBox(texts::newPlayPrompt, texts::newPlayTitle, texts::newPlayDefault));
    if (name.isEmpty())
        return;
    if (!files::isPlainName(name)) {
        forms::msgBox(texts::notAFileName(name));
        return;
    }
    const QString source = playfile::playFilePath(PPATH, texts::defaultPlayFile);
    const QString target = playfile::playFilePath(PPATH, name);
    QString error;
    if (QFileInfo(source).canonicalFilePath() != QFileInfo(target).canonicalFilePath()
        && !files::copyFileAtomically(source, target, &error)) {
        forms::msgBox(texts::newPlayFailed + (error.isEmpty() ? source : error));
        return;
    }
    if (!playfile::writePlayName(PPATH, name, playfile::PlayNameForm::WithEmptyLine, &error)) {
        forms::msgBox(texts::newPlayFailed + error);
        return;
    }
    CONFIG = name;
    Form_Load();
    setStatusAfterLoad(texts::newPlayStatus + PPATH + CONFIG);
}

void Form1::DKBFWJ_Click()
{
    if (refuseReloadWhileBusy())
        return;
    forms::FileDialogRequest request;
    request.title = texts::openPlayTitle;
    request.filter = texts::playFilter;
    request.fileName = PPATH + QStringLiteral("CONFIG.RGY ");
    const std::optional<QString> chosen = forms::dialogs().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    const auto name = nameInFolder(PPATH, *chosen);
    if (!name) {
        forms::msgBox(texts::openPlayTitle);
        return;
    }
    CONFIG = *name;
    playfile::writePlayName(PPATH, CONFIG, playfile::PlayNameForm::WithEmptyLine);
    Form_Load();
    showForm3();
}

// Saves the current settings under a new name, which becomes the current play file; the new
// play file names the same text, which is saved too. The pointer follows only a play file that
// was written, so it never names a file that is not there.
void Form1::BCBFWJ_Click()
{
    if (refuseReloadWhileBusy())
        return;
    forms::FileDialogRequest request;
    request.title = texts::savePlayTitle;
    request.filter = texts::playFilter;
    request.defaultExt = QStringLiteral("RGY");
    request.fileName = PPATH + texts::defaultPlayFile;
    // The preset CONFIG.RGY is a name like any other here: saving over the default play file
    // is how the template of new play files changes.
    const std::optional<QString> answer = forms::dialogs().saveFile(request);
    if (!answer || answer->isEmpty())
        return;
    const QString chosen = files::withDefaultExtension(*answer, QStringLiteral(".RGY"));
    const auto name = nameInFolder(PPATH, chosen);
    if (!name) {
        forms::msgBox(texts::savePlayTitle);
        return;
    }
    const QString old = CONFIG;
    CONFIG = *name;
    SAVEPLAY1();
    // A failed save leaves its own report in the status line.
    const bool saved = SAVEPLAY();
    if (saved) {
        playfile::writePlayName(PPATH, CONFIG, playfile::PlayNameForm::WithEmptyLine);
        setStatus(texts::playFileStatus + PPATH + CONFIG);
    } else {
        CONFIG = old;
    }
    SHOWCAPTION();

    const QString stem = stemFromCaption();
    const auto path = playfile::stemFilePath(PPATH, stem, QStringLiteral(".RTF"));
    if (!keepRefusedTextFile()) {
        if (!path || !Rich1.doc().saveRtf(*path).ok) {
            forms::msgBox(texts::playSaveAsTextFailed);
        } else {
            if (saved)
                setStatus(texts::textSavedWithPlay + PPATH + stem + QStringLiteral(".RTF"));
            TXTCHANGE = 0;
        }
    }
    showForm3();
}
