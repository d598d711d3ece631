#pragma once
// Red/yellow/green colour bands: a sign with red and green dots shows yellow where both are lit,
// so a page written in pure yellow becomes a three-colour page by recolouring its yellow dots in
// horizontal bands after it has been drawn. Only a dot of exactly (255, 255, 0) counts as yellow.
#include <QString>

class Canvas;

namespace layout
{

inline constexpr int kBandRed = 0x0000FF;
inline constexpr int kBandYellow = 0x00FFFF;
inline constexpr int kBandGreen = 0x00FF00;

// red -> yellow -> green -> red; any other colour is followed by yellow.
int nextBandColour(int colour);

// The sign's size as the bands read it: the numbers in the size boxes for the band form, and
// the shared scrlen (length / 8) and scrwid for the cycle form. The size handlers keep them in
// step; they differ only while a size box is empty.
struct BandSign {
    double length = 0;
    double height = 0;
    double scrlen = 0;
    double scrwid = 0;

    static BandSign of(double length, double height)
    {
        return { length, height, length / 8, height };
    }
};

enum class BandForms {
    BandsAndCycles, // the main program: "N" rows a band, and "x1".."x9" one-row cycles
    BandsOnly, // the automatic sender: "x1".."x9" recolour nothing
};

// Recolours the canvas's yellow dots as the page's band text says:
//   - band form, v = the text's numeric value >= 1: bands of v rows from row 0, red, yellow
//     (unchanged), green, red, ... down to the last row. A fraction takes the whole rows that
//     start inside each band's span [k v, (k + 1) v). A value below 1 means no bands (a negative
//     value would never reach the bottom of the sign);
//   - cycle form, "x" or "X" and a digit d 1..9: the colour runs red, yellow, green one row at
//     a time, column after column, on from the last row of one column to the first of the next;
//     d picks the start colour (1 red, 2 yellow, 3 green, 4..9 yellow);
//   - any other text recolours nothing.
// Running it twice changes nothing the second time.
void applyColourBands(Canvas &canvas, const QString &bands, const BandSign &sign, BandForms forms);

} // namespace layout
