/*
 * Shows the play files of the program folder as a two-level tree, each root a play file and its
 * child the text it names, and carries out the menu's work on them. Renaming and deleting are done
 * here on the files in listpath, while opening, creating and saving are asked of the main window
 * by a message written to its channel. An action that sends a message first asks whether the main
 * window is busy. Once files may have changed, the tree is cleared and read from the folder again,
 * so it keeps no changes of its own.
 */
#include "main/playlist/form3.h"

#include "core/files/programfolder.h"
#include "core/lang/strings.h"
#include "core/playlist/channel.h"
#include "core/playlist/play_list.h"
#include "core/texts.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "main/playlist/play_list_texts.h"
#include "main/texts.h"

#include <QCloseEvent>
#include <QMenuBar>

using namespace playlist;

// Builds one menu item in the constructor's initialiser list. The member's name doubles as the
// object name: KX_MENU3(DEL1, "x") gives DEL1(this, "DEL1", "x"), so renaming a member renames its
// object too.
#define KX_MENU3(n, caption) n(this, QStringLiteral(#n), QStringLiteral(caption))

QString texts::playListHelpText()
{
    static const char *const lines[] = {
        "1, Double-click interface, the main form of the pop-up window can be, double-click "
        "interface, the form can refresh project ;",
        "2,Right-point or point [Option] can pop-up menu choice;",
        "3,Double-click to open the corresponding project RGY-screen broadcast of the document, "
        "and as a player of the current document;  ",
        "4,Double-click the project could open the RTF file to the current work of the players "
        "RGY documents and preserved (not to pay attention to points); ",
        "5,The first use of open CONFIG.RGY and SEND.RTF default file;  ",
        "6,To change the parameters of the LED, serial port, screen, baud rate, the model "
        "agreement ...  ",
        "7,Right-point re-election [new file play RGY] or [Save file players] can be; ",
        "8,In another text input area or transferred to enter text, change the font color, the "
        "point [Save the document], a screen set up on the completed;",
        "9,Send this LED screen, the first point of view to the needs of the final scene, the "
        "point of sending or F12, look at the bottom of the tips;",
    };
    // The lines are joined with CR LF after each one, the last included.
    QString text;
    for (const char *l : lines)
        text += QString::fromLatin1(l) + QLatin1String("\r\n");
    return text;
}

// Tree1 is built on m_client, so the class must declare m_client before it. The constructor leaves
// the tree empty; Form_Load fills it.
Form3::Form3(PlayListLink &main)
    : m_main(main)
    , m_client(new QWidget(this))
    , Tree1(m_client, QStringLiteral("Tree1"))
    , KX_MENU3(option1, "Option")
    , KX_MENU3(GXLB, "REFRESH LIST")
    , KX_MENU3(XJWD, "NEW RTF(*.RTF)")
    , KX_MENU3(OPEN1, "LOAD RTF(*.RTF)")
    , KX_MENU3(LCWD, "SAVE AS.(*.RTF)")
    , KX_MENU3(CMMWD, "RENAME RTF(*.RTF)")
    , KX_MENU3(XJBFWJ, "NEW RGY(*.RGY)")
    , KX_MENU3(LCBF, "SAVE AS.(*.RGY)")
    , KX_MENU3(CMMBFWJ, "RENAME RGY(*.RGY)")
    , KX_MENU3(DEL1, "DELETE (RGY/RTF)")
    , KX_MENU3(DELALL, "DELETE ALL(RGY/RTF)")
    , KX_MENU3(HELPSM, "Help")
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(texts::playListCaption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_client->setObjectName(QStringLiteral("Form3Client"));
    setCentralWidget(m_client);
    // A plain QWidget has no double-click signal, so eventFilter watches this one for clicks
    // beside the tree.
    m_client->installEventFilter(this);

    // The menu keeps this order: text files, then play files after a separator, then the two
    // deletions.
    for (forms::MenuItem *item : { &GXLB, &XJWD, &OPEN1, &LCWD, &CMMWD })
        option1.add(*item);
    option1.addSeparator();
    for (forms::MenuItem *item : { &XJBFWJ, &LCBF, &CMMBFWJ })
        option1.add(*item);
    option1.addSeparator();
    option1.add(DEL1);
    option1.add(DELALL);
    option1.addTo(menuBar());
    HELPSM.addTo(menuBar());

    // The tree fills the left part; the strip to its right is the window's background, where
    // a double click rebuilds the list.
    resize(222, 380);
    // With the window 222 wide, the tree leaves a strip of 222 - 185 = 37 for the double click; a
    // tree as wide as the window would cover it.
    Tree1.move(0, 0, 185, 369);
    Tree1.setToolTipText(texts::playListTreeTip);

    connect(&Tree1, &forms::TreeView::dblClick, this, &Form3::Tree1_DblClick);
    connect(&Tree1, &forms::TreeView::mouseDown, this, &Form3::Tree1_MouseDown);
    connect(&GXLB, &forms::MenuItem::clicked, this, &Form3::GXLB_Click);
    connect(&XJWD, &forms::MenuItem::clicked, this, &Form3::XJWD_Click);
    connect(&OPEN1, &forms::MenuItem::clicked, this, &Form3::OPEN1_Click);
    connect(&LCWD, &forms::MenuItem::clicked, this, &Form3::LCWD_Click);
    connect(&CMMWD, &forms::MenuItem::clicked, this, &Form3::CMMWD_Click);
    connect(&XJBFWJ, &forms::MenuItem::clicked, this, &Form3::XJBFWJ_Click);
    connect(&LCBF, &forms::MenuItem::clicked, this, &Form3::LCBF_Click);
    connect(&CMMBFWJ, &forms::MenuItem::clicked, this, &Form3::CMMBFWJ_Click);
    connect(&DEL1, &forms::MenuItem::clicked, this, &Form3::DEL1_Click);
    connect(&DELALL, &forms::MenuItem::clicked, this, &Form3::DELALL_Click);
    connect(&HELPSM, &forms::MenuItem::clicked, this, &Form3::HELPSM_Click);
}

