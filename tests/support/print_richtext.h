/*
 * Lets a failed comparison of formatting show readable values, and builds the expected values from
 * a few arguments. GoogleTest finds the PrintTo() overloads by the namespace of their argument, so
 * they have to stay in `richtext`.
 */
#pragma once
// Rich-text formatting in tests: a readable print for GoogleTest and a short way to write one.
#include "core/richtext/charattributes.h"

#include <QByteArray>
#include <optional>
#include <ostream>
#include <utility>

namespace richtext
{

inline void PrintTo(const CharAttributes &a, std::ostream *os)
{
    *os << "{colour 0x" << std::hex << a.colour << std::dec << ", \"" << a.fontName.toStdString()
        << "\", " << a.size << "pt" << (a.bold ? ", bold" : "") << (a.italic ? ", italic" : "")
        << (a.underline ? ", underline" : "") << (a.strikeThrough ? ", strike" : "") << '}';
}

// Prints only the attributes that are set, each followed by a comma: bold set to false alone gives
// "{not bold, }", and nothing set gives "{}".
inline void PrintTo(const SelectionAttributes &a, std::ostream *os)
{
    *os << '{';
    if (a.colour)
        *os << "colour 0x" << std::hex << *a.colour << std::dec << ", ";
    if (a.fontName)
        *os << '"' << a.fontName->toStdString() << "\", ";
    if (a.size)
        *os << *a.size << "pt, ";
    const std::pair<const std::optional<bool> &, const char *> styles[] = { { a.bold, "bold" },
        { a.italic, "italic" }, { a.underline, "underline" }, { a.strikeThrough, "strike" } };
    for (const auto &[style, name] : styles) {
        // Tests whether a value is present, not whether it is true.
        if (style)
            *os << (*style ? "" : "not ") << name << ", ";
    }
    *os << '}';
}

// `styles` holds b, i, u and s for bold, italic, underline and strike-through.
inline CharAttributes attrs(int colour, const QString &font, double size, const char *styles = "")
{
    CharAttributes a;
    a.colour = colour;
    a.fontName = font;
    a.size = size;
    const QByteArray s(styles);
    a.bold = s.contains('b');
    a.italic = s.contains('i');
    a.underline = s.contains('u');
    a.strikeThrough = s.contains('s');
    return a;
}

// Red sits in the lowest byte and blue in the highest, so yellow, red plus green, is 0x00FFFF.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kYellow = 0x00FFFF;
constexpr int kBlue = 0xFF0000;

} // namespace richtext
