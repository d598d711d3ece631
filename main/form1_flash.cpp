// The Flash mode of the main window: the menu FLASHPLAY that switches it, the Flash window's
// copy into the preview, and the frames the send of all pages appends to the text pages.
#include "core/flash/flash_settings.h"
#include "core/lang/numbers.h"
#include "forms/events.h"
#include "forms/ruffle/playerlibrary.h"
#include "main/form1.h"
#include "main/form1_host.h"
#include "main/form4.h"
#include "main/texts.h"

// The Flash frames as the page transfer steps through them. Every call finds the Flash window
// anew: the operator may close it while the send lets events run, and the frames then end.
class Form1::FlashFrames : public transfer::FlashSource
{
public:
    explicit FlashFrames(Form1 &w)
        : m_w(w)
    {
    }

    int frameCount() override
    {
        Form4 *f = m_w.loadedForm4();
        m_frames = f ? f->framesToSend() : 0;
        return m_frames;
    }

    void begin() override
    {
        // The page after the last text page is made current before the bar moves, so the
        // loader's manual layout draws nothing; its record gives the frames their settings.
        const int next = m_w.VScroll2.value() + 1;
        m_w.pageState.look_flag = 0;
        m_w.pageState.curpage = next;
        m_w.VScroll2.setValue(next);
        forms::pump();
        m_w.show();
        Form4 *f = m_w.loadedForm4();
        if (!f)
            return;
        f->show();
        f->raise();
        m_frame = flash::firstFrameIndex(f->DQM.text());
        m_steps = 0;
        f->Flash1().goToFrame(m_frame);
    }

    void capture() override { m_w.copyMovieToPreview(false); }

    QImage renderFramePage() override
    {
        desk::SendingSteps steps;
        steps.keepPicture = true;
        return m_w.m_host->renderForSending(m_w.recordPage(), steps, m_w.m_host->pageControls());
    }

    void nextFrame() override
    {
        ++m_frame;
        // After the last frame the preview draws persistently again, as everything else that
        // draws on it (and saves it) expects.
        if (++m_steps > m_frames) {
            m_w.Picture1.canvas().setAutoRedraw(true);
            m_w.Picture1.refresh();
        }
        if (Form4 *f = m_w.loadedForm4())
            f->Flash1().goToFrame(m_frame);
    }

private:
    Form1 &m_w;
    int m_frames = 0;
    int m_frame = 0;
    int m_steps = 0;
};

bool Form1::flashMode() const
{
    return FLASHPLAY.caption() != texts::flashOff;
}

void Form1::setMoviePlayerFactory(MoviePlayerFactory factory)
{
    m_moviePlayerFactory = std::move(factory);
}

Form4 &Form1::form4()
{
    if (!m_form4) {
        QWidget *parent = nullptr;
        auto player
            = m_moviePlayerFactory ? m_moviePlayerFactory(parent) : forms::makeMoviePlayer(parent);
        m_form4 = std::make_unique<Form4>(*this, std::move(player));
        m_form4->Form_Load();
    }
    return *m_form4;
}

void Form1::FLASHPLAY_Click()
{
    if (flashMode()) {
        FLASHPLAY.setCaption(texts::flashOff);
        if (m_form4)
            m_form4->hide();
        return;
    }
    FLASHPLAY.setCaption(texts::flashOn);
    Form4 &f = form4();
    f.Flash1().setBackgroundColor(255);
    f.Flash1().widget()->resize(qMax(0, int(vb::roundHalfEven(vb::val(session.sign.TextLEN)))),
        qMax(0, int(vb::roundHalfEven(vb::val(session.sign.TextWID)))));
    f.CDXXX.setText(session.sign.TextLEN);
    f.GDYYY.setText(session.sign.TextWID);
    f.show();
}

void Form1::form4Unloaded()
{
    FLASHPLAY.setCaption(texts::flashOff);
    // Unloaded once the close has finished; the next switch-on loads the window afresh.
    if (m_form4)
        m_form4.release()->deleteLater();
}

void Form1::copyMovieToPreview(bool persistentAfter)
{
    Form4 *f = loadedForm4();
    if (!f)
        return;
    const auto whole = [](const QString &text) {
        const double v = vb::roundHalfEven(vb::val(text));
        return int(qBound(-1000000.0, v, 1000000.0));
    };
    const QImage picture
        = f->moviePicture(whole(session.sign.TextLEN), whole(session.sign.TextWID));
    Canvas &canvas = Picture1.canvas();
    canvas.cls();
    canvas.setAutoRedraw(true);
    canvas.drawImage(whole(f->XSXXX.text()), whole(f->XSYYY.text()), picture);
    if (!persistentAfter)
        canvas.setAutoRedraw(false);
    Picture1.refresh();
}

transfer::FlashSource *Form1::flashFrames()
{
    if (!flashMode() || !m_form4)
        return nullptr;
    if (!m_flashFrames)
        m_flashFrames = std::make_shared<FlashFrames>(*this);
    return m_flashFrames.get();
}
