#include "core/layout/auto_layout.h"

#include "core/canvas/canvas.h"
#include "core/lang/numbers.h"
#include "core/layout/char_drawing.h"

#include <algorithm>

namespace layout
{

namespace
{

constexpr double kWalkFontSize = 12;
constexpr int kPageBound = 9999;

bool isLineEndAt(const PageText &text, int s)
{
    return text.charAt(s) == QLatin1Char('\r') && text.charAt(s + 1) == QLatin1Char('\n');
}

// The walk of one procedure: its positions and line heights are its own, so nothing that runs
// while it lets events through can move them.
class Walker
{
public:
    Walker(
        PageText &text, Canvas &canvas, const DrawParams &params, bool deferred, QString *collect)
        : m_text(text)
        , m_canvas(canvas)
        , m_area(params.area)
        , m_vertical(params.vertical)
        , m_geometry(params.geometry)
        , m_measure(canvas)
        , m_painter(canvas, deferred)
        , m_collect(collect)
    {
    }

    void readGeometry(const RecordReader &readRecord, int page)
    {
        if (!readRecord)
            return;
        if (const auto record = readRecord(page))
            m_geometry = PageGeometry::fromRecord(*record);
    }

    // Clears what is drawn (the page picture stays) and puts the drawing position on the
    // page's origin.
    void startPage()
    {
        m_painter.clearPage();
        m_maxH = 0;
        m_maxH1 = 0;
        m_retryAt = 0;
        m_lineX = m_x = m_geometry.xorg;
        m_y = m_geometry.yorg;
    }
    void clearOnly() { m_painter.clearPage(); }

    // One layout step at s; false when the page is full before the character at s.
    bool step(int &s);

    // Puts the page as walked so far into the preview.
    void show()
    {
        m_canvas.setCurrentX(m_x);
        m_canvas.setCurrentY(m_y);
        m_painter.flush();
    }
    // Shows what was walked last, and leaves the editor's selection on the last character
    // examined.
    void finish()
    {
        show();
        if (m_lastExamined > 0)
            m_text.select(m_lastExamined - 1, 1);
    }

private:
    void newLine(double advance)
    {
        m_lineX = m_x = m_geometry.xorg;
        m_y += m_geometry.ygap + advance;
    }

    PageText &m_text;
    Canvas &m_canvas;
    LayoutArea m_area;
    bool m_vertical;
    PageGeometry m_geometry;
    MeasureCache m_measure;
    GlyphPainter m_painter;
    QString *m_collect;

