#include "core/transfer/preflight.h"

#include "core/encode/encoders.h"
#include "core/frame/frame.h"
#include "core/serial/port_settings.h"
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
    if (check.boardType < 0)
        return texts::refuseNoBoard;
    if (encode::layoutFor(check.boardType, check.lastBoardType) == encode::Layout::None)
        return texts::refuseBoard;
    if (!encode::rowBytes(check.scrlen))
        return texts::refuseSignLength;
    for (const QString &settings : check.settings)
        if (!serial::PortSettings::parse(settings))
            return texts::refuseSettings;
    return std::nullopt;
}

} // namespace transfer
