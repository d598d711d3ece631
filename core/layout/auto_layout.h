#pragma once
// The automatic layout: the text flows into pages by itself. A line ends at a CR LF or where the
// next character would pass the right edge of the layout area; a page ends where the next
// character would pass its bottom edge. The page-start table keeps where every page begins.
//
// One walk serves the three procedures. For the character c at position s:
//   1. unless c is a CR, c's formatting goes onto the preview and the drawing x moves on by the
//      column gap (so c is measured in its own font, also when it then moves on);
//   2. the line height max_h: a CR or LF takes that of the last character drawn (max_h1),
//      another character raises it to its own height;
//   3. the page is full before c when its bottom would lie below the area;
//   4. CR LF ends the line: it advances by the row gap plus max_h;
//   5. c passing the right edge starts a new line, advancing by the row gap plus max_h, and is
//      tried again there; a black character (colour 0) is dropped instead, and that line
//      advances by its own height;
//   6. otherwise c is drawn with the top of its cell on the line's top.
#include "core/layout/layout_params.h"
#include "core/layout/page_start_table.h"
#include "core/layout/page_text.h"
#include "core/layout/pump_slice.h"
#include "core/layout/walk_busy.h"
#include "core/pagerec/page_record.h"
#include "core/services/window_services.h"

#include <QString>
#include <functional>
#include <optional>

class Canvas;

namespace layout
{

// A page's record, read for its origin and gaps; nothing when it cannot be read, which keeps
// the origin and gaps in force. The layouts read into a buffer of their own, never into the
// window's current page record.
using RecordReader = std::function<std::optional<pagerec::PageRecord>(int page)>;

struct AutoPage {
    QString drawn; // FSTXT: the characters drawn, in order; no CR LF, no dropped character
};

// DRAWAUTOPAGE: draws the page that begins at `startpos` with params.geometry (the page boxes'
// values). 0: the preview is cleared and nothing is drawn. The table, startpos and the page
// record are not touched.
AutoPage drawAutoPage(PageText &text, Canvas &canvas, const DrawParams &params, int startpos);

struct LayoutPageResult {
    int page = 1; // the page laid out; the caller's curpage becomes this (0 counts as 1)
    int startpos = 0; // startpos as the procedure leaves it
};

// LAYOUTPAGE: lays out page `curpage` again from its entry (page 1 always from position 1,
// which entry 0 then holds) with that page's record, drawing it. A full page records where the
// next page begins; at the end of the text the next page's entry is the position reached and
// the entries of all later pages up to page 9999 become 0. A page whose entry is 0 is only
// cleared. Pages from 9999 on are never walked.
LayoutPageResult layoutPage(PageText &text, Canvas &canvas, const DrawParams &params,
    PageStartTable &table, const RecordReader &readRecord, int curpage, int scrollPage);

// How much walking the whole-text refresh does between two event runs.
inline constexpr int kPumpSliceMs = 15;

struct LayoutAllHooks {
    // The window's stop flag (Esc) is tested before every character, after the pump; it is
    // true also once the program is ending, so that the walk never outlasts it. The caller's
    // stop flag is its own: clear it before the walk and after it, as the walk leaves it on
    // every exit. Nothing: no stop test.
    services::WindowServices *window = nullptr;
    // The window's events run before the first character and then before the first character
    // after every `pumpSliceMs` of walking (0: before every character), so Esc is seen at the
    // next run; without, none run (the scheduled send's refresh).
    bool pumpEvents = false;
    int pumpSliceMs = kPumpSliceMs;
    Clock clock; // the time of the slices; nothing: the monotonic clock
    // Before the events run the preview is given the page walked so far; this shows it.
    std::function<void()> showPreview;
    // Marked busy while the walk runs.
    WalkBusy *busy = nullptr;
};

struct LayoutAllResult {
    enum class End {
        TextEnd, // reached the end of the text
        PageBound, // reached page 9999, which is never walked
        Stopped, // Esc: the table holds what was laid out so far
        Refused, // a start page outside 0..9999: nothing was walked or changed
    };
    End end = End::TextEnd;
    // The entry of the scroll bar's page, when the walk reached the end of the text or the page
    // bound; after Esc or a refusal, startpos stays as it was.
    std::optional<int> startpos;
    int lastPage = 1; // the page walked last
};

// The start page asked for the whole-text refresh: the answer's numeric value rounded to a
// whole number, an empty answer or 0 giving page 1. Nothing for an answer outside 0..9999.
std::optional<int> startPageFromAnswer(const QString &answer);

// LAYOUTALL: lays out the pages from a start page to the end of the text and renews the table
// from there. The preview holds the page walked at every event run and the last page walked at
// the end; pages that nobody can see in between are not drawn. `startAnswer` is what the operator
// answered for the start page (Cancel gives ""); nothing starts at page 1 without a question. A
// start page other than 1 begins at its entry (0: at position 1) and leaves the earlier entries
// alone. Every page is walked with its own record's origin and gaps.
LayoutAllResult layoutAll(PageText &text, Canvas &canvas, const DrawParams &params,
    PageStartTable &table, const RecordReader &readRecord,
    const std::optional<QString> &startAnswer, int scrollPage, const LayoutAllHooks &hooks = {});

} // namespace layout
