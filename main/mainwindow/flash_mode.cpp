// The Flash mode of the main window: the menu FLASHPLAY that switches it, the Flash window's
// copy into the preview, and the frames the send of all pages appends to the text pages.
#include "core/flash/flash_settings.h"
#include "core/lang/numbers.h"
#include "forms/events.h"
#include "forms/ruffle/playerlibrary.h"
#include "main/links/flash_window_link.h"
#include "main/mainwindow/form1.h"
#include "main/mainwindow/send_host.h"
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
        FlashWindowLink *f = m_w.m_flashWindow;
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
        FlashWindowLink *f = m_w.m_flashWindow;
        if (!f)
            return;
        f->showWindow();
        f->raiseWindow();
        m_frame = f->firstFrame();
        m_steps = 0;
        f->goToFrame(m_frame);
    }

    void capture() override
    {
        if (FlashWindowLink *f = m_w.m_flashWindow)
            m_w.showMovieFrame(f->signPicture(), f->copyPosition(), false);
    }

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
        if (FlashWindowLink *f = m_w.m_flashWindow)
            f->goToFrame(m_frame);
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

void Form1::FLASHPLAY_Click()
{
    if (flashMode()) {
        FLASHPLAY.setCaption(texts::flashOff);
        if (m_flashWindow)
            m_flashWindow->hideWindow();
        return;
    }
    FLASHPLAY.setCaption(texts::flashOn);
    flashWindow().showForSign(session.sign.TextLEN, session.sign.TextWID);
}

transfer::FlashSource *Form1::flashFrames()
{
    if (!flashMode() || !m_flashWindow)
        return nullptr;
    if (!m_flashFrames)
        m_flashFrames = std::make_shared<FlashFrames>(*this);
    return m_flashFrames.get();
}
