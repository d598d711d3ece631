/*
 * Turns a request into the plan for sending pages 1 to N and hands it to the shared page transfer,
 * which does the work on the port.
 */
#include "core/transfer/send_all_pages.h"

#include "core/lang/numbers.h"

#include <climits>

namespace transfer
{

int flashFrameCount(double startFrame, double endFrame)
{
    const double s = lang::roundHalfEven(startFrame);
    const double e = lang::roundHalfEven(endFrame);
    // The zero test matters for a start of 0 or less, where 0 to 0 would otherwise count as one
    // frame. A start of 2.5 and an end of 5.5 round to 2 and 6, which gives 5 frames.
    if (e == 0 || e < s)
        return 0;
    const double f = e - s + 1;
    // Converting a double beyond the range of int is undefined, so the cap comes first.
    return f > INT_MAX ? INT_MAX : int(f);
}

TransferPlan sendAllPagesPlan(const TransferRequest &request)
{
    TransferPlan plan;
    plan.refuseOpenPort = true;
    plan.clearStop = true;
    plan.failureText = request.failureText;
    plan.lineLostText = request.lineLostText;
    plan.pages = TransferPlan::Pages::Records;
    plan.firstPage = 1;
    plan.lastPage = request.lastPage;
    plan.recordsRequired = request.recordsRequired;
    plan.rewind = true;
    plan.stopTests = true;
    plan.pageStatus = request.pageStatus;
    if (!plan.pageStatus)
        plan.pageStatus = [](int page, int last) {
            return texts::sendingPage + lang::str(page) + u'/' + lang::str(last);
        };
    // The plan borrows this pointer; the source has to outlive the transfer.
    plan.flash = request.flash;
    plan.flashWaits = request.eraseWait;
    plan.clearInputBeforeReply = request.clearInputBeforeReply;
    plan.returnTo = request.lastPage;
    plan.replyTexts = request.replyTexts;
    return plan;
}

SendResult sendAllPages(serial::SerialPort &port, LinkGuard &guard,
    services::WindowServices &window, SendHost &host, const TransferRequest &request)
{
    return runTransfer(port, &guard, window, host, sendAllPagesPlan(request));
}

} // namespace transfer
