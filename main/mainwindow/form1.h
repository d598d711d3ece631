#pragma once
// The main window. It owns the state the whole main program shares: the session (the values
// of the play file, which both windows show and change), the play file's blocks in memory,
// the page desk (the open page-settings file with the current page record, the page-start
// table, the page walk) over the preview picture and the rich-text editor, and the settings
// window. Its implementation is split by concern, in main/mainwindow/:
//   construction.cpp       controls and their handlers' wiring, the window's events
//   form1.cpp              the status line and the caption: with the helpers inline below,
//                          what every other file uses; they call nothing of those files
//   menu_table.h           the menu tree, one row an item; menus.cpp builds it
//   windows.cpp            the other windows, made on first use and given their links; the
//                          settings window filled from the settings block
//   main_window_link.cpp, play_list_link.cpp, flash_host_link.cpp   what the other windows
//                          ask of this one, each a change of its own state only
//   startup_keys.cpp       start-up, keys, unload and exit
//   play_file.cpp          the play file read: the session it gives shown line by line
//   play_file_saving.cpp   the play file written
//   pages.cpp              READPLAY, the page loader, the one place a record is shown in the
//                          page controls, the page box and lists, the page drawn and recoloured
//   page_drawing.cpp       what the page drawing reads of the controls and the colour bands
//   page_display.cpp       page display and refresh (F5, F2), the page walk's busy guard
//   page_editing.cpp       page editing: copy, insert, delete, page picture
//   sending.cpp            the F12 send of all pages and clear screen, the window's side of them
//   send_host.h            the page transfer's view of the window; send_rendering.cpp the
//                          page it draws
//   port_menus.cpp         the port and link menus, the address box
//   handover.cpp           the network hand-over and its share folder
//   text_file.cpp          the text file commands
//   sign_view.cpp          sign size, preview geometry, layout mode and upright text
//   options.cpp            clock language and hours, red/green swap, inverse colours
//   flash_mode.cpp         the Flash mode and the Flash frames of the send
//   play_commands.cpp, command_channel.cpp   play-file commands and the play list's channel
//   tools.cpp, tool_frame.cpp, preview_mouse.cpp, reflow.cpp, preview_pictures.cpp,
//   tool_options.cpp       editor and preview tools, option dialogs, help, outside tools
//   scheduled_send.cpp, synchronised_play.cpp   the scheduled send and synchronised play
// The other windows are in main/settings/ (Form2), main/playlist/ (Form3), main/flash/ (Form4);
// each reaches another only through the interfaces in main/links/.
// The page loading itself is core/desk: the window answers its PageView.
#include "core/desk/page_desk.h"
#include "core/drawing/drawing_texts.h"
#include "core/drawing/shapes.h"
#include "core/drawing/tool_files.h"
#include "core/exchange/author_handover.h"
#include "core/layout/walk_busy.h"
#include "core/serial/serial_port.h"
#include "core/session/session.h"
#include "core/transfer/link_guard.h"
#include "core/transfer/send_host.h"
#include "forms/buttons.h"
#include "forms/formtimer.h"
#include "forms/label.h"
#include "forms/lists.h"
#include "forms/menuitem.h"
#include "forms/movieplayer.h"
#include "forms/picturebox.h"
#include "forms/richeditor.h"
#include "forms/scrollbar.h"
#include "forms/textbox.h"
#include "main/links/flash_host_link.h"
#include "main/links/main_window_link.h"
#include "main/links/play_list_link.h"
#include "main/mainwindow/menu_table.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class Form2;
class Form3;
class Form4;
class FlashWindowLink;
class SettingsWindowLink;
class QScrollArea;

