// The windows the main window makes: the settings window, the play list and the Flash window,
// each made on first use and given the link it reaches this window through.
#include "core/serial/serial_port.h"
#include "main/flash/form4.h"
#include "main/mainwindow/form1.h"
#include "main/playlist/form3.h"
#include "main/settings/form2.h"

#ifdef KX_HAVE_RUFFLE
#include "forms/ruffle/ruffleplayer.h"
#endif

#include <QLabel>

namespace
{

// The movie control of a build without the player: every movie fails with a clear text.
class NoMoviePlayer : public forms::MoviePlayer
{
public:
    explicit NoMoviePlayer(QWidget *parent)
        : m_label(parent)
    {
    }
    QWidget *widget() override { return &m_label; }
    forms::MovieLoad load(const QString &path) override
    {
        m_path = path;
        const forms::MovieError error = forms::MovieError::PlayerMissing;
        m_label.setText(forms::movieErrorText(error, path));
        return { error, forms::movieErrorText(error, path) };
    }
    QString movie() const override { return m_path; }
    int totalFrames() const override { return 0; }
    int currentFrame() override { return 0; }
    void goToFrame(int) override { }
    void play() override { }
    void stop() override { }
    void back() override { }
    void forward() override { }
    void setBackgroundColor(quint32 rgb) override { m_background = rgb; }
    quint32 backgroundColor() const override { return m_background; }
    QImage grab() override { return m_label.grab().toImage(); }

private:
    QLabel m_label;
    QString m_path;
    quint32 m_background = 0x0000ff;
};

std::unique_ptr<forms::MoviePlayer> defaultMoviePlayer(QWidget *parent)
{
#ifdef KX_HAVE_RUFFLE
    return std::make_unique<forms::RufflePlayer>(parent);
#else
    return std::make_unique<NoMoviePlayer>(parent);
#endif
}

} // namespace

Form2 &Form1::form2()
{
    if (!m_form2) {
        auto window = std::make_unique<Form2>(*this, session);
        m_form2 = window.get();
        m_form2Window = std::move(window);
        m_form2->Form_Load();
    }
    return *m_form2;
}

SettingsWindowLink &Form1::settingsWindow()
{
    return form2();
}

Form3 &Form1::form3()
{
    if (!m_form3) {
        auto window = std::make_unique<Form3>(*this);
        m_form3 = window.get();
        m_form3Window = std::move(window);
    }
    return *m_form3;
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
        QWidget *parent = nullptr;
        auto player
            = m_moviePlayerFactory ? m_moviePlayerFactory(parent) : defaultMoviePlayer(parent);
        auto window = std::make_unique<Form4>(*this, std::move(player));
        m_form4 = window.get();
        m_flashWindow = m_form4;
        m_form4Window = std::move(window);
        m_form4->Form_Load();
    }
    return *m_form4;
}

void Form1::hideOtherWindows()
{
    if (m_form2)
        m_form2->hide();
    if (m_form3)
        m_form3->hide();
}
