#pragma once
// The settings window. It holds the controller parameters of the current play file (the
// settings block, play-file lines 23-62) in its boxes, which the main window's senders read at
// every send, so it is loaded at start-up and stays loaded until the program ends: closing it
// only hides it. Its senders and tables come with their own commands.
#include "core/timing/timing_texts.h"
#include "forms/buttons.h"
#include "forms/formtimer.h"
#include "forms/label.h"
#include "forms/lists.h"
#include "forms/textbox.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <functional>

class Form1;

class Form2 : public QWidget
{
    Q_OBJECT
public:
    explicit Form2(Form1 &main);
    ~Form2() override;

    // Runs once, when the main window first reaches the window.
    void Form_Load();

    // ---- what the main window calls ------------------------------------------------------
    // Preset values given while the window loads (the main window's CHYS handler).
    void presetSendDelays();
    void fillScanBoards();
    // Play-file lines 23-62: what the reader applies and what saveplay2 writes.
    void applySettingsLine(int line, const QString &value);
    QString settingsLineText(int line) const;
    // The one-time filling: lines 23-52 from the settings block's first 30 lines, a box whose
    // line is missing taking its default.
    void fillFromSettingsBlock(const QStringList &lines);
    void setPortNumber(int number) { m_portNumber = number; }
    int portNumber() const { return m_portNumber; }
    // Shows the window with its segment-table frame and loads FD.PLY of the folder into it.
    void showSegmentTable(const QString &folder);

    // ---- handlers -------------------------------------------------------------------------
    void Command30_Click();
    void Command32_Click();
    void Text3_Change();
    void ZXQX0_Change();
    void ZXQY0_Change();
    void Combo3_Change();
    void Combo3_LostFocus() { Combo3_Change(); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    forms::TextBox *box(int line);
    const forms::TextBox *box(int line) const;
    void applyLine(int line, const QString &value);
    void layoutControls();

    Form1 &m_main;
    int m_portNumber = 1;

public:
    forms::Frame TX00; // "發送延時"
    forms::TextBox CSYS, HCYS;
    forms::OptionButton dnck, ytck;
    forms::CommandButton Command30;
    forms::Frame Frame5; // clock and font download
    forms::TextBox Text3, ZKLX, ZKYS;
    forms::TextBox XQD, N20X, N20Y, N09X, N09Y, YUEX, YUEY, RIX, RIY, XQX, XQY, SFX, SFY, MIAOX,
        MIAOY;
    forms::ComboBox Combo3; // scan board type
    forms::TextBox XZY, GDSG, ZYYS, XSYS, D0D7, JZCPU, bak1, bak2;
    forms::TextBox FYQX0, FYQY0, FYQX1, FYQY1, ZXQX0, ZXQY0, ZXQX1, ZXQY1, LEDX, LEDY;
    forms::Frame Frame4; // segment table
    forms::TextBox FD;
    forms::TextBox SM; // the window's status box
    forms::TextBox XY; // hidden: the preview's mouse mode
    forms::CommandButton Command32;

    // ---- PC timing table and timing run (form2_timing.cpp) --------------------------------
public:
    void Command12_Click(); // save the table
    void Command13_Click(); // load a table
    void Command14_Click(); // unblock
    void Command15_Click(); // start / stop the timing run
    void Command16_Click(); // the sample line
    void Label12_Click(); // help
    // The timing run; returns when it is stopped or the program ends.
    void RUNPCTIMER();
    bool timingRunning() const { return m_timingRunning; }
    // The main window's menu: the frame shown with TIME.TIM of the folder in the table.
    void showTimingTable(const QString &folder);
    // Test seam: the clock of the due test.
    void setTimingClock(std::function<QDateTime()> clock) { m_timingClock = std::move(clock); }

    forms::Frame Frame3 { this, QStringLiteral("Frame3"), texts::timingFrameCaption };
    forms::Label Label11 { Frame3.widget(), QStringLiteral("Label11"), texts::timingLegend };
    forms::TextBox TIMING { Frame3.widget(), QStringLiteral("TIMING"), forms::TextBox::MultiLine };
    forms::CommandButton Command12 { Frame3.widget(), QStringLiteral("Command12"),
        texts::timingSaveCaption };
    forms::CommandButton Command13 { Frame3.widget(), QStringLiteral("Command13"),
        texts::timingLoadCaption };
    forms::CommandButton Command14 { Frame3.widget(), QStringLiteral("Command14"),
        texts::timingUnblockCaption };
    forms::CommandButton Command15 { Frame3.widget(), QStringLiteral("Command15"),
        texts::timingStartDesign };
    forms::CommandButton Command16 { Frame3.widget(), QStringLiteral("Command16"),
        texts::timingSampleCaption };
    forms::Label Label12 { Frame3.widget(), QStringLiteral("Label12"), texts::timingHelpCaption };
    forms::TextBox SEND { Frame3.widget(), QStringLiteral("SEND") }; // the hand-over's answer

private:
    class TimingRun;
    void setupTiming();
    bool timingStopped() const;
    forms::FormTimer m_timingTimer { this, QStringLiteral("Timer1") };
    std::function<QDateTime()> m_timingClock;
    bool m_timingRunning = false;
};