Form3::~Form3() = default;

void Form3::Form_Load()
{
    // The flag goes with a filled tree: Form_Unload clears both together, so loading again starts
    // from an empty tree and lists nothing twice.
    m_loaded = true;
    buildList();
}

// Adds to whatever the tree holds, so the tree must be empty on entry. It also sets listpath, the
// folder that the renames and deletions work in.
void Form3::buildList()
{
    listpath = files::programFolder();
    for (const PlayListEntry &entry : buildPlayList(listpath)) {
        const int root = Tree1.addRoot(entry.playFile);
        // A play file without a text file stays a root with no child.
        if (entry.textFile)
            Tree1.addChild(root, *entry.textFile);
    }
    m_main.showMainWindow();
}

void Form3::rebuildList()
{
    Tree1.clear();
    buildList();
    // buildList ends by showing the main window, so this window is brought forward after it;
    // otherwise it could be left behind the main window.
    show();
    raise();
    activateWindow();
}

// Runs when the window closes. The window object itself lives on in the main window, so the state
// is reset here and not left to the destructor.
void Form3::Form_Unload()
{
    m_loaded = false;
    Tree1.clear();
    m_main.setSTFORM3(QStringLiteral("START"));
}

void Form3::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    // Only the double click on the background is taken, and returning true ends its handling here;
    // other events go on to the base class.
    if (watched == m_client && event->type() == QEvent::MouseButtonDblClick) {
        Form_DblClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form3::Form_DblClick()
{
    rebuildList();
}

void Form3::GXLB_Click()
{
    rebuildList();
}

void Form3::Tree1_MouseDown(int button, int x, int y)
{
    // The position is relative to the tree, while a popup menu wants screen coordinates. The menu
    // is the same one that hangs in the menu bar.
    if (button == Qt::RightButton)
        option1.menu()->popup(Tree1.widget()->mapToGlobal(QPoint(x, y)));
}

void Form3::send(const QString &text)
{
    // Writing the text that the channel already holds would change nothing, so it is emptied
    // first. Opening the same file twice in a row therefore still makes the second message a
    // change.
    if (m_main.channelText() == text)
        m_main.writeChannel(QString());
    m_main.writeChannel(text);
}

// True for the current play file and for a text below it. With CONFIG.RGY current, both the root
// CONFIG.RGY and its child SEND.RTF pass. The names are compared with letter case, and callers
// make sure that something is selected.
bool Form3::selectionUnderCurrent() const
{
    if (Tree1.selectedIsRoot())
        return Tree1.selectedText() == m_main.playFile();
    return Tree1.selectedParentText() == m_main.playFile();
}

void Form3::refuseBadName(int problem, const QString &name)
{
    // The number must come from a NameProblem. A name already in use gets its own message; the
    // other problems, TooShort among them, share one. Callers handle Empty and None before they
    // come here.
    if (NameProblem(problem) == NameProblem::Exists)
        forms::msgBox(texts::fileExists(name));
    else
        forms::msgBox(texts::notAFileName(name));
}

// Names go behind the channel's name mark, so a file whose name begins with a command word
// is opened, never taken for the command.
void Form3::Tree1_DblClick()
{
    // The selection is tested first, so a double click with nothing selected never brings up the
    // busy refusal.
    if (!Tree1.hasSelection() || m_main.refuseReloadWhileBusy())
        return;
    const QString name = Tree1.selectedText();
    const QString parent = Tree1.selectedParentText();
    // A text under the current play file opens without a question. One under another play file
    // would be applied to the current one, so that is asked first, with No as the preset button.
    // Any other entry, such as a play file, goes to the question further down.
    if (isTextFileEntry(name) && !Tree1.selectedIsRoot()) {
        if (parent != m_main.playFile()
            && forms::msgBox(texts::applyTextAsk(name, m_main.playFile()),
                   forms::MessageButtons::YesNo, m_main.playFile(), forms::DefaultButton::Second)
                != forms::MessageAnswer::Yes)
            return;
        send(nameMessage(name));
        return;
    }
    if (forms::msgBox(texts::openPlayAsk(name), forms::MessageButtons::YesNo, name)
        == forms::MessageAnswer::Yes)
        send(nameMessage(name));
}

void Form3::XJBFWJ_Click()
{
    if (m_main.refuseReloadWhileBusy())
        return;
    forms::pump();
    send(commandMessage(Command::NewPlayFile));
    // The folder is read as soon as send returns, so a new file appears in the list only if the
    // main window has dealt with the message by then.
    rebuildList();
}

void Form3::LCBF_Click()
{
    if (m_main.refuseReloadWhileBusy())
        return;
    forms::pump();
    send(commandMessage(Command::SavePlayFileAs));
    rebuildList();
}

// The current play file's new name is followed by the main window, so its next save does not
// bring the old file back beside the renamed one.
void Form3::CMMBFWJ_Click()
{
    forms::pump();
    if (!Tree1.hasSelection())
        return;
    const QString name = Tree1.selectedText();
    // A text entry is refused here because it has its own rename, which must also update the play
    // file.
    if (!Tree1.selectedIsRoot() || !isPlayFileEntry(name)) {
        forms::msgBox(texts::noPlayFileSelected);
        return;
    }
    const QString answer = forms::inputBox(texts::renamePlayPrompt, QString(), name);
    const NameProblem problem = checkRename(listpath, name, answer);
    // An empty answer, which is also how a cancelled box reads, ends the action without a message.
    if (problem == NameProblem::Empty)
        return;
    if (problem != NameProblem::None) {
        refuseBadName(int(problem), answer);
        return;
    }
    QString error;
    if (!renameFile(listpath, name, answer, &error)) {
        forms::msgBox(texts::copyFailed + error);
        return;
    }
    // The main window is told only after the file has been renamed, so a failed rename leaves it
    // on the name that still exists. Renaming another play file does not concern it.
    if (name == m_main.playFile())
        m_main.followPlayFileRename(answer);
    rebuildList();
}

void Form3::XJWD_Click()
{
    if (m_main.refuseReloadWhileBusy())
        return;
    if (forms::msgBox(texts::newTextAsk(m_main.playFile()), forms::MessageButtons::YesNo,
            texts::newTextAskTitle)
        != forms::MessageAnswer::Yes)
        return;
    forms::pump();
    const QString answer
        = forms::inputBox(texts::newTextPrompt, QStringLiteral(" "), texts::newTextDefault);
    // Trimming serves only this test for a blank answer; the message carries the answer as it was
    // typed.
    if (lang::trim(answer).isEmpty())
        return;
    // The default text cannot be made anew: its name, as stored or in lower case, ends the action
    // and sends nothing.
    if (answer == texts::defaultText || answer == texts::defaultText.toLower())
        return;
    send(commandMessage(Command::NewText, answer));
    rebuildList();
}

void Form3::OPEN1_Click()
{
    if (!Tree1.hasSelection() || m_main.refuseReloadWhileBusy())
        return;
    // The message below names no file, so the selection only confirms that the operator means the
    // current play file.
    if (!selectionUnderCurrent()) {
        forms::msgBox(texts::mustBeCurrentDocument);
        return;
    }
    forms::pump();
    send(commandMessage(Command::LoadText));
    rebuildList();
}

void Form3::LCWD_Click()
{
    if (m_main.refuseReloadWhileBusy())
        return;
    // No selection is needed, as the command concerns the current text; the question names the
    // play file it belongs to.
    if (forms::msgBox(texts::saveTextAsAsk(m_main.playFile()), forms::MessageButtons::YesNo,
            texts::saveTextAsTitle)
        != forms::MessageAnswer::Yes)
        return;
    forms::pump();
    send(commandMessage(Command::SaveTextAs));
    rebuildList();
}

// Only the text file takes the new name: its page-settings file keeps the old stem.
void Form3::CMMWD_Click()
{
    if (!Tree1.hasSelection() || m_main.refuseReloadWhileBusy())
        return;
    const QString name = Tree1.selectedText();
    if (Tree1.selectedIsRoot() || !isTextFileEntry(name)) {
        forms::msgBox(texts::noTextFileSelected);
        return;
    }
    // The play file written at the end is the current one. Renaming a text of another play file
    // would leave that one naming a file that is gone.
    if (Tree1.selectedParentText() != m_main.playFile()) {
        forms::msgBox(texts::mustBeCurrentFile);
        return;
    }
    const QString answer = forms::inputBox(texts::renameTextPrompt, QString(), name);
    NameProblem problem = checkRename(listpath, name, answer);
    if (problem == NameProblem::Empty)
        return;
    // Five characters are the least for a one-letter stem with its extension: "A.RTF" has 5 and
    // passes, ".RTF" has 4 and is refused.
    if (problem == NameProblem::None && answer.size() < 5)
        problem = NameProblem::TooShort;
    if (problem != NameProblem::None) {
        refuseBadName(int(problem), answer);
        return;
    }
    QString error;
    if (!renameFile(listpath, name, answer, &error)) {
        forms::msgBox(texts::copyFailed + error);
        return;
    }
    forms::pump();
    // The new stem reaches the main window before the message to write the play file; in the other
    // order the file would be written while the old stem was still current.
    m_main.setTextFileLabel(texts::stemPrefix + stemOf(answer));
    send(commandMessage(Command::WritePlayFile));
    rebuildList();
}

void Form3::DEL1_Click()
{
    if (!Tree1.hasSelection())
        return;
    const QString name = Tree1.selectedText();
    // Protected names are turned away before the question, so the operator is never asked to
    // confirm a deletion that would then be refused.
    switch (checkDelete(name)) {
    case DeleteRefusal::SendProtected:
        forms::msgBox(texts::sendNoKill);
        return;
    case DeleteRefusal::ConfigProtected:
        forms::msgBox(texts::configNoKill);
        return;
    case DeleteRefusal::None:
        break;
    }
    if (forms::msgBox(texts::killAsk(name), forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes)
        return;
    deleteEntry(listpath, name);
    rebuildList();
}

void Form3::DELALL_Click()
{
    if (!Tree1.hasSelection())
        return;
    const QString name = Tree1.selectedText();
    // The kind of the selected entry decides what goes: with a play file selected all play files
    // are deleted, otherwise the text files. Only the text branch asks whether the main window is
    // busy, since it also closes the page settings in use there.
    if (isPlayFileEntry(name)) {
        if (forms::msgBox(texts::deleteAllPlayAsk, forms::MessageButtons::YesNo)
            == forms::MessageAnswer::Yes) {
            const DeleteAllResult r = deleteAllPlayFiles(listpath);
            if (!r.ok)
                forms::msgBox(texts::copyFailed + r.error);
        }
    } else if (!m_main.refuseReloadWhileBusy()
        && forms::msgBox(texts::deleteAllTextAsk, forms::MessageButtons::YesNo)
            == forms::MessageAnswer::Yes) {
        // The callback lets the deletion have the main window close its page settings file, which
        // could otherwise still be open while files are removed. After a full success the main
        // window opens the default page settings in its place.
        const DeleteAllResult r
            = deleteAllTextFiles(listpath, [this] { m_main.closePageSettings(); });
        if (r.ok)
            m_main.openDefaultPageSettings();
        else
            forms::msgBox(texts::copyFailed + r.error);
    }
    // Reached after a No or a failure as well, so the tree matches the folder even if only some
    // files were deleted.
    rebuildList();
}

void Form3::HELPSM_Click()
{
    forms::msgBox(texts::playListHelpText(), forms::MessageButtons::Ok, texts::playListHelpTitle);
}
