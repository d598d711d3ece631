#pragma once
// The delay estimate of the settings window: the milliseconds one page's bytes take on the
// line at 10 bits a byte, for networked and radio links that give no other pacing.
#include <QString>
#include <optional>

namespace blocks
{

// The new text of CSYS, plain decimal digits: scrlen x scrwid x planes x 10 x 1000, divided by
// the baud rate of DRUX, both rounded half to even and the fraction dropped. Planes: 1 for
// board types 1, 3, 4, 6, 8; 2 for 0, 2, 5, 7, 9; 3 for 10; 0 for none (-1). Nothing (CSYS
// stays as it is) for a baud rate that rounds to 0 or a product beyond 32 bits.
std::optional<QString> delayEstimate(
    int boardType, double scrlen, double scrwid, const QString &DRUX);

} // namespace blocks
