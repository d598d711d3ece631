#pragma once
// The font of the preview and the measure of a text in it. Layout that needs exact widths measures
// through a TextMeasure, so a test can put a measure with known widths in place of the fonts.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <unordered_map>

struct CanvasFont {
    QString name = QStringLiteral("Times New Roman"); // as set, "@" for the vertical variant
    double size = 12; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const CanvasFont &o) const
    {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic
            && underline == o.underline && strikethrough == o.strikethrough;
    }
    bool operator!=(const CanvasFont &o) const { return !(*this == o); }
};

// One preview dot is one screen pixel of a 96 dpi display.
int pointsToDots(double points);

// The installed font that draws a CanvasFont: its stand-in face (for a face the system lacks,
// the name as given, which the font matching substitutes), the size in whole dots, the
// styles, and no anti-aliasing or kerning, so that every dot drawn is a full colour and a
// text's width is the sum of its characters' widths.
QFont qtFont(const CanvasFont &font);

// Fonts are measured against a picture, not the screen, so that a display's resolution or scaling
// can never make a measure differ from what drawing into the preview gives.
QFontMetrics canvasFontMetrics(const QFont &font);

// The character cell of a font as the preview draws it: its height in dots, which is also the
// line height, and how far below the cell's top the baseline lies.
struct CellMetrics {
    int height = 0;
    int baseline = 0;
};
CellMetrics cellMetrics(const CanvasFont &font);

// A text's glyphs as drawing leaves them, cut to the dots they light: `ink` is the mask of those
// dots alone (white on black), its top-left corner `offset` from the drawing position's cell
// corner. Empty when the text lights nothing.
struct GlyphMask {
    QImage ink;
    QPoint offset;
};

// What drawing and measuring need of one CanvasFont: the installed font, its metrics against a
// picture and its cell. Shaping a text is what measuring and drawing it cost, and a page repeats
// few texts (its characters, one by one) in a font, so each text's advance and glyphs are kept
// the first time they are taken: the same text in the same font always gives the same.
struct FontObjects {
    FontObjects(const QFont &f, const QFontMetrics &m, const CellMetrics &c)
        : font(f)
        , metrics(m)
        , cell(c)
    {
    }

    QFont font;
    QFontMetrics metrics;
    CellMetrics cell;

    // metrics.horizontalAdvance(text)
    int advance(const QString &text) const;
    // The mask of the text; `inCell` keeps an underline inside the cell. Valid until the next call.
    const GlyphMask &glyphs(const QString &text, bool inCell) const;

    mutable QHash<QString, int> advances;
    mutable QHash<QString, GlyphMask> masks[2]; // by inCell
    mutable qsizetype maskBytes = 0;
    mutable GlyphMask uncached;
};

// The font objects of the fonts in use, made once each: building a QFont and resolving its
// metrics costs more than drawing or measuring a character, and a text has few fonts. Only the
// installed fonts decide what a CanvasFont gives, so what is kept never goes stale.
class FontCache
{
public:
    FontCache() = default;
    // A copy starts empty: what it points at belongs to the cache it was copied from.
    FontCache(const FontCache &) { }
    FontCache &operator=(const FontCache &other)
    {
        if (this != &other)
            *this = FontCache();
        return *this;
    }
    FontCache &operator=(FontCache &&) = default;

    // Valid until the next call.
    const FontObjects &of(const CanvasFont &font);

private:
    struct Hash {
        size_t operator()(const CanvasFont &font) const;
    };
    // A message with more distinct fonts than this starts the cache afresh.
    static constexpr size_t kMostFonts = 64;
    std::unordered_map<CanvasFont, FontObjects, Hash> m_known;
    const CanvasFont *m_lastFont = nullptr;
    const FontObjects *m_last = nullptr;
};

class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // Width in dots of the text drawn in the font (the advance of the drawing position).
    virtual int width(const CanvasFont &font, const QString &text) const = 0;
    // Height in dots of the font's character cell, which is also its line height.
    virtual int height(const CanvasFont &font) const = 0;
};

// The measure of the installed fonts, the one the preview draws with.
class FontTextMeasure : public TextMeasure
{
public:
    int width(const CanvasFont &font, const QString &text) const override;
    int height(const CanvasFont &font) const override;

private:
    mutable FontCache m_fonts;
};
