#pragma once
// The settings window. It shows the controller parameters of the current play file (the
// settings block, play-file lines 23-62, which the session holds and the main window's senders
// read at every send) in its boxes, and it is loaded at start-up and stays loaded until the
// program ends: closing it only hides it. It sends the parameter blocks through a serial port of
// its own, with the main window's link settings, address and protocol flag, and the main window's
// line guard, so a sender of either window never cuts the other's frame short.
//
// Its implementation is split by concern, in main/settings/, all members of the one class:
//   form2.cpp          the controls, start-up and close, the boxes of the settings block and
//                      the session they follow, a play-file line shown, the one-time filling
//                      from the settings block, the scan-board list, the window's services
//   layout.cpp         where the areas sit, their design texts, the handlers' wiring, the
//                      double clicks on boxes and the drag of Frame3 onto itself
//   window.cpp         the window as a whole: the link and the parity-switch wait its senders
//                      share, the 300 ms wait and the stop of the main window's wait, the send
//                      delays and their estimate, saving, showing and hiding the window, the
//                      main window's menus that open it, the access code of the timing download
//   attributes.cpp     the attribute block, and which of Text1 and Frame3 is shown
//   zones.cpp          the display zones: the zone block, their view on the main window's
//                      preview, a zone pick begun there, the main window switched to a zone
//                      or the full sign
//   zone_picking.cpp   the picked corners of a zone into its boxes
//   capacity.cpp       the storage capacity calculator
//   clock.cpp          the clock positions: default X positions, the sample clock on the
//                      preview, the block
//   font.cpp           the clock font download and its stop
//   send_all.cpp       the send of all parameters
//   timing.cpp         the PC timing table and its run, and the scheduled send's answer
//   digit_codes.cpp, segments.cpp, led_timing.cpp   the controller tables: the digit codes,
//                      the segment table with the file dialogs the table areas share, the
//                      controller timing table
#include "core/blocks/checked.h"
#include "core/blocks/clock_positions.h"
#include "core/blocks/zones.h"
#include "core/frame/frame.h"
#include "core/session/session.h"
#include "core/timing/timing_texts.h"
#include "core/transfer/send_host.h"
#include "forms/buttons.h"
#include "forms/checkbox.h"
#include "forms/formtimer.h"
#include "forms/label.h"
#include "forms/lists.h"
#include "forms/textbox.h"
#include "main/links/main_window_link.h"
#include "main/links/settings_window_link.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace serial
{
class SerialPort;
}

namespace ctables
{
struct Payload;
}

class Form2 : public QWidget, public SettingsWindowLink
{
    Q_OBJECT
public:
    Form2(MainWindowLink &main, session::Session &session);
    ~Form2() override;

    // Runs once, when the main window first reaches the window.
    void Form_Load();

    // ---- what the main window asks of this window, through the link it holds --------------
    void hideWindow() override { hide(); }
    // Preset values given while the window loads (the main window's CHYS handler).
    void presetSendDelays() override;
    void fillScanBoards() override;
    // Play-file line 23-62 of the session `read`, into its box, list or option, whose change
    // writes it into the session.
    void showSettingsLine(int line, const session::Session &read) override;
    // The one-time filling: lines 23-52 from the settings block's first 30 lines, a box whose
    // line is missing taking its default.
    void fillFromSettingsBlock(const QStringList &lines) override;
    void setPortNumber(int number) override { m_portNumber = number; }
    void answerScheduledSend() override;

    // The main window's menus that open the window: each copies the main window's port
    // number, fills the window once from the settings block, then shows its area.
    void openFromSegmentMenu(Focus focus = Focus::Take) override; // FDXXB
    void openFromPcTimingMenu() override; // SZDSFSB
    void openFromTimingMenu() override; // DSXX
    void openFromDigitCodeMenu() override; // SMCZ
    // FSDS: the access code, then the check mark of FSDS and the menu DSXX.
    void askTimingAccessCode() override;

