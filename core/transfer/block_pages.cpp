/*
 * Works out after which pages of a transfer the flash-write wait falls: blockPages gives the pages
 * per block, and blockEndPages turns that and the page count into page positions.
 */
#include "core/transfer/block_pages.h"

#include "core/lang/numbers.h"
#include "core/tables/tables.h"

namespace transfer
{
namespace
{

constexpr double kBlockBytes = 130368;
constexpr double kClockFont32Bytes = 2112;
constexpr double kClockFont16Bytes = 1793;

} // namespace

int blockPages(int boardType, double signLength, double signHeight, double fontCode)
{
    const int planes = tables::colourPlanes(boardType).value_or(1);
    const std::optional<int> bytesPerRow = lang::idiv(lang::roundHalfEven(signLength), 8);
    if (!bytesPerRow)
        return 1;
    const double pageBytes = double(planes) * *bytesPerRow * signHeight;
    const double reserved = fontCode == 32 ? kClockFont32Bytes : kClockFont16Bytes;
    const std::optional<int> pages = lang::idiv(kBlockBytes - reserved, pageBytes);
    if (!pages || *pages - 1 < 1)
        return 1;
    return *pages - 1;
}

QList<int> blockEndPages(int pageCount, int blockPages)
{
    const int b = blockPages < 1 ? 1 : blockPages;
    const int t = pageCount / b;
    if (t == 0 || t >= 5)
        return { pageCount };
    QList<int> ends;
    for (int k = 1; k <= t; ++k)
        ends << k * b;
    // 7 pages in blocks of 3 give 3, 6, 7.
    if (t < 4 && pageCount % b != 0)
        ends << pageCount;
    return ends;
}

} // namespace transfer
