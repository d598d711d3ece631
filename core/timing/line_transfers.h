#pragma once
// The page transfers of the scheduled send and of synchronised play: plans of the one page
// transfer (transfer::runTransfer) run while the caller holds the line. The controller frame,
// a page header for the pages they send, a bitmap a page with the per-page delay after it, the
// clock block and the reply wait; unlike the send of all pages they have no flash waits and no
// Esc test, and they sound one beep a transfer (synchronised play none).
#include "core/serial/serial_port.h"
#include "core/transfer/page_transfer.h"

#include <QImage>
#include <QString>
#include <functional>

namespace timing
{

// One address of a scheduled entry: pages first..last of the page-settings file, each drawn by
// the host (SendHost::drawPage), to `address`. The status line shows `pageStatus` for every
// page; a failure of the port shows texts::scheduledPortError. Ends with one beep in the
// result when the transfer went out.
struct RangeTransfer {
    int firstPage = 1;
    int lastPage = 1;
    double address = 0;
    std::function<QString(int page)> pageStatus;
};
transfer::TransferPlan pageRangePlan(const RangeTransfer &request);
transfer::SendResult sendPageRange(serial::SerialPort &port, services::WindowServices &window,
    transfer::SendHost &host, const RangeTransfer &request);

// Synchronised play's transfer of the picture the preview shows, as page count 1 with
// `modeValue`, to the host's address COD.
transfer::TransferPlan onePagePlan(quint8 modeValue, const QImage &picture);
transfer::SendResult sendOnePage(serial::SerialPort &port, services::WindowServices &window,
    transfer::SendHost &host, quint8 modeValue, const QImage &picture);

// The horizontal sign frame to the second sign: the port set to `settings` (opened unless it
// is), the frame byte by byte, the port closed. False when a step failed; the port is closed.
bool sendHorizontalSign(serial::SerialPort &port, const serial::PortSettings &settings,
    const QString &programFolder, int portNumber, const QByteArray &frame);

} // namespace timing
