// The windows the main window makes: the settings window, the play list and the Flash window,
// each made on first use and given the link it reaches this window through.
#include "core/playfile/play_file.h"
#include "core/serial/serial_port.h"
#include "forms/pointer.h"
#include "forms/ruffle/playerlibrary.h"
#include "main/flash/form4.h"
#include "main/mainwindow/form1.h"
#include "main/playlist/form3.h"
#include "main/settings/form2.h"

Form2 &Form1::form2()
{
    if (!m_form2) {
        auto window = makeForm2();
        m_form2 = window.get();
        m_form2Window = std::move(window);
        m_form2->Form_Load();
    }
    return *m_form2;
}

std::unique_ptr<Form2> Form1::makeForm2()
{
    return std::make_unique<Form2>(*this, session);
}

SettingsWindowLink &Form1::settingsWindow()
{
    return form2();
}

Form3 &Form1::form3()
{
    if (!m_form3) {
        auto window = makeForm3();
        m_form3 = window.get();
        m_form3Window = std::move(window);
    }
    return *m_form3;
}

std::unique_ptr<Form3> Form1::makeForm3()
{
    return std::make_unique<Form3>(*this);
}

void Form1::showForm3()
{
    if (!form3().loaded())
        form3().Form_Load();
    form3().show();
    form3().raise();
    form3().activateWindow();
}

FlashWindowLink &Form1::flashWindow()
{
    if (!m_form4) {
        // The player's library and the browser it runs in take seconds to start.
        const forms::HourglassWhile loading;
        QWidget *parent = nullptr;
        auto player
            = m_moviePlayerFactory ? m_moviePlayerFactory(parent) : forms::makeMoviePlayer(parent);
        auto window = makeForm4(std::move(player));
        m_form4 = window.get();
        m_flashWindow = m_form4;
        m_form4Window = std::move(window);
        m_form4->Form_Load();
    }
    return *m_form4;
}

std::unique_ptr<Form4> Form1::makeForm4(std::unique_ptr<forms::MoviePlayer> player)
{
    return std::make_unique<Form4>(*this, std::move(player));
}

void Form1::hideOtherWindows()
{
    if (m_form2)
        m_form2->hide();
    if (m_form3)
        m_form3->hide();
}

// The settings window is filled from the settings block once per run.
void Form1::SETFORM2()
{
    if (openform2 == 255)
        return;
    openform2 = 255;
    settingsWindow().fillScanBoards();
    settingsWindow().fillFromSettingsBlock(playfile::blockLines(CONFIG2));
}