class Form1 : public QMainWindow,
              public desk::PageView,
              public MainWindowLink,
              public PlayListLink,
              public FlashHostLink
{
    Q_OBJECT
public:
    // The two builds differ only in where the page transfer places its flash-erase wait.
    explicit Form1(bool flashEraseAfterHeader = false);
    ~Form1() override;

    // Start-up (startup_keys.cpp): the program calls it once the window is made.
    void Form_Load();

    // ---- what the other windows ask of this one, through the links it implements ----------
    void ys100() override;
    // The settings window's load flips the hidden box CHYS through this.
    void toggleCHYS() override;
    // The program has ended: windows hidden, files closed, programEnded() emitted.
    bool ended() const override { return m_ended; }
    void SETFORM2() override;
    // Line 9 as the text-file label PLAY shows it.
    void setTextFileLabel(const QString &caption) override;
    // Line 14 and the access code: the timing-table download offered, shown by FSDS and DSXX.
    void setTimingTableOffered(bool offered) override;
    void saveSettings() override;
    transfer::LinkGuard &linkGuard() override { return m_linkGuard; }
    // The settings window's zone commands switch the sign to a zone or the full sign: the size
    // boxes and the address box take the texts, and their handlers the session.
    void showSignSize(const QString &length, const QString &height) override;
    void showAddress(const QString &address) override { PH.setText(address); }
    // The status line Text1: every operation of the main window reports here.
    void setStatus(const QString &text) override;
    // What the other windows read and ask of this window.
    QString programFolder() const override { return PPATH; }
    QString playFile() const override { return CONFIG; }
    void showMainWindow() override { show(); }
    void endTimerWait() override { Timer1.setEnabled(false); }
    void enableTimingMenu() override { DSXX.setEnabled(true); }
    Canvas &previewCanvas() override { return Picture1.canvas(); }
    void refreshPreview() override { Picture1.refresh(); }
    const QWidget *previewWidget() const override { return Picture1.widget(); }
    QString signLength() const override { return session.sign.TextLEN; }
    QString signHeight() const override { return session.sign.TextWID; }
    // The Flash window was closed: the mode goes off and the window is unloaded.
    void form4Unloaded() override;
    // A movie picture into the preview's persistent image at `at`. Persistent drawing stays on
    // afterwards, or goes off so that the page text drawn next lies over the frame without
    // replacing it.
    void showMovieFrame(const QImage &picture, QPoint at, bool persistentAfter) override;
    // What the play-list window reads and sets of this window.
    QString channelText() const override { return RGYRTF.text(); }
    void writeChannel(const QString &text) override { RGYRTF.setText(text); }
    // setTextFileLabel(), before it sends "WRITERGY" after renaming a text.
    void setSTFORM3(const QString &text) override { STFORM3.setText(text); }
    void closePageSettings() override;
    void openDefaultPageSettings() override;
    // The commands that run the start-up again or put another play file or text in place:
    // refused while a synchronised play runs or a sender holds the line.
    bool refuseReloadWhileBusy() override;
    // The current play file was given a new name: CONFIG, the pointer and the caption follow.
    void followPlayFileRename(const QString &newName) override;
    // A zone choice of the settings window: the tool draws hollow boxes in the zone's colour.
    // The settings window sets its mode word itself.
    void showZonePicking(const QString &colour) override;
    // The settings window's timing run hands over the entry it has put into Text1: "SEND..."
    // into SEND, whose change runs the scheduled send.
    void startScheduledSend() override;

private:
    friend struct Form1Probe;

    // The settings window; the first access loads it (its load handler runs then).
    Form2 &form2();
    SettingsWindowLink &settingsWindow();
    // The other windows as they are made, before their load runs (windows.cpp): the tests'
    // probe of this window makes its probes of them.
    virtual std::unique_ptr<Form2> makeForm2();
    virtual std::unique_ptr<Form3> makeForm3();
    virtual std::unique_ptr<Form4> makeForm4(std::unique_ptr<forms::MoviePlayer> player);
    bool flashEraseAfterHeader() const { return m_flashEraseAfterHeader; }

    // ---- start-up, keys, unload (startup_keys.cpp; the caption in form1.cpp) ---------------
    // Every key reaches this first, whichever control has the focus; the control gets the key
    // afterwards as usual.
    void Form_KeyDown(int keyCode, int shift);
    // True when the program ends (the close goes through), false when it stays open.
    bool Form_Unload();
    void EXITXT_Click();
    void CHYS_Change();
    void SHOWCAPTION();
    void Timer1_Timer();
    void FDXXB_Click();
    void SZDSFSB_Click();
    void FSDS_Click();
    void DSXX_Click();
    void SMCZ_Click();

    // ---- the play file (play_file.cpp, play_file_saving.cpp) ---------------------------
    void READCONFIG();
    void SAVEPLAY1();
    void saveplay2();
    // False when the file could not be written; the old file then stays whole.
    bool SAVEPLAY();
    // The 22 main-block values as SAVEPLAY1 builds them from the session now.
    QStringList mainBlockValues() const;
    // Line 22, the clock block's byte 15, as typed into Text2.
    void Text2_Change();

    // ---- page records and the page loader (pages.cpp) --------------------------------
    // False when the page-settings file could not be opened or its record read.
    bool READPLAY();
    void VScroll2_Change();
    void cy_Change();
    void Combo1_Change();
    void Combo1_LostFocus();
    void Combo1_Click();
    void Combo2_Change();
    void Combo2_LostFocus();
    void Combo2_Click();
    void XQD_Change();
    void yqd_Change();
    void xxx_Change();
    void yyy_Change();
    void COLOR3_Change();
    void PH_Change();
    void MULTIMODES();
    void LINEMODES();
    void Combo3_Change();
    void Combo3_LostFocus();

    // ---- drawing the current page (pages.cpp) ---------------------------------------------
    // What READPLAY shows once the record and the picture are loaded (the page layout draws the
    // page's text here), and what the page loader shows after a move.
    void DRAWCURRENTPAGE();
    void DRAWMOVEDPAGE();
    void RGYCOLOR();
    // Recolours the preview as it stands, without drawing the page again (after yellow text
    // was typed, say).
    void Label4_Click();

    // ---- page display and refresh (page_display.cpp) ---------------------------------------
    void SHOWPAGE();
    void REFRESHPAGE(); // F5
    void REFRESHALL();
    void QWSX_Click(); // F2
    void CKDQM_Click();
    void Label3_DblClick();
    void MNUPXS_Click();
    void Label12_Click();
    void Label14_Click();
    // True while the whole-text refresh or a send walks the pages: page navigation, page
    // controls and editor edits are refused then.
    bool walkBusy() const { return m_walkBusy.busy(); }

    // ---- sending (sending.cpp) ----------------------------------------------------------
    void SENDALLPAGES(); // F12
    void FSLED_Click();
    void CLEARSCREEN(); // F11 with its redraw
    void LOADPAGE();
    // The main window's serial port; the settings window's senders share the link guard.
    serial::SerialPort &MSComm1() { return *m_port; }
    // Test seams: the port the window sends on, the PC's clock.
    void setPort(std::unique_ptr<serial::SerialPort> port);
    void setClock(std::function<QDateTime()> clock);

    // ---- port and link menus (port_menus.cpp) ----------------------------------------------
    void TXK1_Click();
    void TXK2_Click();
    void TXK3_Click();
    void TXK4_Click();
    void txk5_Click();
    void txk6_Click();
    void FINDCOM_Click();
    void GBTL_Click();
    void xypt_Click();
    void xy55aa_Click();
    void Label11_Click();
    void Label6_Click();

    // ---- the network hand-over (handover.cpp) ----------------------------------------
    void CSDFWQ_Click();
    void YSWLLJ_Click();
    // What the hand-over compares, kept between hand-overs and shared by one started while
    // another waits.
    const exchange::HandOverState &handOverState() const { return m_handOverState; }

    // ---- page editing (page_editing.cpp) -------------------------------------------------
    void COPYNEXT_Click();
    void DRTP_Click();
    void QKTP_Click();
    void MNUCRM_Click();
    void MNUCSM_Click();

    // ---- the text file (text_file.cpp) ----------------------------------------------------
    // BCWB_Click's result: false when the save failed (the failure was shown).
    bool BCWB_Click();
    void LCWD_Click();
    void DRWB_Click();
    void DRTXT_Click();
    void QCWB_Click();
    void Rich1_Change();

    // ---- sign size, preview geometry, layout mode (sign_view.cpp) ------------------------
    void TextLEN_Change();
    void TextWID_Change();
    void ZDPB_Click();
    void zdzi_Click();
    void QXZT_Click();
    bool automaticLayout() const { return session.options.automaticLayout; }

    // ---- clock and colour options (options.cpp) -------------------------------------
    void ZWSZ_Click();
    void YWSZ_Click();
    void XS24_Click();
    void XS12_Click();
    void HLZC_Click();
    void HLJH_Click();
    void YSFS_Click();
    void ZCYS_Click();

    QString status() const { return Text1.text(); }

signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void placeControls();
    void connectHandlers();
    void endProgram();
    void hideOtherWindows();
    // Exit and close while a sender holds the line: refused with a status text and two beeps.
    bool refuseEndWhileSending();
    void drawRuler();
    void applyHeightRule();
    void fitClientArea();
    void sizeViewsAfterRead();
    // Takes play-file line `n` (1..63) of the session `read` into the session and shows it.
    void showPlayFileLine(int n, const session::Session &read);
    void showPortMenus();
    // The board-type list's selection into the session, whatever changed it.
    void takeBoardType();
    // Writes pagerec as record curpage; false (nothing written) with no file open or no page.
    bool writePageRecord();
    // Sets a two-character field of pagerec from a page box and writes the record.
    void pageBoxChanged(const forms::TextBox &box, pagerec::Field field);
    // The current page as a record number, 1 when curpage is no page (outside 1..9999).
    int recordPage() const;
    bool loadTextOfStem();
    QString stemFromCaption() const;
    // A command's own report after it loaded the text; a text file that was refused stays
    // named beside it.
    void setStatusAfterLoad(const QString &text);
    // True, with the message that says so, when the stem's text file was refused at its load
    // and is therefore not to be written over.
    bool keepRefusedTextFile();
    // The page desk's view of the window (page_drawing.cpp and pages.cpp).
    void showRecord(const pagerec::PageRecord &record, desk::RecordControls controls) override;
    void showPictureName(const QString &name) override;
    desk::PageParams pageParams() const override;
    void moveScrollBar(int page) override;
    void showCanvas() override;
    // What the page drawing reads of the controls now.
    layout::DrawParams drawParams() const;
    layout::Bands bands() const;
    // The page box and curpage follow the scroll bar's value.
    void pageFromScrollBar();
    void saveStartTable();
    void drawManualPage(int n);
    std::optional<pagerec::PageRecord> recordBeforeLayout(int n);
    void putRecordBack(int n, const std::optional<pagerec::PageRecord> &record);
    class Host;
    class Services;
    // A port menu refuses while a sender holds the line: true after the refusal.
    bool refuseWhileLinkBusy();
    void choosePort(int n);
    void showPortChoice();
    // The user's input to a page control or the editor while the page walk is busy.
    bool refusedWhileWalking(QObject *watched, QEvent *event) const;

    // ---- the shared variables -------------------------------------------------------------
    QString PPATH; // the program folder, ending in "/"
    QString CONFIG; // the current play file, relative to PPATH
    QString CONFIG1; // play-file lines 1-22, each followed by CR LF
    QString CONFIG2; // play-file lines 23-63
    int TXTCHANGE = 0;
    int stop_flag = 0;
    int key_flag = 0;
    int show_flag = 0;
    int openform2 = 0;
    double AAA = 0;

    // The sign, the link, the thresholds, the options, the settings block and the current
    // text as the play file holds them; both windows show it and change it, every sender reads
    // it.
    session::Session session;
    // Where the page walk stands: the page shown, the one before, and the loader's flags.
    struct PageState {
        double curpage = 0; // 0 until a page is given
        double prevpage = 0;
        int look_flag = 0;
        int f2_flag = 0;
        int modeidx = -1;
    } pageState;

    const bool m_flashEraseAfterHeader;
    bool m_ended = false;
    // Why the text file of the current stem could not be read into the editor (its path and the
    // cause); empty when it was read or is not there. A save would write the editor's other
    // text over that file.
    QString m_textRefusal;
    // The other windows, each owned as a widget and reached through its own type.
    std::unique_ptr<QWidget> m_form2Window;
    Form2 *m_form2 = nullptr;
    layout::WalkBusy m_walkBusy;
    transfer::LinkGuard m_linkGuard;
    std::unique_ptr<serial::SerialPort> m_port;
    std::function<std::unique_ptr<serial::SerialPort>()> m_portFactory;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Host> m_host;
    exchange::HandOverState m_handOverState;
    QScrollArea *m_scroll;
    QWidget *m_client;
    // Key events reach the window's event filter once for each widget they propagate to.
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    // ---- play-file commands, the command channel, the play-list window
    std::unique_ptr<QWidget> m_form3Window;
    Form3 *m_form3 = nullptr;
    void connectPlayList();
    void openPlayFileByName(const QString &name);
    void openTextByName(const QString &name);
    void newText(const QString &name);

    // ---- the Flash window and the Flash frames of the send (flash_mode.cpp) ---------------
    void FLASHPLAY_Click();
    // The Flash mode is on while the menu's caption is anything but "FLASH".
    bool flashMode() const;
    // The Flash window while it is loaded; flashWindow() loads it first (its load runs then).
    Form4 *loadedForm4() const { return m_form4; }
    FlashWindowLink &flashWindow();
    // Test seam: the movie control the Flash window gets when it loads.
    using MoviePlayerFactory = std::function<std::unique_ptr<forms::MoviePlayer>(QWidget *)>;
    void setMoviePlayerFactory(MoviePlayerFactory factory);

    class FlashFrames;
    // The frames the send of all pages appends: nothing while the mode is off.
    transfer::FlashSource *flashFrames();
    // The window, the same window as the main window reaches it, and as the tests see it.
    std::unique_ptr<QWidget> m_form4Window;
    FlashWindowLink *m_flashWindow = nullptr;
    Form4 *m_form4 = nullptr;
    std::shared_ptr<FlashFrames> m_flashFrames;
    MoviePlayerFactory m_moviePlayerFactory;

    // ---- play-file commands, the command channel, the play-list window (play_commands.cpp,
    //      command_channel.cpp) ---------------------------------------------------------------
    void XJWJ_Click();
    void DKBFWJ_Click();
    void BCBFWJ_Click();
    void RGYRTF_Change();
    void Form_DblClick();
    // The play-list window; the first access creates it, showing it loads it.
    Form3 &form3();
    void showForm3();

    // ---- editor and preview tools: font of the selection, re-flow, line and box tool, the
    // preview's mouse, page pictures from the preview, option dialogs, help, outside tools
    // (tools.cpp, tool_frame.cpp, preview_mouse.cpp, reflow.cpp, preview_pictures.cpp,
    // tool_options.cpp) ------------------------------------------------------------------
    void Rich1_MouseDown(int button, int shift, int x, int y);
    void WBPB_Click();
    void HBG_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void HTX_Change();
    void HTX_DblClick();
    void HYS_DblClick();
    void PX0_Change();
    void PY0_Change();
    void PX1_Change();
    void PY1_Change();
    void PX0ADD_Click() { PX0.setText(drawing::steppedBox(PX0.text(), 1)); }
    void PX0DEC_Click() { PX0.setText(drawing::steppedBox(PX0.text(), -1)); }
    void PY0ADD_Click() { PY0.setText(drawing::steppedBox(PY0.text(), 1)); }
    void PY0DEC_Click() { PY0.setText(drawing::steppedBox(PY0.text(), -1)); }
    void PX1ADD_Click() { PX1.setText(drawing::steppedBox(PX1.text(), 1)); }
    void PX1DEC_Click() { PX1.setText(drawing::steppedBox(PX1.text(), -1)); }
    void PY1ADD_Click() { PY1.setText(drawing::steppedBox(PY1.text(), 1)); }
    void PY1DEC_Click() { PY1.setText(drawing::steppedBox(PY1.text(), -1)); }
    void Picture1_MouseDown(int button, int shift, int x, int y);
    void Picture1_MouseUp(int button, int shift, int x, int y);
    void Picture1_MouseMove(int button, int shift, int x, int y);
    void Form_MouseMove();
    int snapno() const { return m_snapshots.slot(); }
    void BCTP_Click();
    void BCTP1_Click();
    void ADD1D_Click();
    void BZRGB_Click();
    void ZDQD_Click();
    void HELPED_Click();
    void mnuetu_Click();
    void HT2000_Click();
    void MNURTF_Click();
    void mnuetxt_Click();
    void JSQ_Click();
    void JSMS_Click();

    forms::Frame Frame2 { m_client, QStringLiteral("Frame2"), texts::toolFrameCaption };
    forms::TextBox HYS { Frame2.widget(), QStringLiteral("HYS") };
    forms::TextBox HTX { Frame2.widget(), QStringLiteral("HTX") };
    forms::TextBox PX0 { Frame2.widget(), QStringLiteral("PX0") };
    forms::TextBox PY0 { Frame2.widget(), QStringLiteral("PY0") };
    forms::TextBox PX1 { Frame2.widget(), QStringLiteral("PX1") };
    forms::TextBox PY1 { Frame2.widget(), QStringLiteral("PY1") };
    forms::CommandButton PX0DEC { Frame2.widget(), QStringLiteral("PX0DEC"), QStringLiteral("-") };
    forms::CommandButton PX0ADD { Frame2.widget(), QStringLiteral("PX0ADD"), QStringLiteral("+") };
    forms::CommandButton PY0DEC { Frame2.widget(), QStringLiteral("PY0DEC"), QStringLiteral("-") };
    forms::CommandButton PY0ADD { Frame2.widget(), QStringLiteral("PY0ADD"), QStringLiteral("+") };
    forms::CommandButton PX1DEC { Frame2.widget(), QStringLiteral("PX1DEC"), QStringLiteral("-") };
    forms::CommandButton PX1ADD { Frame2.widget(), QStringLiteral("PX1ADD"), QStringLiteral("+") };
    forms::CommandButton PY1DEC { Frame2.widget(), QStringLiteral("PY1DEC"), QStringLiteral("-") };
    forms::CommandButton PY1ADD { Frame2.widget(), QStringLiteral("PY1ADD"), QStringLiteral("+") };
    forms::CommandButton Command3 { Frame2.widget(), QStringLiteral("Command3"),
        texts::toolSaveCaption };
    forms::CommandButton Command4 { Frame2.widget(), QStringLiteral("Command4"),
        QStringLiteral("<<") };
    forms::CommandButton Command5 { Frame2.widget(), QStringLiteral("Command5"),
        QStringLiteral(">>") };
    forms::CommandButton Command2 { Frame2.widget(), QStringLiteral("Command2"),
        QStringLiteral("退出") };
    forms::Label Label17 { Frame2.widget(), QStringLiteral("Label17"), texts::toolCornerHeads };
    forms::TextBox ZB { m_client, QStringLiteral("ZB"), forms::TextBox::MultiLine };

    void connectTools();
    void setUpTools();
    void setUpCoordinateBox();
    // The tool's frame is laid out the first time it is shown: measuring its captions loads
    // faces the start does not need.
    void placeTools();
    void showTools();
    bool m_toolsPlaced = false;
    void REDRAWSHAPE();
    void cornerChanged();
    // Sets the page's picture to the file just saved from the preview.
    void savedPictureToRecord(const QString &stem);
    drawing::SnapshotRing m_snapshots;
    int drag_x = 0;
    int drag_y = 0;

    // ---- scheduled send and synchronised play (scheduled_send.cpp, synchronised_play.cpp)
    void SEND_Change();
    void SENDTIMED();
    void TBBF_Click();
    void TZBF_Click();
    double sync_secs = 0;
    int sync_flag = 0;

    void answerScheduledSend();
    void syncGoToPageOne();
    void syncSendPage(quint8 modeValue, int lastPage);
    bool syncWaitForTrigger();
    bool m_syncTriggerWait = false; // the play waits for its key or its interval

    // ---- controls -------------------------------------------------------------------------
    forms::Label Label1; // "屏長"
    forms::TextBox TextLEN;
    forms::Label Label2; // "屏高"
    forms::TextBox TextWID;
    forms::ComboBox Combo3; // board type
    forms::TextBox cy; // page box
    forms::ScrollBar VScroll2; // page scroll bar: its change handler is the page loader
    forms::ComboBox Combo1; // display mode of the current page
    forms::ComboBox Combo2; // speed of the current page
    forms::TextBox xqd, yqd, xxx, yyy;
    forms::TextBox COLOR3;
    forms::Label Label3; // "幕號": a double click shows the current page
    forms::Label Label4; // "RGY": recolours the bands of what the preview shows
    forms::Label pictureCaption; // "圖片文件名" above LabBMP
    forms::Label LabBMP;
    forms::Label Label6; // "-屏"
    forms::TextBox PH; // screen address
    forms::Label Label11; // "號+"
    forms::Label Label14; // "<--L"
    forms::TextBox Text3; // the preview's left edge for "R-->"
    forms::Label Label12; // "R-->"
    forms::PictureBox Picture1; // the preview picture
    forms::PictureBox Picture5; // the ruler
    forms::RichEditor Rich1;
    forms::Frame Frame1; // the bottom bar
    forms::TextBox FWQ;
    forms::TextBox Text1; // the status line
    forms::TextBox Text2;
    forms::Label PLAY; // "FILE:" & text stem
    forms::TextBox RGYRTF, SEND, CHYS, STFORM3; // hidden
    forms::FormTimer Timer1;

    // ---- the menu tree (menus.cpp) --------------------------------------------------
#define KX_DECLARE_MENU(item, parent, caption, click, separators, flags)                           \
    forms::MenuItem item { this, QStringLiteral(#item), QString() };
    KX_FORM1_MENUS(KX_DECLARE_MENU)
#undef KX_DECLARE_MENU

    // The open page-settings file, the current record (pagerec), the page-start table
    // (starttab), the page walk, FSTXT and tmpname over the preview and the editor.
    desk::PageDesk desk;
};
