#pragma once
// The controller writes its flash memory in blocks of 128 KB; after the page that closes a
// block the sender waits the flash-write time. These are the block rules of the page transfer.
#include <QList>

namespace transfer
{

// B, the pages per block (CALCBLOCKPAGES): planes of the board type (2 for 0, 2, 5, 7, 9; 3 for
// 10; 1 for the others and for none) times (L \ 8) times H bytes a page, L being the sign
// length rounded half to even and H its height (also for the 24 and 32 dot boards); then
// ((130368 - K) \ page bytes) - 1 with K = 2112 for the 32-dot clock font, else 1793. A page
// larger than about 64 KB, or one with no byte at all, would give no whole page a block; such a
// block counts as one page, so every page closes a block.
int blockPages(int boardType, double signLength, double signHeight, double fontCode);

// The pages of a transfer of `pageCount` pages after which the flash-write wait comes, for
// t = pageCount \ blockPages: t = 0 the last page; t = 1..3 every B-th page and the last one when
// it is no multiple of B; t = 4 the pages B, 2B, 3B and 4B only; t of 5 or more the last page
// only. A block size below 1 counts as 1.
QList<int> blockEndPages(int pageCount, int blockPages);

} // namespace transfer
