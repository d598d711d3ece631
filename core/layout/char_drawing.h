#pragma once
// Drawing one character of the rich text into the preview, the same for both layouts: the
// character's own formatting goes onto the preview, then its cell is drawn with its top-left
// corner at the drawing position.
#include "core/canvas/canvas.h"
#include "core/richtext/charattributes.h"

#include <QHash>
#include <QString>
#include <vector>

namespace layout
{

// Colour, face (with "@" before it for the vertical variant), size and the four styles of the
// character, each as the editor reports it. A value the preview refuses (a face the system does
// not know, a size out of range) leaves the preview's previous one, and the character is drawn
// with whatever could be set.
void takeFormatting(Canvas &canvas, const richtext::CharAttributes &attributes, bool vertical);

// Whether a character in the canvas's present font, its cell's top-left corner at (x, y) and
// `width` by `height` dots, can put a dot on the picture. Strokes may leave the cell (italics,
// accents, the turned cells of an "@" face), but never by more than the font's size in dots: the
// cell widened by twice that on every side is what is tested. A character that cannot may be left
// undrawn, its advance and the line height still taken from its measures.
bool mayReachPicture(const Canvas &canvas, double x, double y, int width, int height);

// The widths and heights a walk measures, remembered per font: the same measure in the same
// font gives the same dots, and a long text repeats few characters in few fonts. Lives for one
// walk, so a measure put on the canvas later is never shadowed.
class MeasureCache
{
public:
    explicit MeasureCache(const Canvas &canvas)
        : m_canvas(canvas)
    {
    }
    // In the canvas's current font, as textWidth() and textHeight() give them.
    int width(const QString &glyph);
    int height();

private:
    struct Entry {
        CanvasFont font;
        int height = 0;
        QHash<QString, int> widths;
    };
    Entry &current();

    const Canvas &m_canvas;
    std::vector<Entry> m_entries;
    int m_last = -1;
};

// Where a walk's characters go. Live, each is printed at once. Deferred, the page's characters
// are kept with their font and colour and printed only by flush(): a walk that lets no event
// run and clears the preview at every page start leaves just its last page to be seen, so the
// pages before it need not be drawn at all.
class GlyphPainter
{
public:
    GlyphPainter(Canvas &canvas, bool deferred)
        : m_canvas(canvas)
        , m_deferred(deferred)
    {
    }
    // Clears what is drawn (the picture stays), and forgets the page's kept characters.
    void clearPage();
    // In the canvas's present font and colour, the cell's top-left corner at (x, y).
    void draw(double x, double y, const QString &glyph);
    // Prints the kept characters; the canvas's font, colour and drawing position are left as
    // the walk left them.
    void flush();

private:
    struct Glyph {
        double x;
        double y;
        CanvasFont font;
        int colour;
        QString text;
    };
    Canvas &m_canvas;
    bool m_deferred;
    std::vector<Glyph> m_glyphs;
};

} // namespace layout
