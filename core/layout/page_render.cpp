/*
 * Draws a page's text by the layout in force and then recolours its yellow dots, which must
 * already be on the canvas. The position travels in walk.startpos: renderPage draws from it and,
 * in manual layout, moves it on, while drawLoadedPage first takes it from the table or steps it by
 * one page.
 */
#include "core/layout/page_render.h"

namespace layout
{

std::optional<QString> renderPage(PageText &text, Canvas &canvas, const DrawParams &params,
    LayoutMode mode, PageWalk &walk, const Bands &bands)
{
    std::optional<QString> drawn;
    if (mode == LayoutMode::Automatic)
        drawn = drawAutoPage(text, canvas, params, walk.startpos).drawn;
    else
        drawPageNext(text, canvas, params, walk.startpos);
    applyColourBands(canvas, bands.text, bands.sign, bands.forms);
    return drawn;
}

LoadedPageDrawing drawLoadedPage(PageText &text, Canvas &canvas, const DrawParams &params,
    LayoutMode mode, PageWalk &walk, const PageStartTable &table, int prevpage, int curpage,
    const Bands &bands)
{
    LoadedPageDrawing result;
    if (mode == LayoutMode::Automatic) {
        walk.startpos = table.pageStart(curpage);
        result.drawnText = drawAutoPage(text, canvas, params, walk.startpos).drawn;
    } else if (prevpage > curpage) {
        // curpage also serves as the scroll bar's value, so a step to page 1 lands on position 1.
        previousPage(walk, text, canvas, params, curpage, curpage);
    } else if (prevpage < curpage) {
        result.curpageToFirst
            = nextPage(walk, text, canvas, params, prevpage, curpage).curpageToFirst;
    } else {
        return result;
    }
    applyColourBands(canvas, bands.text, bands.sign, bands.forms);
    result.recoloured = true;
    return result;
}

} // namespace layout