    // ---- zone picking on the main window's preview (zone_picking.cpp) --------------------
    // The preview's mouse mode word in the hidden box XY.
    QString previewMouseMode() const override { return XY.text(); }
    void setPreviewMouseMode(const QString &mode) override { XY.setText(mode); }
    // The picked corners of the zone the mode word names, in the zone boxes' units (8-dot
    // column, 1-based row); false, and nothing written, for any other mode word.
    bool setPickedZoneStart(
        const QString &mode, const QString &column, const QString &row) override;
    bool setPickedZoneEnd(const QString &mode, const QString &column, const QString &row) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct Form2Probe;

    int portNumber() const { return m_portNumber; }
    // Shows the window with its segment-table frame and loads the program folder's FD.PLY.
    void showSegmentTable(Focus focus = Focus::Take);
    // Shown, raised and given the focus.
    void showWindow();
    // Shown without taking the focus: the window system puts it behind the active window, and
    // it takes no focus once it appears.
    void showBehind();

    // ---- methods of the window -------------------------------------------------------------
    void FSLEDSX();
    void ys300ms();
    void FSFQ();
    void CALCPAGES();
    void DRAWCLOCK();

    // ---- handlers -------------------------------------------------------------------------
    void Timer1_Timer();
    void Command22_Click();
    void Command24_Click();
    void Command28_Click();
    void Command30_Click();
    void Command32_Click();
    void Command31_Click();
    void Command33_Click();
    void Command34_Click();
    void FYQXY_DblClick();
    void ZXQXY_Click();
    void Label16_DblClick();
    void Label19_DblClick();
    void LEDX_DblClick();
    void LEDY_DblClick() { LEDX_DblClick(); }
    void Label20_DblClick();
    void Command35_Click();
    void Command18_Click();
    void Command29_Click();
    void ZKLX_DblClick();
    void Command26_Click();
    void Command27_Click();
    void ZKYS_DblClick();
    void Text3_Change();
    void ZXQX0_Change();
    void ZXQY0_Change();
    void Combo3_Change();
    void Combo3_LostFocus() { Combo3_Change(); }

    // ---- state and test seams -------------------------------------------------------------
    // The window's own serial port (MSComm1).
    serial::SerialPort &MSComm1() { return *m_port; }
    void setPort(std::unique_ptr<serial::SerialPort> port);
    // The settings window's stop flag: 255 asks the font download to stop at its next mark.
    int halt_flag = 0;
    // The access code of the timing download.
    static QString timingAccessCode();

    class Services;
    services::WindowServices &windowServices();
    forms::TextBox *box(int line);
    void connectSession();
    void takeBox(int line);
    void takeLinkType();
    void takeScanBoard();
    void layoutControls();
    QSize areasSize(int width) const;
    void growWithAreas();
    void connectHandlers();
    // What the window's senders share: the link from the main window's state now, the 100 ms
    // pause of the parity switch on the main window's timer, the window's services.
    frame::Link link(bool forcePreamble = false) const;
    frame::Wait paritySwitchWait();
    void sound(const transfer::SendResult &result);
    void loadTableInto(forms::TextBox &target, const QString &fileName);
    blocks::ZoneBoxes zoneBoxes() const;
    blocks::ClockPositions clockPositions() const;
    blocks::ClockPreview clockPreview() const;
    void applySize(const QString &textLen, const QString &textWid);
    void showText1();
    void showFrame3();

    MainWindowLink &m_main;
    QWidget *m_areas = nullptr; // the areas, inside the window's scroll area
    session::Session &m_session;
    int m_portNumber = 1;
    std::unique_ptr<serial::SerialPort> m_port;
    std::unique_ptr<Services> m_services;
    // The settings block's boxes (form2.cpp) and the clock's position boxes (clock.cpp), one
    // row a box: the rows name the controls.
    struct BoxSpec;
    static const BoxSpec kBoxes[];
    static const BoxSpec *specOf(int line);
    struct FieldPair;
    static const FieldPair kFields[];

    // ---- controls -------------------------------------------------------------------------
    forms::FormTimer Timer1;

    // Digit codes.
    forms::Frame Frame2; // "數字碼操作"
    forms::TextBox SM; // the window's status box
    forms::OptionButton Option3, Option4;
    forms::CommandButton Command1, Command2, Command3, Command21;

    // Clock and Chinese font download.
    forms::Frame Frame5;
    forms::TextBox Text3, ZKLX, ZKYS;
    forms::CommandButton Command26, Command27;

