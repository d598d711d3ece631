/*
 * Tests the values gathered for a send in a fixed order and returns the text of the first that
 * fails, touching neither port nor window, so the order of the tests decides which reason the
 * operator sees.
 */
#include "core/transfer/preflight.h"

#include "core/encode/encoders.h"
#include "core/frame/frame.h"
#include "core/lang/numbers.h"
#include "core/texts.h"
#include "core/transfer/page_header.h"

namespace transfer
{

std::optional<QString> preflightRefusal(const Preflight &check)
{
    if (check.pageCount < 1 || check.pageCount > kMaxPages)
        return texts::refusePageCount;
    if (!frame::addressByte(check.address))
        return texts::refuseAddress;
    // Tested ahead of the layout, so that a missing choice gets its own text.
    if (check.boardType < 0)
        return texts::refuseNoBoard;
    if (encode::layoutFor(check.boardType, check.lastBoardType) == encode::Layout::None)
        return texts::refuseBoard;
    if (!encode::rowBytes(check.scrlen))
        return texts::refuseSignLength;
    for (const std::optional<serial::PortSettings> &settings : check.settings)
        if (!settings)
            return texts::refuseSettings;
    // Judged after rounding: 65535.5 becomes 65536 and is refused. A NaN result fails the
    // comparisons and is refused too.
    const auto timerTakes = [](double ms) {
        const double r = lang::roundHalfEven(ms);
        return r >= 0 && r <= kLongestTimerWaitMs;
    };
    if (!timerTakes(check.eraseWaitMs))
        return texts::refuseEraseWait;
    if (!timerTakes(check.writeWaitMs))
        return texts::refuseWriteWait;
    return std::nullopt;
}

} // namespace transfer
