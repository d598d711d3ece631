/*
 * Puts a character's formatting on the canvas, measures its cell and prints it, at once or later.
 * A walk calls takeFormatting first, because the reach test, the measures and a deferred glyph all
 * read the font then set on the canvas. Deferred glyphs wait for flush() unless clearPage() drops
 * them.
 */
#include "core/layout/char_drawing.h"

#include <cmath>

namespace layout
{

void takeFormatting(Canvas &canvas, const richtext::CharAttributes &a, bool vertical)
{
    canvas.setForeColour(a.colour);
    canvas.setFontName(vertical ? QStringLiteral("@") + a.fontName : a.fontName);
    canvas.setFontSize(a.size);
    canvas.setFontBold(a.bold);
    canvas.setFontItalic(a.italic);
    canvas.setFontStrikethrough(a.strikeThrough);
    canvas.setFontUnderline(a.underline);
}

bool mayReachPicture(const Canvas &canvas, double x, double y, int width, int height)
{
    // Points become dots at 96 per inch: size 12 gives 16, so the reach is 2 * (16 + 2) = 36 dots
    // on every side.
    const double reach = 2 * (std::ceil(canvas.font().size * 96 / 72) + 2);
    return x + width + reach > 0 && x - reach < canvas.width() && y + height + reach > 0
        && y - reach < canvas.height();
}

MeasureCache::Entry &MeasureCache::current()
{
    const CanvasFont &font = m_canvas.font();
    // A run of characters in one font is answered here without the scan.
    if (m_last >= 0 && m_entries[size_t(m_last)].font == font)
        return m_entries[size_t(m_last)];
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].font == font) {
            m_last = int(i);
            return m_entries[i];
        }
    }
    // The push may move the entries, so a reference returned earlier must not be used after
    // another call.
    m_entries.push_back(Entry { font, m_canvas.textHeight(), {} });
    m_last = int(m_entries.size()) - 1;
    return m_entries.back();
}

int MeasureCache::width(const QString &glyph)
{
    Entry &e = current();
    auto it = e.widths.constFind(glyph);
    if (it != e.widths.constEnd())
        return *it;
    const int w = m_canvas.textWidth(glyph);
    e.widths.insert(glyph, w);
    return w;
}

int MeasureCache::height()
{
    return current().height;
}

void GlyphPainter::clearPage()
{
    m_canvas.cls();
    m_glyphs.clear();
}

void GlyphPainter::draw(double x, double y, const QString &glyph)
{
    if (m_deferred) {
        m_glyphs.push_back(Glyph { x, y, m_canvas.font(), m_canvas.foreColour(), glyph });
        return;
    }
    m_canvas.setCurrentX(x);
    m_canvas.setCurrentY(y);
    m_canvas.print(glyph);
}

void GlyphPainter::flush()
{
    if (m_glyphs.empty())
        return;
    // Replaying overwrites font, colour and position. They are put back because a later character
    // whose formatting is refused is drawn with what the walk last set.
    const CanvasFont font = m_canvas.font();
    const int colour = m_canvas.foreColour();
    const double x = m_canvas.currentX();
    const double y = m_canvas.currentY();
    for (const Glyph &g : m_glyphs) {
        m_canvas.setFont(g.font);
        m_canvas.setForeColour(g.colour);
        m_canvas.setCurrentX(g.x);
        m_canvas.setCurrentY(g.y);
        m_canvas.print(g.text);
    }
    m_glyphs.clear();
    m_canvas.setFont(font);
    m_canvas.setForeColour(colour);
    m_canvas.setCurrentX(x);
    m_canvas.setCurrentY(y);
}

} // namespace layout
