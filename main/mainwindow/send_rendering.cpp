// The page a send draws, from the page controls as they stand.
#include "main/mainwindow/send_host.h"

desk::PageControls Form1::Host::pageControls() const
{
    // The origins, gaps and bands stay the text of their boxes; nothing is parsed here.
    desk::PageControls c;
    c.modeIndex = m_w.Combo1.listIndex();
    c.modeCount = m_w.Combo1.listCount();
    c.speedIndex = m_w.Combo2.listIndex();
    c.speedCount = m_w.Combo2.listCount();
    c.xorg = m_w.xqd.text();
    c.yorg = m_w.yqd.text();
    c.xgap = m_w.xxx.text();
    c.ygap = m_w.yyy.text();
    c.bands = m_w.COLOR3.text();
    return c;
}

QImage Form1::Host::renderForSending(
    int page, const desk::SendingSteps &steps, const desk::PageControls &controls)
{
    // Drawing comes first: it fills m_sent, which showSentPage later puts into the controls, and
    // leaves the picture on the preview canvas read below.
    m_sent = m_w.desk.drawForSending(page, m_w.PPATH, m_w.pageParams(), controls, steps);
    return m_w.Picture1.canvas().image();
}
