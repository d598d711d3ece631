/*
 * Describes the clear screen as a one-page transfer plan, runs it through the shared page
 * transfer, and gives the scroll steps that redraw the page afterwards.
 */
#include "core/transfer/clear_screen.h"

#include "core/pagerec/page_record.h"
#include "core/texts.h"

namespace transfer
{

TransferPlan clearScreenPlan()
{
    TransferPlan plan;
    plan.openingStatus = texts::clearing;
    plan.failureText = texts::clearPortError;
    plan.pages = TransferPlan::Pages::ClearedPreview;
    plan.mode = kClearScreenMode;
    plan.pageDelay = false;
    plan.replyTexts = texts::clearReply;
    return plan;
}

SendResult clearScreen(
    serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window, SendHost &host)
{
    // The plan is a temporary that the transfer refers to; it lives until runTransfer returns.
    return runTransfer(port, &guard, window, host, clearScreenPlan());
}

QList<int> redrawSteps(int page)
{
    if (page >= pagerec::kLastPage)
        return { pagerec::kLastPage - 1, pagerec::kLastPage };
    return { page + 1, page };
}

} // namespace transfer
