#include "core/layout/manual_layout.h"

#include "core/canvas/canvas.h"
#include "core/layout/char_drawing.h"

#include <algorithm>

namespace layout
{

namespace
{

bool isLineEndAt(const PageText &text, int q)
{
    return text.charAt(q) == QLatin1Char('\r') && text.charAt(q + 1) == QLatin1Char('\n');
}

} // namespace

bool isSeparatorAt(const PageText &text, int q)
{
    return q >= 1 && q + 3 <= text.length() && isLineEndAt(text, q) && isLineEndAt(text, q + 2);
}

int findPageStart(const PageText &text, int page)
{
    if (page <= 1)
        return 1;
    const int len = text.length();
    int count = 1;
    int q = 1;
    for (;;) {
        if (q > len)
            return q;
        if (isSeparatorAt(text, q)) {
            if (++count == page)
                return q + 4;
            q += 4;
        } else {
            ++q;
        }
    }
}

ManualPageEnd drawPage(PageText &text, Canvas &canvas, const DrawParams &params, int startpos)
{
    const PageGeometry &g = params.geometry;
    const int len = text.length();
    int q = std::max(startpos, 1);
    canvas.cls();
    double x = g.xorg;
    double y = g.yorg;
    ManualPageEnd end;
    MeasureCache measure(canvas);
    for (;;) {
        if (q > len)
            break;
        if (isSeparatorAt(text, q)) {
            end.atSeparator = true;
            break;
        }
        if (isLineEndAt(text, q)) {
            // The line height is the font the last character left, also from an earlier page.
            x = g.xorg;
            y += measure.height() + g.ygap;
            q += 2;
            continue;
        }
        int span = 1;
        const QString glyph = glyphAt(text, q, &span);
        takeFormatting(canvas, text.attributesAt(q), params.vertical);
        x += g.xgap;
        // A page with long lines puts most of its characters beyond the picture; measuring
        // them is enough to keep every later position where drawing would have left it.
        const int width = measure.width(glyph);
        if (mayReachPicture(canvas, x, y, width, measure.height())) {
            canvas.setCurrentX(x);
            canvas.setCurrentY(y);
            canvas.print(glyph);
        }
        x += width;
        q += span;
    }
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    text.select(std::min(q, len), 0);
    end.end = q;
    end.next = end.atSeparator ? q + 4 : std::max(startpos, 1);
    return end;
}

ManualPageEnd drawPageNext(PageText &text, Canvas &canvas, const DrawParams &params, int &startpos)
{
    ManualPageEnd end = drawPage(text, canvas, params, startpos);
    if (end.atSeparator)
        startpos = end.next;
    else
        end.next = startpos;
    return end;
}

bool previousPage(PageWalk &walk, PageText &text, Canvas &canvas, const DrawParams &params,
    int curpage, int scrollPage)
{
    if (walk.endFlag) {
        // curpage is already the page stepped to: from the last page with text on, the walk
        // still points at that page and stays there.
        if (curpage + 1 > walk.endpage)
            return false;
        walk.endFlag = false;
    }
    const int len = text.length();
    const int q = walk.startpos - 4; // the first CR of the separator before the page
    if (q > len) {
        walk.startpos = q;
    } else {
        // The page before is the last one that starts at or before q + 1, counted from the
        // start of the text as the forward steps count. Looking back for the nearest separator
        // would pair the CR LFs of a run of three the other way and lose the line break that
        // the page after such a run begins with.
        int start = 1;
        for (int p = 1; p + 4 <= q + 1;) {
            if (isSeparatorAt(text, p)) {
                start = p + 4;
                p += 4;
            } else {
                ++p;
            }
        }
        if (start > 1)
            walk.endpage = 0;
        walk.startpos = scrollPage == 1 ? 1 : start;
    }
    drawPage(text, canvas, params, walk.startpos);
    return true;
}

NextPageResult nextPage(PageWalk &walk, PageText &text, Canvas &canvas, const DrawParams &params,
    int prevpage, int scrollPage)
{
    NextPageResult result;
    if (walk.startpos < 1)
        return result;
    const int len = text.length();
    for (int q = walk.startpos; q <= len; ++q) {
        if (!isSeparatorAt(text, q))
            continue;
        walk.startpos = q + 4;
        walk.endFlag = false;
        if (scrollPage == 1) {
            walk.startpos = 1;
            result.curpageToFirst = true;
        }
        drawPage(text, canvas, params, walk.startpos);
        result.drawn = true;
        return result;
    }
    if (!walk.endFlag)
        walk.endpage = prevpage;
    walk.endFlag = true;
    return result;
}

} // namespace layout
