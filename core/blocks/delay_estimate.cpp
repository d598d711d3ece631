/*
 * Divides the bits of one page, scaled to milliseconds, by the baud rate. With scrlen 8, scrwid
 * 16, two planes and 9600 baud, 2560000 / 9600 gives 266.
 */
#include "core/blocks/delay_estimate.h"

#include "core/tables/tables.h"

#include "core/blocks/block_values.h"
#include "core/lang/numbers.h"

namespace blocks
{

std::optional<QString> delayEstimate(
    int boardType, double scrlen, double scrwid, const QString &DRUX)
{
    // Without a board type the product is 0, and so is the estimate for a usable baud rate.
    const int planes = tables::colourPlanes(boardType).value_or(0);
    const std::optional<int32_t> ms
        = lang::idiv(scrlen * scrwid * planes * 10 * 1000, lang::val(DRUX));
    if (!ms)
        return std::nullopt;
    return lang::cstr(*ms);
}

} // namespace blocks
