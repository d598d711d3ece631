/*
 * Builds transfer plans and hands them to transfer::runTransfer, whose result the senders return
 * unchanged. The plan functions touch no port, so what will be sent is settled before the line is
 * used. The horizontal sign frame takes no plan: its bytes go straight to the port, which that
 * function sets, opens and closes itself.
 */
#include "core/timing/line_transfers.h"

#include "core/frame/frame.h"
#include "core/texts.h"

namespace timing
{

namespace
{
// The scheduled send and synchronised play sound one beep for each transfer, where the send
// of all pages sounds three.
constexpr int kLineBeeps = 1;
} // namespace

transfer::TransferPlan pageRangePlan(const RangeTransfer &request)
{
    transfer::TransferPlan plan;
    plan.address = request.address;
    plan.failureText = texts::scheduledPortError;
    plan.firstPage = request.firstPage;
    plan.lastPage = request.lastPage;
    // Wrapped only when set, since a lambda around an empty std::function would throw when called.
    // The lambda holds its own copy, so the plan may outlive the request.
    if (request.pageStatus)
        plan.pageStatus = [status = request.pageStatus](int page, int) { return status(page); };
    plan.replyTexts = texts::lineReply;
    plan.beeps = kLineBeeps;
    return plan;
}

transfer::SendResult sendPageRange(serial::SerialPort &port, services::WindowServices &window,
    transfer::SendHost &host, const RangeTransfer &request)
{
    return transfer::runTransfer(port, nullptr, window, host, pageRangePlan(request));
}

transfer::TransferPlan onePagePlan(quint8 modeValue, const QImage &picture)
{
    transfer::TransferPlan plan;
    plan.failureText = texts::scheduledPortError;
    plan.pages = transfer::TransferPlan::Pages::Picture;
    plan.picture = picture;
    plan.mode = modeValue;
    plan.replyTexts = texts::lineReply;
    plan.beeps = 0;
    return plan;
}

transfer::SendResult sendOnePage(serial::SerialPort &port, services::WindowServices &window,
    transfer::SendHost &host, quint8 modeValue, const QImage &picture)
{
    return transfer::runTransfer(port, nullptr, window, host, onePagePlan(modeValue, picture));
}

bool sendHorizontalSign(serial::SerialPort &port, const serial::PortSettings &settings,
    const QString &programFolder, int portNumber, const QByteArray &frame)
{
    bool ok = port.setSettings(settings).ok();
    if (ok && !port.isOpen())
        ok = port.open(portNumber, programFolder).ok();
    // The first failed write ends the loop through `ok`.
    for (int i = 0; ok && i < frame.size(); ++i)
        ok = frame::writeByte(port, quint8(frame.at(i))).ok();
    // Runs on every path, so a port that was already open on entry is closed too.
    port.close();
    return ok;
}

} // namespace timing
