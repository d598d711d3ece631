#include "core/timing/line_transfers.h"

#include "core/frame/frame.h"
#include "core/texts.h"
#include "core/transfer/page_header.h"
#include "core/transfer/sender.h"

namespace timing
{

namespace
{
// The scheduled send and synchronised play sound one beep for each transfer, where the send
// of all pages sounds three.
constexpr int kLineBeeps = 1;
} // namespace

transfer::SendResult sendPageRange(serial::SerialPort &port, services::WindowServices &window,
    transfer::SendHost &host, const RangeTransfer &request)
{
    transfer::Sender send(port, window, host, texts::scheduledPortError);
    send.takeFixedState();
    send.link().address = request.address;
    const int count = request.lastPage - request.firstPage + 1;
    if (!send.preflight(qBound(0, count, transfer::kMaxPages + 1)))
        return send.result();
    QByteArray modes;
    for (int p = request.firstPage; p <= request.lastPage; ++p)
        modes += char(transfer::headerModeByte(host.pageRecord(p), transfer::kTextPageSubstitute));

    window.setHourglass(true);
    if (!send.openFrame())
        return send.result();
    if (!send.check(transfer::sendPageHeader(port, transfer::pageHeader(modes))))
        return send.result();
    for (int p = request.firstPage; p <= request.lastPage; ++p) {
        if (request.pageStatus)
            send.show(request.pageStatus(p));
        if (!send.sendBitmap(host.drawPage(p)))
            return send.result();
        // The wait follows every page, the last one too.
        if (!send.pumpAndWait(host.sendParams().csys))
            return send.result();
    }
    if (!send.sendClock())
        return send.result();
    port.clearInput();
    window.pump();
    send.finish(texts::lineReply, kLineBeeps);
    return send.result();
}

transfer::SendResult sendOnePage(serial::SerialPort &port, services::WindowServices &window,
    transfer::SendHost &host, quint8 modeValue, const QImage &picture)
{
    transfer::Sender send(port, window, host, texts::scheduledPortError);
    send.takeFixedState();
    if (!send.preflight(1))
        return send.result();
    window.setHourglass(true);
    if (!send.openFrame())
        return send.result();
    if (!send.check(
            transfer::sendPageHeader(port, transfer::pageHeader(QByteArray(1, char(modeValue))))))
        return send.result();
    if (!send.sendBitmap(picture))
        return send.result();
    if (!send.pumpAndWait(host.sendParams().csys))
        return send.result();
    if (!send.sendClock())
        return send.result();
    port.clearInput();
    window.pump();
    send.finish(texts::lineReply, 0);
    return send.result();
}

bool sendHorizontalSign(serial::SerialPort &port, const serial::PortSettings &settings,
    const QString &programFolder, int portNumber, const QByteArray &frame)
{
    bool ok = port.setSettings(settings).ok();
    if (ok && !port.isOpen())
        ok = port.open(portNumber, programFolder).ok();
    for (int i = 0; ok && i < frame.size(); ++i)
        ok = frame::writeByte(port, quint8(frame.at(i))).ok();
    port.close();
    return ok;
}

} // namespace timing
