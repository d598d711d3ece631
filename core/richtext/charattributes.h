#pragma once
// The formatting of one character as the rich-text editor reports it, and the form in which a
// selection reports it (an attribute that differs within the selection is absent).
#include <QColor>
#include <QString>
#include <optional>

namespace richtext
{

// Face and size of text that carries no font of its own: the editor's font, which plain text set
// into the editor, imported text files and RTF without a font table take.
QString defaultFontName();
constexpr double kDefaultFontSize = 12.0;

struct CharAttributes {
    int colour = 0; // 0x00BBGGRR, red in the low byte
    QString fontName;
    double size = kDefaultFontSize; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;

    bool operator==(const CharAttributes &o) const
    {
        return colour == o.colour && fontName == o.fontName && size == o.size && bold == o.bold
            && italic == o.italic && underline == o.underline && strikeThrough == o.strikeThrough;
    }
    bool operator!=(const CharAttributes &o) const { return !(*this == o); }
};

// The default font, black, no styles.
CharAttributes defaultAttributes();

// Attributes of a selection: an attribute that is not the same for every character of the
// selection is absent. The same struct is the change set of a selection: every attribute present
// is applied, every absent one left as it is.
struct SelectionAttributes {
    std::optional<int> colour;
    std::optional<QString> fontName;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeThrough;

    static SelectionAttributes of(const CharAttributes &a)
    {
        return { a.colour, a.fontName, a.size, a.bold, a.italic, a.underline, a.strikeThrough };
    }
    bool operator==(const SelectionAttributes &o) const
    {
        return colour == o.colour && fontName == o.fontName && size == o.size && bold == o.bold
            && italic == o.italic && underline == o.underline && strikeThrough == o.strikeThrough;
    }
};

inline int colourValue(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
inline QColor colourOf(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace richtext
