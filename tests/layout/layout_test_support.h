/*
 * Gives the layout tests a text and a font measure with known values, plus helpers that read the
 * drawn result back from a canvas. FakeText stands in for the page text that layout code walks
 * through, and FixedMeasure makes character advances plain arithmetic. After drawing, dotsOf and
 * countDots find a piece of text by its colour, so tests give pieces different colours to tell
 * them apart.
 */
#pragma once
#include "core/canvas/canvas.h"
#include "core/canvas/font_faces.h"
#include "core/layout/page_text.h"
#include "core/richtext/charattributes.h"
#include "tests/support/print_qstring.h"

#include <QFontDatabase>
#include <QRect>
#include <memory>
#include <utility>
#include <vector>

namespace layouttest
{

// Colours keep red in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
// notation.
constexpr int kBlack = 0x000000;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;

inline const QString kFace = QStringLiteral("Arial");

inline richtext::CharAttributes attrs(int colour, double size, const QString &face = kFace)
{
    richtext::CharAttributes a;
    a.colour = colour;
    a.fontName = face;
    a.size = size;
    return a;
}

// A text whose characters carry the formatting given piece by piece; it records where a walk
// leaves the selection.
class FakeText : public layout::PageText
{
public:
    FakeText() = default;
    FakeText(const QString &text, const richtext::CharAttributes &a) { add(text, a); }

    FakeText &add(const QString &text, const richtext::CharAttributes &a)
    {
        m_text += text;
        // One entry per UTF-16 unit keeps m_attrs as long as m_text, so one position indexes both.
        m_attrs.insert(m_attrs.end(), size_t(text.size()), a);
        return *this;
    }
    FakeText &add(const QString &text, int colour, double size)
    {
        return add(text, attrs(colour, size));
    }

    int length() const override { return int(m_text.size()); }
    QChar charAt(int pos) const override
    {
        // Positions count from 1; outside the text the result is a null character.
        return pos >= 1 && pos <= length() ? m_text.at(pos - 1) : QChar();
    }
    richtext::CharAttributes attributesAt(int pos) const override
    {
        // Must come before the clamp, whose upper bound would be 0 and lie below its lower bound
        // of 1.
        if (m_attrs.empty())
            return attrs(kBlack, 12);
        return m_attrs[size_t(std::clamp(pos, 1, length()) - 1)];
    }
    void select(int start, int length) override { selection = { start, length }; }

    // Start and length of the last select call; -1 for both means there was none.
    std::pair<int, int> selection { -1, -1 };

private:
    QString m_text;
    std::vector<richtext::CharAttributes> m_attrs;
};

// Known widths and heights: every character is `unit` dots wide per point of its size
// (double for full-width characters when asked), and a font's cell is `heightUnit` dots high
// per point.
class FixedMeasure : public TextMeasure
{
public:
    explicit FixedMeasure(double unit = 1, double heightUnit = 1, bool fullWidthDouble = false)
        : m_unit(unit)
        , m_heightUnit(heightUnit)
        , m_double(fullWidthDouble)
    {
    }
    int width(const CanvasFont &font, const QString &text) const override
    {
        int w = 0;
        // Going by code points counts a surrogate pair as one character. Each width is cut to
        // whole dots before adding: three characters of size 8.5 at unit 1 make 24, not 25.
        for (const uint ch : text.toUcs4())
            w += int(font.size * m_unit * (m_double && isFullWidth(ch) ? 2 : 1));
        return w;
    }
    int height(const CanvasFont &font) const override { return int(font.size * m_heightUnit); }

private:
    double m_unit;
    double m_heightUnit;
    bool m_double;
};

inline std::unique_ptr<Canvas> fixedCanvas(int w, int h, double unit = 1, double heightUnit = 1)
{
    // With unit 2, an 8-point character advances 16 dots.
    return std::make_unique<Canvas>(w, h, std::make_shared<FixedMeasure>(unit, heightUnit));
}

inline bool faceInstalled(const QString &face)
{
    const QString family = installedFace(face);
    // The name found for the face must also be among the families Qt knows, whatever its case.
    return !family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The dots of one colour; an empty rectangle when there are none.
inline QRect dotsOf(const Canvas &c, int colour)
{
    // Starts as a null rectangle, which Qt ignores when uniting, so the first match sets the
    // bounds.
    QRect r;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.point(x, y) == colour)
                r |= QRect(x, y, 1, 1);
    return r;
}

inline int countDots(const Canvas &c, int colour)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            n += c.point(x, y) == colour;
    return n;
}

} // namespace layouttest
