#pragma once
// The settings window. It holds the controller parameters of the current play file (the
// settings block, play-file lines 23-62) in its boxes, which the main window's senders read at
// every send, so it is loaded at start-up and stays loaded until the program ends: closing it
// only hides it. Its senders and tables come with their own commands.
#include "forms/buttons.h"
#include "forms/lists.h"
#include "forms/textbox.h"

#include <QStringList>
#include <QWidget>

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

    // ---- zone picking on the main window's preview (form2_picking.cpp) --------------------
    // The preview's mouse mode word in the hidden box XY.
    QString previewMouseMode() const { return XY.text(); }
    void setPreviewMouseMode(const QString &mode) { XY.setText(mode); }
    // The picked corners of the zone the mode word names, in the zone boxes' units (8-dot
    // column, 1-based row); false, and nothing written, for any other mode word.
    bool setPickedZoneStart(const QString &mode, const QString &column, const QString &row);
    bool setPickedZoneEnd(const QString &mode, const QString &column, const QString &row);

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
};