    // Clock positions.
    forms::TextBox XQD, N20X, N20Y, N09X, N09Y, YUEX, YUEY, RIX, RIY, XQX, XQY, SFX, SFY, MIAOX,
        MIAOY;
    forms::CommandButton Command18, Command29;

    // LED attributes.
    forms::ComboBox Combo3; // scan board type
    forms::TextBox XZY, GDSG, ZYYS, XSYS, D0D7, JZCPU, bak1, bak2;
    forms::CommandButton Command31;

    // Display zones.
    forms::TextBox FYQX0, FYQY0, FYQX1, FYQY1, ZXQX0, ZXQY0, ZXQX1, ZXQY1, LEDX, LEDY;
    forms::Label FYQXY, ZXQXY, Label16, Label19;
    forms::CommandButton Command33, Command34;
    forms::TextBox XY; // hidden: the preview's mouse mode

    // Storage capacity.
    forms::Label Label20;
    forms::TextBox Text1;

    // Send delays.
    forms::Frame TX00; // "發送延時"
    forms::TextBox CSYS, HCYS;
    forms::OptionButton dnck, ytck;
    forms::CommandButton Command28, Command24, Command30;

    // Segment table.
    forms::Frame Frame4;
    forms::TextBox FD;
    forms::OptionButton Option1, Option2;
    forms::TextBox xzfd;
    forms::CheckBox Check1;
    forms::CommandButton Command19, Command20, Command23, Command25, Command22;

    // PC-side schedule.
    forms::Frame Frame3;
    forms::TextBox TIMING, SEND;
    forms::CommandButton Command12, Command13, Command14, Command15, Command16;
    forms::Label Label12;

    // Controller timing table.
    forms::Frame Frame1;
    forms::TextBox DS;
    forms::CommandButton Command4, Command6, Command7, Command8, Command9, Command10;

    // The whole window.
    forms::CommandButton Command32, Command35, Command36, Command11;

    // ---- PC timing table and timing run (timing.cpp) --------------------------------
    void Command12_Click(); // save the table
    void Command13_Click(); // load a table
    void Command14_Click(); // unblock
    void Command15_Click(); // start / stop the timing run
    void Command16_Click(); // the sample line
    void Label12_Click(); // help
    void Frame3_DragDrop();
    // The timing run; returns when it is stopped or the program ends.
    void RUNPCTIMER();
    bool timingRunning() const { return m_timingRunning; }
    // Test seam: the clock of the due test.
    void setTimingClock(std::function<QDateTime()> clock) { m_timingClock = std::move(clock); }
    class TimingRun;
    void setupTiming();
    bool timingStopped() const;
    std::function<QDateTime()> m_timingClock;
    bool m_timingRunning = false;
    bool m_frame3Pressed = false; // a drag of Frame3 under way

    // ---- controller tables: digit codes (digit_codes.cpp), segment table
    // (segments.cpp), controller timing table (led_timing.cpp) ---------------------
    void Command1_Click(); // send the digit codes of SM
    void Command2_Click(); // read back
    void READCODE();
    void Command3_Click(); // continuous read
    void Command21_Click(); // stop
    void Command23_Click(); // send the segment table
    void Command19_Click(); // load
    void Command20_Click(); // save
    void Command25_Click(); // clear
    void Command4_Click(); // send the controller timing table
    void Command8_Click(); // timing off
    void SENDNOTIMER();
    void Command6_Click(); // add a line
    void Command7_Click(); // clear
    void Command9_Click(); // save
    void Command10_Click(); // load
    void connectTables();
    // The open dialog on the program folder with `preset`; nothing on Cancel, and a beep and
    // nothing for an empty name.
    std::optional<QString> chooseFileToLoad(
        const QString &preset, const QString &filter, const QString &title);
    // A table file chosen with the open dialog into its box; the box keeps its text when the
    // dialog is cancelled or the file cannot be read.
    void loadChosenTable(
        forms::TextBox &target, const QString &preset, const QString &filter, const QString &title);
    void saveChosenTable(const forms::TextBox &source, const QString &fileName,
        const QString &filter, const QString &title);
    // The timing table block after 55 BB: the payload checked first, the end marker after it.
    void sendTimingBlock(const ctables::Payload &payload);
};
