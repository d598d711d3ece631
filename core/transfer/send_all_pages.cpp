#include "core/transfer/send_all_pages.h"

#include "core/lang/numbers.h"
#include "core/texts.h"
#include "core/transfer/block_pages.h"
#include "core/transfer/page_header.h"
#include "core/transfer/sender.h"

#include <climits>

namespace transfer
{

int flashFrameCount(double startFrame, double endFrame)
{
    const double s = vb::roundHalfEven(startFrame);
    const double e = vb::roundHalfEven(endFrame);
    if (e == 0 || e < s)
        return 0;
    const double f = e - s + 1;
    return f > INT_MAX ? INT_MAX : int(f);
}

namespace
{

class PageTransfer
{
public:
    PageTransfer(serial::SerialPort &port, SendHost &host, const TransferRequest &request)
        : m_send(port, host, texts::sendPortError)
        , m_port(port)
        , m_host(host)
        , m_request(request)
    {
    }

    void run();
    SendResult result() const
    {
        SendResult r = m_send.result();
        r.blockPages = m_blockPages;
        return r;
    }

private:
    // Every wait point of the transfer lets the window's events through once first; a wait of
    // no length is passed over.
    void pumpAndWait(double ms)
    {
        m_host.pump();
        if (const int interval = timerInterval(ms))
            m_host.wait(interval);
    }
    void eraseWait() { pumpAndWait(m_host.sendParams().bak1 * 100); }
    void pageWaits(int page)
    {
        pumpAndWait(m_host.sendParams().csys);
        if (m_blockEnds.contains(page))
            pumpAndWait(m_host.sendParams().bak2 * 1000);
    }
    QByteArray modeBytes();
    // False when the send ended on the way (Esc or the port failure path).
    bool sendTextPages();
    bool sendFlashFrames();

    Sender m_send;
    serial::SerialPort &m_port;
    SendHost &m_host;
    const TransferRequest &m_request;
    int m_flashFrames = 0;
    int m_blockPages = 0;
    QList<int> m_blockEnds;
};

QByteArray PageTransfer::modeBytes()
{
    QByteArray modes;
    const int last = m_request.lastPage;
    for (int r = 1; r <= last; ++r)
        modes += char(headerModeByte(m_host.pageRecord(r), kTextPageSubstitute));
    if (m_flashFrames > 0) {
        // The frames take the display mode and speed of the page after the last text page.
        const quint8 mode = headerModeByte(m_host.pageRecord(last + 1), kFlashFrameSubstitute);
        modes += QByteArray(m_flashFrames, char(mode));
    }
    return modes;
}

bool PageTransfer::sendTextPages()
{
    const int last = m_request.lastPage;
    for (int page = 1; page <= last; ++page) {
        m_send.show(texts::sendingPage + vb::str(page) + u'/' + vb::str(last));
        const QImage picture = m_host.drawPage(page);
        if (m_host.stopRequested()) {
            m_send.stop();
            return false;
        }
        if (!m_send.sendBitmap(picture))
            return false;
        if (m_host.stopRequested()) {
            m_send.stop();
            return false;
        }
        pageWaits(page);
    }
    return true;
}

bool PageTransfer::sendFlashFrames()
{
    FlashSource &flash = *m_request.flash;
    const int last = m_request.lastPage;
    flash.begin();
    // The first capture only brings the movie's start frame into the preview; it is not sent.
    for (int k = 1; k <= m_flashFrames + 1; ++k) {
        flash.capture();
        if (k == 1) {
            m_host.wait(200);
        } else {
            const QImage picture = flash.renderFramePage();
            m_send.show(texts::sendingFlash + vb::str(k - 1) + texts::sendingFlashTotal
                + vb::str(last + k - 1));
            if (!m_send.sendBitmap(picture))
                return false;
            pageWaits(last + k - 1);
        }
        flash.nextFrame();
    }
    return true;
}

void PageTransfer::run()
{
    m_host.clearStop();
    m_flashFrames = m_request.flash ? qMax(0, m_request.flash->frameCount()) : 0;
    const int last = m_request.lastPage;
    const qint64 count = qint64(last) + m_flashFrames;
    m_send.takeFixedState();
    const encode::EncodeParams &fixed = m_send.fixedParams();
    m_blockPages
        = blockPages(fixed.boardType, fixed.scrlen * 8, fixed.scrwid, m_host.sendParams().fontCode);
    if (!m_send.preflight(int(qMin<qint64>(count, kMaxPages + 1))))
        return;
    m_blockEnds = blockEndPages(int(count), m_blockPages);

    m_host.setHourglass(true);
    if (!m_send.openFrame())
        return;
    if (m_request.eraseWait == EraseWaitAt::CommandHeader)
        eraseWait();
    if (!m_send.check(sendPageHeader(m_port, pageHeader(modeBytes()))))
        return;
    if (m_request.eraseWait == EraseWaitAt::PageHeader)
        eraseWait();

    m_host.rewindPages();
    if (!sendTextPages())
        return;
    if (m_flashFrames > 0 && !sendFlashFrames())
        return;
    if (!m_send.sendClock())
        return;
    m_port.clearInput();
    m_host.returnToPage(last);
    m_host.pump();
    m_send.finish(texts::sendReply);
}

} // namespace

SendResult sendAllPages(
    serial::SerialPort &port, LinkGuard &guard, SendHost &host, const TransferRequest &request)
{
    if (guard.busy() || port.isOpen())
        return refuseBusy(host);
    const LinkGuard::Hold hold = guard.take();
    PageTransfer transfer(port, host, request);
    transfer.run();
    return transfer.result();
}

} // namespace transfer
