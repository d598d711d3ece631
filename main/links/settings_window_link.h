#pragma once
// What the main window needs of the settings window (Form2). Form2 implements it; the main
// window reaches the settings window only through this.
#include <QString>
#include <QStringList>

namespace session
{
struct Session;
}

class SettingsWindowLink
{
public:
    virtual ~SettingsWindowLink() = default;

    virtual void hideWindow() = 0;
    // Preset values given while the window loads (the main window's CHYS handler).
    virtual void presetSendDelays() = 0;
    virtual void fillScanBoards() = 0;
    // Play-file line 23-62 of the session `read`, into its box, list or option.
    virtual void showSettingsLine(int line, const session::Session &read) = 0;
    // The one-time filling from the settings block's first 30 lines.
    virtual void fillFromSettingsBlock(const QStringList &lines) = 0;
    virtual void setPortNumber(int number) = 0;
    // The scheduled send has finished: the window's hidden box SEND takes the answer, whose
    // change lets its timing run go on.
    virtual void answerScheduledSend() = 0;

    // Whether showing the window brings it to the front with the focus, as the menus that open
    // it do, or leaves it behind the window that is active, as start-up shows it.
    enum class Focus { Take, Leave };
    // The main window's menus that open the window.
    virtual void openFromSegmentMenu(Focus focus = Focus::Take) = 0; // FDXXB
    virtual void openFromPcTimingMenu() = 0; // SZDSFSB
    virtual void openFromTimingMenu() = 0; // DSXX
    virtual void openFromDigitCodeMenu() = 0; // SMCZ
    virtual void askTimingAccessCode() = 0; // FSDS

    // Zone picking on the preview: the mode word, and the picked corners of the zone it names.
    virtual QString previewMouseMode() const = 0;
    virtual void setPreviewMouseMode(const QString &mode) = 0;
    virtual bool setPickedZoneStart(const QString &mode, const QString &column, const QString &row)
        = 0;
    virtual bool setPickedZoneEnd(const QString &mode, const QString &column, const QString &row)
        = 0;
};
