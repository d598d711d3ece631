#pragma once
// The Flash window "FLASH SHOW": plays a Flash movie in its movie control Flash1, keeps the
// frame range (DQM to JSM) and the place of the movie in the preview (XSXXX, XSYYY), and copies
// the movie's picture into the main window's preview. While the main window's Flash menu is on,
// the send of all pages appends the frames DQM to JSM to the text pages.
#include "forms/buttons.h"
#include "forms/label.h"
#include "forms/movieplayer.h"
#include "forms/textbox.h"
#include "main/links/flash_host_link.h"
#include "main/links/flash_window_link.h"

#include "main/texts.h"

#include <QImage>
#include <QWidget>
#include <memory>

class Form4 : public QWidget, public FlashWindowLink
{
    Q_OBJECT
public:
    Form4(FlashHostLink &main, std::unique_ptr<forms::MoviePlayer> player);
    ~Form4() override;

    void Form_Load();

    // ---- what the main window asks of this window, through the link it holds --------------
    void showForSign(const QString &length, const QString &height) override;
    void showWindow() override { show(); }
    void raiseWindow() override { raise(); }
    void hideWindow() override { hide(); }
    // The frame count of the boxes, none while no movie could be loaded.
    int framesToSend() const override;
    int firstFrame() const override;
    void goToFrame(int frame) override { m_player->goToFrame(frame); }
    QImage signPicture() override;
    QPoint copyPosition() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct Form4Probe;

    // The close box: the main window's Flash mode goes off and the window is unloaded.
    void Form_Unload();

    void Command1_Click(); // load a movie
    void Command2_Click(); // stop
    void Command3_Click(); // play
    void Command4_Click(); // copy into the preview
    void Command5_Click(); // one frame back
    void Command6_Click(); // one frame on
    void Command7_Click(); // background colour
    void Command9_Click(); // save the settings
    void DQM_Change();
    void JSM_Change();
    void CDXXX_Change();
    void GDYYY_Change();
    void CDXXX_DblClick();
    void GDYYY_DblClick();
    void Label2_Click();

    forms::MoviePlayer &Flash1() { return *m_player; }
    // The movie control at its place in the window (left 0, top 40) and the size CDXXX by
    // GDYYY, shown.
    void placeMovie();
    // What the copy into the preview takes: a width by height rectangle from the movie
    // control's top-left. Where it reaches past the control it holds the window's own colour,
    // as the screen beside the control shows it.
    QImage moviePicture(int width, int height);
    // What the last load reported: empty when the movie plays.
    QString movieError() const { return m_movieError; }

    void layoutControls();
    void placeOffPreview();
    bool paintHeads();
    void loadMovie(const QString &path);
    void showFrameCount();
    void showCaption();
    QString settingsPath() const;

    FlashHostLink &m_main;
    std::unique_ptr<forms::MoviePlayer> m_player;
    QString m_movieError;
    QString m_caption = texts::flashCaption;

    // ---- controls -------------------------------------------------------------------------
    forms::CommandButton Command1, Command2, Command3, Command4, Command5, Command6, Command7;
    forms::TextBox ZMS, DQM, JSM, SUDU, XSFS, XSXXX, XSYYY, CDXXX, GDYYY;
    forms::CommandButton Command9;
    forms::Label Label1, Label2;
};
