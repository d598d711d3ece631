#pragma once
// The drawings that end a page change: the page's text by the layout in force, then the colour
// bands. The page loader, the senders' page renderers and the automatic sender draw this way
// once the page's record and picture are in place.
#include "core/layout/auto_layout.h"
#include "core/layout/colour_bands.h"
#include "core/layout/manual_layout.h"

#include <optional>

namespace layout
{

struct Bands {
    QString text; // the band box's text
    BandSign sign;
    BandForms forms = BandForms::BandsAndCycles;
};

// A page rendered for sending (the drawing steps of LOADPAGE): automatic layout, the page that
// begins at walk.startpos; manual layout, the page at walk.startpos, after which startpos moves
// on to the next page (the last page repeats once the text is used up). Then the bands.
// Returns FSTXT in automatic layout, nothing in manual layout (FSTXT stays as it was).
std::optional<QString> renderPage(PageText &text, Canvas &canvas, const DrawParams &params,
    LayoutMode mode, PageWalk &walk, const Bands &bands);

struct LoadedPageDrawing {
    bool recoloured = false; // the step ran: the page drawn as far as it moved, then banded
    std::optional<QString> drawnText; // FSTXT, automatic layout only
    bool curpageToFirst = false; // the manual forward step reset the caller's curpage to 1
};

// The page loader's drawing for the page `curpage` it has just made current, coming from
// `prevpage`. Automatic layout: startpos = the page's table entry, the page is drawn and
// banded. Manual layout: one page back when the number went down, one page on when it went up
// (however far it moved), each followed by the bands; nothing when it stayed.
LoadedPageDrawing drawLoadedPage(PageText &text, Canvas &canvas, const DrawParams &params,
    LayoutMode mode, PageWalk &walk, const PageStartTable &table, int prevpage, int curpage,
    const Bands &bands);

} // namespace layout
