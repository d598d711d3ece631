#include "core/layout/colour_bands.h"

#include "core/canvas/canvas.h"
#include "core/lang/numbers.h"

#include <algorithm>
#include <cmath>

namespace layout
{

namespace
{

void recolourIfYellow(Canvas &canvas, int x, int y, int colour)
{
    if (canvas.point(x, y) == kBandYellow)
        canvas.pset(x, y, colour);
}

// Rows r..r + N - 1 and columns 0..L - 1, band after band, until the band counter has passed
// the height; dots outside the canvas read as no colour, so only the canvas is visited.
void bandForm(Canvas &canvas, double n, const BandSign &sign)
{
    // Columns x = 0, 1, ... while x <= L - 1.
    const int columns = lang::clampedFloor(sign.length, 0, canvas.width());
    int colour = kBandRed;
    double r = 0;
    for (double t = 0;; t += n) {
        const double first = std::ceil(r);
        const double last = std::min<double>(canvas.height(), std::ceil(r + n)) - 1;
        for (double y = std::max(first, 0.0); y <= last; ++y)
            for (int x = 0; x < columns; ++x)
                recolourIfYellow(canvas, x, int(y), colour);
        r += n;
        colour = nextBandColour(colour);
        if (t >= sign.height || r >= canvas.height() + n)
            break;
    }
}

void cycleForm(Canvas &canvas, int digit, const BandSign &sign)
{
    int colour = digit == 1 ? kBandRed : digit == 3 ? kBandGreen : kBandYellow;
    // Rows y = 0, 1, ... while y <= scrwid - 1; the colour moves on at every one of them. Rows
    // below the canvas only move the colour on, so of them just their count modulo 3 counts,
    // taken in doubles because a height from a file may be far beyond any integer.
    const double rows = sign.scrwid >= 1 ? std::floor(sign.scrwid - 1) + 1 : 0;
    const double limit = 8 * sign.scrlen;
    const int visibleRows = lang::clampedFloor(rows, 0, canvas.height());
    const int hiddenSteps = int(std::fmod(rows - visibleRows, 3.0));
    // Columns past the canvas hold no dots, so the walk ends there at the latest.
    long x = -1;
    do {
        for (int i = 0; i < digit && x + 1 < canvas.width(); ++i) {
            ++x;
            for (int y = 0; y < visibleRows; ++y) {
                recolourIfYellow(canvas, int(x), y, colour);
                colour = nextBandColour(colour);
            }
            for (int k = hiddenSteps; k > 0; --k)
                colour = nextBandColour(colour);
        }
    } while (double(x) < limit && x + 1 < canvas.width());
}

} // namespace

int nextBandColour(int colour)
{
    if (colour == kBandRed)
        return kBandYellow;
    if (colour == kBandYellow)
        return kBandGreen;
    if (colour == kBandGreen)
        return kBandRed;
    return kBandYellow;
}

void applyColourBands(Canvas &canvas, const QString &bands, const BandSign &sign, BandForms forms)
{
    const double v = lang::val(bands);
    if (v != 0) {
        if (v >= 1)
            bandForm(canvas, v, sign);
        return;
    }
    if (forms != BandForms::BandsAndCycles || bands.size() < 2)
        return;
    const QChar first = bands.at(0);
    const int digit = int(lang::val(QString(bands.at(1))));
    if ((first == QLatin1Char('x') || first == QLatin1Char('X')) && digit != 0)
        cycleForm(canvas, digit, sign);
}

} // namespace layout
