#pragma once
// What the settings window (Form2) needs of the main window. Form1 implements it; the settings
// window holds this and never the main window itself.
#include <QString>

class Canvas;

namespace transfer
{
class LinkGuard;
}

class MainWindowLink
{
public:
    virtual ~MainWindowLink() = default;

    // The program folder, ending in "/".
    virtual QString programFolder() const = 0;
    // The program has ended: every wait of the settings window ends with it.
    virtual bool ended() const = 0;
    virtual void setStatus(const QString &text) = 0;
    // Every sender of either window holds the line through this one guard.
    virtual transfer::LinkGuard &linkGuard() = 0;
    // The main window's 100 ms pause, on its timer: the settings window's parity switch.
    virtual void ys100() = 0;
    // Ends a timer wait of the main window (the settings window's stop command).
    virtual void endTimerWait() = 0;
    // The preview picture, which the clock and zone views draw on, and its refresh.
    virtual Canvas &previewCanvas() = 0;
    virtual void refreshPreview() = 0;

    // The settings window's load flips the hidden box CHYS, whose change presets its values.
    virtual void toggleCHYS() = 0;
    // The play file written with the settings block as the window shows it.
    virtual void saveSettings() = 0;
    // The menu and caption state that follows the settings window's areas.
    virtual void SETFORM2() = 0;
    // The timing-table download offered or not (FSDS's check mark and the menu DSXX).
    virtual void setTimingTableOffered(bool offered) = 0;
    // The access code was given: the timing menu DSXX may be used.
    virtual void enableTimingMenu() = 0;
    // The timing run hands over the entry it has put into the status line: the main window's
    // hidden box SEND takes "SEND..." and its change runs the scheduled send.
    virtual void startScheduledSend() = 0;

    // The zone commands: the preview's tool draws hollow boxes in the zone's colour, and the
    // sign switches to a zone or the full sign.
    virtual void showZonePicking(const QString &colour) = 0;
    virtual void showSignSize(const QString &length, const QString &height) = 0;
    virtual void showAddress(const QString &address) = 0;
};
