/*
 * Sends a blank-drawing page as a one-page transfer in a fixed order of header, bitmap and clock
 * block, leaving at the first step that fails, and gives the scroll bar moves that redraw the page
 * afterwards.
 */
#include "core/transfer/clear_screen.h"

#include "core/pagerec/page_record.h"
#include "core/texts.h"
#include "core/transfer/page_header.h"
#include "core/transfer/sender.h"

namespace transfer
{

SendResult clearScreen(
    serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window, SendHost &host)
{
    if (guard.busy())
        return refuseBusy(window);
    // The hold is tied to this scope, so each return below releases the line without further code.
    const LinkGuard::Hold hold = guard.take();

    Sender send(port, window, host, texts::clearPortError);
    send.show(texts::clearing);
    send.takeFixedState();
    if (!send.preflight(1))
        return send.result();
    window.setHourglass(true);
    if (!send.openFrame())
        return send.result();
    if (!send.check(sendPageHeader(port, pageHeader(QByteArray(1, char(kClearScreenMode))))))
        return send.result();
    if (!send.sendBitmap(host.clearPreview()))
        return send.result();
    if (!send.sendClock())
        return send.result();
    port.clearInput();
    window.pump();
    send.finish(texts::clearReply);
    return send.result();
}

QList<int> redrawSteps(int page)
{
    // Page 3 gives 4, 3; the last page has no next one, so it steps back first.
    if (page >= pagerec::kLastPage)
        return { pagerec::kLastPage - 1, pagerec::kLastPage };
    return { page + 1, page };
}

} // namespace transfer
