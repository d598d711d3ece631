#include "core/files/programfolder.h"
#include "core/lang/strings.h"
#include "core/playfile/play_file.h"
#include "core/playfile/play_name.h"
#include "core/tables/tables.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/screenfit.h"
#include "main/links/settings_window_link.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

#include <QFileInfo>

// Start-up. It also runs again whenever another play file becomes current, so every step is
// safe to repeat: lists are cleared before they are filled, flags are set, not toggled.
void Form1::Form_Load()
{
    // Every window of the program opens inside the screen, wide enough for its title.
    forms::keepWindowsOnScreen();
    show();
    settingsWindow().hideWindow();
    TXTCHANGE = 0;
    pageState.look_flag = 0;
    pageState.f2_flag = 0;
    TZBF.setVisible(false);
    PPATH = files::programFolder();
    Rich1.setText(QStringLiteral("\r\n\r\n"));
    session.link.setDRUX(QStringLiteral("9600"));

    // The reader selects the play file's entries again; a board type the play file lacks stays
    // as it was.
    const int board = session.sign.boardType;
    settingsWindow().fillScanBoards();
    Combo3.clear();
    for (const QString &t : tables::boardTypes())
        Combo3.addItem(t);
    Combo3.setListIndex(board);
    Combo2.clear();
    for (const QString &t : tables::speeds())
        Combo2.addItem(t);

    // An empty first line names no play file at all; it counts as the default.
    CONFIG = playfile::readPlayName(PPATH);
    if (!QFileInfo::exists(playfile::playFilePath(PPATH, CONFIG)))
        setStatus(texts::noPlayFile);
    READCONFIG();
    applyHeightRule();
    MSComm1().close();
    desk.walk.endpage = 0;
    desk.walk.endFlag = false;
    // The segment-table menu (FDXXB), the settings window shown behind this one: shown with
    // the focus, it would take the front and the keyboard back as soon as the window system
    // has put it on the screen, which is after start-up has brought this window to the front.
    settingsWindow().openFromSegmentMenu(SettingsWindowLink::Focus::Leave);
    show();
    raise();
    activateWindow();
}

void Form1::Form_KeyDown(int keyCode, int)
{
    switch (keyCode) {
    case 27: // Esc
        stop_flag = 255;
        forms::beep();
        break;
    case 113: // F2
        QWSX_Click();
        break;
    case 116: // F5
        REFRESHPAGE();
        break;
    case 122: // F11
        CLEARSCREEN();
        break;
    case 123: // F12: no question
        SENDALLPAGES();
        break;
    case 118: // F7: one page on; at page 9999 only the beep
        if (!walkBusy())
            VScroll2.setValue(VScroll2.value() + 1);
        forms::beep();
        break;
    case 119: // F8: one page back
        if (!walkBusy())
            VScroll2.setValue(VScroll2.value() - 1);
        forms::beep();
        break;
    case 13: // Enter, Space, Shift, Ctrl step key-driven synchronised play
    case 32:
    case 16:
    case 17:
        key_flag = 1;
        break;
    default:
        break;
    }
}

// The settings window's presets, given while its load runs: the play file sets the same boxes
// moments later and the presets hold where it lacks them.
void Form1::CHYS_Change()
{
    settingsWindow().presetSendDelays();
}

void Form1::Timer1_Timer()
{
    Timer1.setEnabled(false);
}

void Form1::FDXXB_Click()
{
    settingsWindow().openFromSegmentMenu();
}

void Form1::SZDSFSB_Click()
{
    settingsWindow().openFromPcTimingMenu();
}

void Form1::FSDS_Click()
{
    settingsWindow().askTimingAccessCode();
}

void Form1::DSXX_Click()
{
    settingsWindow().openFromTimingMenu();
}

void Form1::SMCZ_Click()
{
    settingsWindow().openFromDigitCodeMenu();
}

// Ending the program closes every window and file and runs no further handler.
void Form1::endProgram()
{
    m_ended = true;
    desk.setFile.close();
    MSComm1().close();
    hideOtherWindows();
    hide();
    emit programEnded();
}

// The controller has erased its message once a transfer began: ending the program now would
// leave the sign half loaded. Esc stops the send; then the program can end.
bool Form1::refuseEndWhileSending()
{
    if (!m_linkGuard.busy() || forms::quitting())
        return false;
    setStatus(texts::exitDuringSend);
    forms::beep(transfer::kBusyBeeps);
    return true;
}

bool Form1::Form_Unload()
{
    if (refuseEndWhileSending())
        return false;
    if (TXTCHANGE != 0
        && forms::msgBox(texts::unloadAsk, forms::MessageButtons::YesNo)
            == forms::MessageAnswer::Yes) {
        // A text that could not be saved keeps the program open, so it is not lost.
        if (!BCWB_Click())
            return false;
    }
    endProgram();
    return true;
}

void Form1::EXITXT_Click()
{
    if (refuseEndWhileSending())
        return;
    if (forms::msgBox(texts::exitAsk, forms::MessageButtons::YesNo) == forms::MessageAnswer::Yes) {
        if (!BCWB_Click())
            return;
    }
    endProgram();
}
