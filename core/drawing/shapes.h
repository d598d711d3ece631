#pragma once
// The line and box tool's shapes on the preview, and the values its boxes hold.
#include <QString>

class Canvas;

namespace drawing
{

enum class ShapeStyle { Line, Box, FilledBox, None };

// The style box's text, blanks off both ends: "" a line, "B" a hollow box, "BF" a filled box,
// anything else (also "b" or "Bf") no shape.
ShapeStyle shapeStyle(const QString &styleText);
// What the style box's change makes of its text: a trimmed "b" becomes "B" and "bf" becomes
// "BF"; other texts stay as typed.
QString normalizedStyleText(const QString &styleText);
// The double-click cycle: "" -> "B" -> "BF" -> " ", anything else -> " ".
QString nextStyleText(const QString &styleText);

// A corner or colour box's number: its leading number rounded half to even, 0 when it holds no
// number (also while it is being retyped) or one beyond 32 bits.
int boxNumber(const QString &text);
// The box's number stepped by delta, as a plain number ("0000" and +1 gives "1"). No bound.
QString steppedBox(const QString &text, int delta);

struct Shape {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int colour = 255; // 0x00BBGGRR
    ShapeStyle style = ShapeStyle::Line;
};

// The shape from the four corner boxes, the colour box and the style box.
Shape shapeFromBoxes(const QString &x0, const QString &y0, const QString &x1, const QString &y1,
    const QString &colour, const QString &style);

// Draws the shape: a line from the first corner towards the second (without the second dot),
// or a box with both corners included. Nothing for the style None or a colour outside
// 0..0xFFFFFF; false then.
bool drawShape(Canvas &canvas, const Shape &shape);

// The zone boxes' units: X as the 8-dot column (dots 0..7 are column 1), Y as the 1-based row,
// written as plain numbers.
QString zoneColumnText(double x);
QString zoneRowText(double y);

// The coordinate box over the sign area is shown while the dot lies within the sign's length
// and height, as the length and height boxes give them (no number counts as 0); there is no
// lower bound. Its text for the dot (12, 4): "X= 13,Y= 5" CR LF "X=2.4byte".
bool coordinateBoxShown(int x, int y, const QString &lengthText, const QString &heightText);
QString coordinateBoxText(int x, int y);

// The 8-dot column of a dot, rounded down for dots left of the picture too.
int byteColumn(int x);

} // namespace drawing
