#pragma once
// The manual layout: the operator breaks the text himself. Every CR LF starts a line, an empty
// line (CR LF CR LF, the separator) ends a page, nothing wraps. Page 1 starts at position 1 and
// page n + 1 right after the n-th separator; a separator's four characters belong to no page.
#include "core/layout/layout_params.h"
#include "core/layout/page_text.h"

class Canvas;

namespace layout
{

// Where the manual page walk stands: the start of the page shown, and what the forward step
// recorded when it ran off the end of the text. The automatic layout sets `startpos` too
// (0 there marks a page that does not exist).
struct PageWalk {
    int startpos = 0;
    int endpage = 0; // the page from which the forward step first ran off the end; 0 = none
    bool endFlag = false; // set once the forward step ran off the end of the text
};

// CR LF CR LF at q, q + 1, q + 2, q + 3; no separator reaches past the end of the text.
bool isSeparatorAt(const PageText &text, int q);

// The start of page `page` (FINDPAGE): 1 for page 1, right after the (page - 1)-th separator,
// or length + 1 when the text has fewer pages. Separators are counted without overlap.
int findPageStart(const PageText &text, int page);

struct ManualPageEnd {
    int end = 1; // where the page ended: the separator's first CR, or length + 1
    bool atSeparator = false;
    // The start of the next page: right after the separator, or the page's own start when the
    // page ended at the end of the text.
    int next = 1;
};

// Draws the page that starts at `startpos` (DRAWPAGE; 0 and below count as 1): clears what is
// drawn (the picture stays), then each character with its own formatting and the column gap
// before it, each CR LF a new line one line height of the current font plus the row gap lower.
// Leaves the editor's caret where the page ended.
ManualPageEnd drawPage(PageText &text, Canvas &canvas, const DrawParams &params, int startpos);

// DRAWPAGENEXT: drawPage, then `startpos` moves to the next page's start when the page ended at
// a separator and stays when it ended at the end of the text (so every further call draws the
// last page again).
ManualPageEnd drawPageNext(PageText &text, Canvas &canvas, const DrawParams &params, int &startpos);

// PREVPAGE: one page back from walk.startpos, and draws it. `curpage` is the page being
// stepped to, `scrollPage` the page scroll bar's value (a step to page 1 lands on position 1).
// While the walk is past the end of the text, a step to a page from `endpage` on moves nothing
// and draws nothing. True when a page was drawn.
bool previousPage(PageWalk &walk, PageText &text, Canvas &canvas, const DrawParams &params,
    int curpage, int scrollPage);

struct NextPageResult {
    bool drawn = false;
    bool curpageToFirst = false; // the scroll bar stood at 1: the caller's curpage becomes 1
};

// NEXTPAGE: one page on from walk.startpos, and draws it. At the end of the text nothing moves
// or is drawn; the first time, `endpage` records `prevpage` (the last page with text). A start
// below 1 finds no page and changes nothing.
NextPageResult nextPage(PageWalk &walk, PageText &text, Canvas &canvas, const DrawParams &params,
    int prevpage, int scrollPage);

} // namespace layout