    double m_lineX = 0; // X: the right edge of the line so far
    double m_x = 0; // the drawing x
    double m_y = 0; // Y: the top of the line, and the drawing y
    int m_maxH = 0; // max_h
    int m_maxH1 = 0; // max_h1
    int m_retryAt = 0; // a coloured character moved on to a new line to be tried again
    int m_lastExamined = 0;
};

bool Walker::step(int &s)
{
    int span = 1;
    const QString glyph = glyphAt(m_text, s, &span);
    const QChar c = m_text.charAt(s);
    const bool cr = c == QLatin1Char('\r');
    const bool lineChar = cr || c == QLatin1Char('\n');
    m_lastExamined = s;

    if (!cr) {
        takeFormatting(m_canvas, m_text.attributesAt(s), m_vertical);
        m_x += m_geometry.xgap;
    }
    // A CR is measured in the font the character before it left.
    const int h = m_measure.height();
    if (lineChar)
        m_maxH = m_maxH1;
    else if (h >= m_maxH)
        m_maxH = h;

    if (m_y + h > m_area.height)
        return false;

    if (cr && m_text.charAt(s + 1) == QLatin1Char('\n')) {
        newLine(m_maxH);
        m_maxH1 = m_maxH;
        m_maxH = 0;
        s += 2;
        return true;
    }

    const int w = m_measure.width(glyph);
    m_lineX += w + m_geometry.xgap;
    if (m_lineX > m_area.width) {
        if (m_canvas.foreColour() != 0) {
            // Tried again on a fresh line and still too wide: it fits on no line, and when the
            // lines do not even move down the page would never fill.
            if (m_retryAt == s && m_geometry.ygap + m_maxH <= 0)
                return false;
            m_retryAt = s;
            newLine(m_maxH);
            m_maxH1 = m_maxH;
        } else {
            // A black character at the right edge is dropped; the line advances by its height.
            newLine(h);
            m_maxH1 = h;
            s += span;
        }
        m_maxH = 0;
        return true;
    }

    if (m_collect)
        m_collect->append(glyph);
    m_painter.draw(m_x, m_y, glyph);
    m_x += w;
    m_maxH1 = h;
    s += span;
    return true;
}

// The end of the text reached on page p at position s: page p + 1 begins there (empty), and
// no later page exists.
void recordTextEnd(PageStartTable &table, int page, int s)
{
    table.setElement(page, s);
    for (int i = page + 1; i <= PageStartTable::kLastLaidOutElement; ++i)
        table.setElement(i, 0);
}

// Where a full page leaves the walk: a CR LF that did not fit belongs to no page.
int nextPageStart(const PageText &text, int s)
{
    return isLineEndAt(text, s) ? s + 2 : s;
}

} // namespace

AutoPage drawAutoPage(PageText &text, Canvas &canvas, const DrawParams &params, int startpos)
{
    AutoPage page;
    canvas.setFontSize(kWalkFontSize);
    Walker walker(text, canvas, params, false, &page.drawn);
    if (startpos == 0) {
        walker.clearOnly();
        return page;
    }
    walker.startPage();
    int s = std::max(startpos, 1);
    while (s <= text.length() && walker.step(s)) { }
    walker.finish();
    return page;
}

LayoutPageResult layoutPage(PageText &text, Canvas &canvas, const DrawParams &params,
    PageStartTable &table, const RecordReader &readRecord, int curpage, int scrollPage)
{
    LayoutPageResult result;
    canvas.setFontSize(kWalkFontSize);
    Walker walker(text, canvas, params, false, nullptr);
    const int p = std::max(curpage, 1);
    result.page = p;
    int s;
    if (p == 1) {
        table.setElement(0, 1);
        s = result.startpos = 1;
    } else {
        s = result.startpos = table.pageStart(p);
    }
    walker.readGeometry(readRecord, std::min(p, kPageBound));
    if (result.startpos == 0) {
        walker.clearOnly();
        return result;
    }
    walker.startPage();
    for (;;) {
        if (p >= kPageBound) {
            result.startpos = table.pageStart(scrollPage);
            break;
        }
        if (s > text.length()) {
            recordTextEnd(table, p, s);
            result.startpos = table.pageStart(scrollPage);
            break;
        }
        s = std::max(s, 1);
        if (!walker.step(s)) {
            s = nextPageStart(text, s);
            table.setElement(p, s);
            result.startpos = s;
            break;
        }
    }
    walker.finish();
    return result;
}

std::optional<int> startPageFromAnswer(const QString &answer)
{
    const QString trimmed = answer.trimmed();
    if (trimmed.isEmpty())
        return 1;
    const double p = lang::roundHalfEven(lang::val(trimmed));
    if (!(p >= 0 && p <= kPageBound))
        return std::nullopt;
    return p == 0 ? 1 : int(p);
}

LayoutAllResult layoutAll(PageText &text, Canvas &canvas, const DrawParams &params,
    PageStartTable &table, const RecordReader &readRecord,
    const std::optional<QString> &startAnswer, int scrollPage, const LayoutAllHooks &hooks)
{
    LayoutAllResult result;
    const std::optional<int> start = startPageFromAnswer(startAnswer.value_or(QStringLiteral("1")));
    if (!start) {
        result.end = LayoutAllResult::End::Refused;
        return result;
    }
    WalkBusy::Scope busy(hooks.busy);
    canvas.setFontSize(kWalkFontSize);
    // Nobody sees a page but the one walked when events run and the last one: the characters
    // are kept and drawn only then.
    const bool pumps = hooks.window && hooks.pumpEvents;
    Walker walker(text, canvas, params, true, nullptr);
    PumpSlice slice(hooks.pumpSliceMs, hooks.clock);

    int p = *start;
    int s;
    if (p == 1) {
        table.setElement(0, 1);
        s = 1;
    } else {
        s = table.pageStart(p);
    }
    for (;;) {
        result.lastPage = p;
        walker.readGeometry(readRecord, p);
        walker.startPage();
        bool full = false;
        while (!full) {
            if (pumps && slice.due()) {
                walker.show();
                if (hooks.showPreview)
                    hooks.showPreview();
                hooks.window->pump();
                slice.pumped();
            }
            if (hooks.window && hooks.window->stopRequested()) {
                result.end = LayoutAllResult::End::Stopped;
                walker.finish();
                return result;
            }
            if (p >= kPageBound) {
                result.end = LayoutAllResult::End::PageBound;
                result.startpos = table.pageStart(scrollPage);
                walker.finish();
                return result;
            }
            if (s > text.length()) {
                recordTextEnd(table, p, s);
                result.end = LayoutAllResult::End::TextEnd;
                result.startpos = table.pageStart(scrollPage);
                walker.finish();
                return result;
            }
            s = std::max(s, 1);
            full = !walker.step(s);
        }
        ++p;
        s = nextPageStart(text, s);
        table.setPageStart(p, s);
    }
}

} // namespace layout
