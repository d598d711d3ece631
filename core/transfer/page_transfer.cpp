#include "core/transfer/page_transfer.h"

#include "core/lang/numbers.h"
#include "core/transfer/block_pages.h"
#include "core/transfer/page_header.h"
#include "core/transfer/sender.h"

namespace transfer
{

namespace
{

class PageTransfer
{
public:
    PageTransfer(serial::SerialPort &port, services::WindowServices &window, SendHost &host,
        const TransferPlan &plan)
        : m_send(port, window, host, plan.failureText, plan.lineLostText)
        , m_port(port)
        , m_window(window)
        , m_host(host)
        , m_plan(plan)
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
    int pagesBeforeFlash() const
    {
        return m_plan.pages == TransferPlan::Pages::Records ? m_plan.lastPage - m_plan.firstPage + 1
                                                            : 1;
    }
    // Every wait point of the transfer lets the window's events through once first; a wait of
    // no length is passed over. False on the port failure path.
    bool eraseWait() { return m_send.pumpAndWait(m_host.sendParams().bak1 * 100); }
    // After the page at `position` (1 for the first page of the transfer).
    bool pageWaits(int position)
    {
        if (m_plan.pageDelay && !m_send.pumpAndWait(m_host.sendParams().csys))
            return false;
        if (m_plan.flashWaits && m_blockEnds.contains(position))
            return m_send.pumpAndWait(m_host.sendParams().bak2 * 1000);
        return true;
    }
    // Nothing when a record the transfer needs cannot be read.
    std::optional<QByteArray> modeBytes();
    // False when the transfer ended on the way (Esc or the port failure path).
    bool stopped();
    bool sendPages();
    bool sendFlashFrames();

    Sender m_send;
    serial::SerialPort &m_port;
    services::WindowServices &m_window;
    SendHost &m_host;
    const TransferPlan &m_plan;
    int m_flashFrames = 0;
    int m_blockPages = 0;
    QList<int> m_blockEnds;
};

std::optional<QByteArray> PageTransfer::modeBytes()
{
    if (m_plan.pages != TransferPlan::Pages::Records)
        return QByteArray(1, char(m_plan.mode));
    QByteArray modes;
    for (int r = m_plan.firstPage; r <= m_plan.lastPage; ++r) {
        const std::optional<pagerec::PageRecord> record = m_host.pageRecord(r);
        if (!record && m_plan.recordsRequired)
            return std::nullopt;
        modes += char(headerModeByte(record, kTextPageSubstitute));
    }
    if (m_flashFrames > 0) {
        // The frames take the display mode and speed of the page after the last text page.
        const quint8 mode
            = headerModeByte(m_host.pageRecord(m_plan.lastPage + 1), kFlashFrameSubstitute);
        modes += QByteArray(m_flashFrames, char(mode));
    }
    return modes;
}

bool PageTransfer::stopped()
{
    if (!m_plan.stopTests || !m_window.stopRequested())
        return false;
    m_send.stop();
    return true;
}

bool PageTransfer::sendPages()
{
    if (m_plan.pages == TransferPlan::Pages::Picture)
        return m_send.sendBitmap(m_plan.picture) && pageWaits(1);
    if (m_plan.pages == TransferPlan::Pages::ClearedPreview)
        return m_send.sendBitmap(m_host.clearPreview()) && pageWaits(1);
    const int last = m_plan.lastPage;
    for (int page = m_plan.firstPage; page <= last; ++page) {
        if (m_plan.pageStatus)
            m_send.show(m_plan.pageStatus(page, last));
        const QImage picture = m_host.drawPage(page);
        m_host.showSentPage(page, picture);
        if (stopped())
            return false;
        if (picture.isNull() && m_plan.recordsRequired)
            return m_send.check(
                serial::Status::failure(QStringLiteral("page %1 could not be drawn").arg(page)));
        if (!m_send.sendBitmap(picture))
            return false;
        if (stopped())
            return false;
        if (!pageWaits(page - m_plan.firstPage + 1))
            return false;
    }
    return true;
}

bool PageTransfer::sendFlashFrames()
{
    FlashSource &flash = *m_plan.flash;
    const int before = pagesBeforeFlash();
    flash.begin();
    // The first capture only brings the movie's start frame into the preview; it is not sent.
    flash.capture();
    m_window.wait(200);
    flash.nextFrame();
    flash.capture();
    for (int frame = 1; frame <= m_flashFrames; ++frame) {
        const QImage picture = flash.renderFramePage();
        m_host.showSentPage(m_plan.lastPage + 1, picture);
        m_send.show(texts::sendingFlash + lang::str(frame) + texts::sendingFlashTotal
            + lang::str(before + frame));
        if (!m_send.sendBitmap(picture))
            return false;
        // The driver has the page; while the line carries it, and before the drain and the
        // waits after it, the player steps to the next frame and it is grabbed, so the frames
        // cost the program next to nothing on top of the line.
        flash.nextFrame();
        if (frame < m_flashFrames)
            flash.capture();
        if (!pageWaits(before + frame))
            return false;
    }
    return true;
}

void PageTransfer::run()
{
    if (m_plan.clearStop)
        m_window.clearStop();
    if (!m_plan.openingStatus.isEmpty())
        m_send.show(m_plan.openingStatus);
    m_flashFrames = m_plan.flash ? qMax(0, m_plan.flash->frameCount()) : 0;
    const qint64 count = qint64(pagesBeforeFlash()) + m_flashFrames;
    m_send.takeFixedState();
    if (m_plan.address)
        m_send.link().address = *m_plan.address;
    const encode::EncodeParams &fixed = m_send.fixedParams();
    if (m_plan.flashWaits)
        m_blockPages = blockPages(
            fixed.boardType, fixed.scrlen * 8, fixed.scrwid, m_host.sendParams().fontCode);
    if (!m_send.preflight(
            int(qBound<qint64>(0, count, qint64(kMaxPages) + 1)), m_plan.flashWaits.has_value()))
        return;
    if (m_plan.flashWaits)
        m_blockEnds = blockEndPages(int(count), m_blockPages);
    const std::optional<QByteArray> modes = modeBytes();
    if (!modes) {
        m_send.check(serial::Status::failure(QStringLiteral("a page record cannot be read")));
        return;
    }

    m_window.setHourglass(true);
    if (!m_send.openFrame())
        return;
    if (m_plan.flashWaits == EraseWaitAt::CommandHeader && !eraseWait())
        return;
    if (!m_send.check(sendPageHeader(m_port, pageHeader(*modes))))
        return;
    if (m_plan.flashWaits == EraseWaitAt::PageHeader && !eraseWait())
        return;

    if (m_plan.rewind)
        m_host.rewindPages();
    if (!sendPages())
        return;
    if (m_flashFrames > 0 && !sendFlashFrames())
        return;
    if (!m_send.sendClock())
        return;
    if (m_plan.clearInputBeforeReply)
        m_port.clearInput();
    if (m_plan.returnTo)
        m_host.returnToPage(*m_plan.returnTo);
    m_window.pump();
    m_send.finish(m_plan.replyTexts, m_plan.beeps);
}

} // namespace

SendResult runTransfer(serial::SerialPort &port, LinkGuard *guard, services::WindowServices &window,
    SendHost &host, const TransferPlan &plan)
{
    LinkGuard::Hold hold;
    if (guard) {
        if (guard->busy() || (plan.refuseOpenPort && port.isOpen()))
            return refuseBusy(window);
        hold = guard->take();
    }
    PageTransfer transfer(port, window, host, plan);
    transfer.run();
    return transfer.result();
}

} // namespace transfer
