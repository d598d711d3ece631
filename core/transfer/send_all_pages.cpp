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
    PageTransfer(serial::SerialPort &port, services::WindowServices &window, SendHost &host,
        const TransferRequest &request)
        : m_send(port, window, host, request.failureText, request.lineLostText)
        , m_port(port)
        , m_window(window)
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
    // no length is passed over. False on the port failure path.
    bool eraseWait() { return m_send.pumpAndWait(m_host.sendParams().bak1 * 100); }
    bool pageWaits(int page)
    {
        if (!m_send.pumpAndWait(m_host.sendParams().csys))
            return false;
        if (m_blockEnds.contains(page))
            return m_send.pumpAndWait(m_host.sendParams().bak2 * 1000);
        return true;
    }
    // Nothing when a record the send needs cannot be read.
    std::optional<QByteArray> modeBytes();
    QString pageStatus(int page, int last) const
    {
        if (m_request.pageStatus)
            return m_request.pageStatus(page, last);
        return texts::sendingPage + vb::str(page) + u'/' + vb::str(last);
    }
    // False when the send ended on the way (Esc or the port failure path).
    bool sendTextPages();
    bool sendFlashFrames();

    Sender m_send;
    serial::SerialPort &m_port;
    services::WindowServices &m_window;
    SendHost &m_host;
    const TransferRequest &m_request;
    int m_flashFrames = 0;
    int m_blockPages = 0;
    QList<int> m_blockEnds;
};

std::optional<QByteArray> PageTransfer::modeBytes()
{
    QByteArray modes;
    const int last = m_request.lastPage;
    for (int r = 1; r <= last; ++r) {
        const std::optional<pagerec::PageRecord> record = m_host.pageRecord(r);
        if (!record && m_request.recordsRequired)
            return std::nullopt;
        modes += char(headerModeByte(record, kTextPageSubstitute));
    }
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
        m_send.show(pageStatus(page, last));
        const QImage picture = m_host.drawPage(page);
        if (m_window.stopRequested()) {
            m_send.stop();
            return false;
        }
        if (picture.isNull() && m_request.recordsRequired)
            return m_send.check(
                serial::Status::failure(QStringLiteral("page %1 could not be drawn").arg(page)));
        if (!m_send.sendBitmap(picture))
            return false;
        if (m_window.stopRequested()) {
            m_send.stop();
            return false;
        }
        if (!pageWaits(page))
            return false;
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
            m_window.wait(200);
        } else {
            const QImage picture = flash.renderFramePage();
            m_send.show(texts::sendingFlash + vb::str(k - 1) + texts::sendingFlashTotal
                + vb::str(last + k - 1));
            if (!m_send.sendBitmap(picture))
                return false;
            if (!pageWaits(last + k - 1))
                return false;
        }
        flash.nextFrame();
    }
    return true;
}

void PageTransfer::run()
{
    m_window.clearStop();
    m_flashFrames = m_request.flash ? qMax(0, m_request.flash->frameCount()) : 0;
    const int last = m_request.lastPage;
    const qint64 count = qint64(last) + m_flashFrames;
    m_send.takeFixedState();
    const encode::EncodeParams &fixed = m_send.fixedParams();
    m_blockPages
        = blockPages(fixed.boardType, fixed.scrlen * 8, fixed.scrwid, m_host.sendParams().fontCode);
    if (!m_send.preflight(int(qMin<qint64>(count, kMaxPages + 1)), true))
        return;
    m_blockEnds = blockEndPages(int(count), m_blockPages);
    const std::optional<QByteArray> modes = modeBytes();
    if (!modes) {
        m_send.check(serial::Status::failure(QStringLiteral("a page record cannot be read")));
        return;
    }

    m_window.setHourglass(true);
    if (!m_send.openFrame())
        return;
    if (m_request.eraseWait == EraseWaitAt::CommandHeader && !eraseWait())
        return;
    if (!m_send.check(sendPageHeader(m_port, pageHeader(*modes))))
        return;
    if (m_request.eraseWait == EraseWaitAt::PageHeader && !eraseWait())
        return;

    m_host.rewindPages();
    if (!sendTextPages())
        return;
    if (m_flashFrames > 0 && !sendFlashFrames())
        return;
    if (!m_send.sendClock())
        return;
    if (m_request.clearInputBeforeReply)
        m_port.clearInput();
    m_host.returnToPage(last);
    m_window.pump();
    m_send.finish(m_request.replyTexts);
}

} // namespace

SendResult sendAllPages(serial::SerialPort &port, LinkGuard &guard,
    services::WindowServices &window, SendHost &host, const TransferRequest &request)
{
    if (guard.busy() || port.isOpen())
        return refuseBusy(window);
    const LinkGuard::Hold hold = guard.take();
    PageTransfer transfer(port, window, host, request);
    transfer.run();
    return transfer.result();
}

} // namespace transfer
