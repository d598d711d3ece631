/*
 * Turns the texts of the tool's boxes into a Shape and hands it to the canvas, and formats dot
 * positions as text for other boxes. Numbers pass through boxNumber and the style through
 * shapeStyle, so half-typed input still gives a usable Shape. Nothing here keeps state.
 */
#include "core/drawing/shapes.h"

#include "core/canvas/canvas.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"

#include <cmath>

namespace drawing
{

ShapeStyle shapeStyle(const QString &styleText)
{
    const QString t = lang::trim(styleText);
    if (t.isEmpty())
        return ShapeStyle::Line;
    if (t == QLatin1String("B"))
        return ShapeStyle::Box;
    if (t == QLatin1String("BF"))
        return ShapeStyle::FilledBox;
    return ShapeStyle::None;
}

QString normalizedStyleText(const QString &styleText)
{
    const QString t = lang::trim(styleText);
    if (t == QLatin1String("b"))
        return QStringLiteral("B");
    if (t == QLatin1String("bf"))
        return QStringLiteral("BF");
    return styleText;
}

QString nextStyleText(const QString &styleText)
{
    const QString t = lang::trim(styleText);
    if (t.isEmpty())
        return QStringLiteral("B");
    if (t == QLatin1String("B"))
        return QStringLiteral("BF");
    // The blank trims to empty, so the next call starts the cycle again with "B".
    return QStringLiteral(" ");
}

int boxNumber(const QString &text)
{
    // Both ways of having no usable number end in 0: text without one, and a value toLong refuses.
    return lang::toLong(lang::val(text)).value_or(0);
}

QString steppedBox(const QString &text, int delta)
{
    return lang::cstr(lang::val(text) + delta);
}

Shape shapeFromBoxes(const QString &x0, const QString &y0, const QString &x1, const QString &y1,
    const QString &colour, const QString &style)
{
    // An empty colour box therefore gives colour 0, not the 255 a default Shape has.
    return { boxNumber(x0), boxNumber(y0), boxNumber(x1), boxNumber(y1), boxNumber(colour),
        shapeStyle(style) };
}

bool drawShape(Canvas &canvas, const Shape &s)
{
    switch (s.style) {
    case ShapeStyle::Line:
        return canvas.line(s.x0, s.y0, s.x1, s.y1, s.colour);
    case ShapeStyle::Box:
        return canvas.box(s.x0, s.y0, s.x1, s.y1, s.colour);
    case ShapeStyle::FilledBox:
        return canvas.filledBox(s.x0, s.y0, s.x1, s.y1, s.colour);
    case ShapeStyle::None:
        break;
    }
    return false;
}

QString zoneColumnText(double x)
{
    // Dot 12 gives floor(1.5) + 1 = 2.
    return lang::cstr(std::floor(x / 8) + 1);
}

QString zoneRowText(double y)
{
    return lang::cstr(y + 1);
}

int byteColumn(int x)
{
    // Integer division would round towards zero and put dot -1 in column 1; floor gives -1, hence
    // column 0.
    return static_cast<int>(std::floor(x / 8.0)) + 1;
}

bool coordinateBoxShown(int x, int y, const QString &lengthText, const QString &heightText)
{
    // Dots count from 0, so a length of 64 shows the box up to x = 63. An empty height box counts
    // as 0 and hides it for every y from 0 up.
    return y <= lang::val(heightText) - 1 && x <= lang::val(lengthText) - 1;
}

QString coordinateBoxText(int x, int y)
{
    return QStringLiteral("X=") + lang::str(x + 1) + QStringLiteral(",Y=") + lang::str(y + 1)
        + QStringLiteral("\r\nX=") + QString::number(byteColumn(x)) + QLatin1Char('.')
        + QString::number(x % 8) + QStringLiteral("byte");
}

} // namespace drawing
