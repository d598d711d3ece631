#pragma once
// The places of the seven clock fields on the sign: the clock position block (command 0xA5,
// 14 bytes), the default X positions of a clock font, and the sample clock of the preview.
#include "core/blocks/checked.h"

#include <QString>
#include <array>
#include <optional>

class Canvas;

namespace blocks
{

// The fields in the order of the block.
enum ClockField { N20, N09, YUE, RI, XQ, SF, MIAO, kClockFields };

// X in 8-dot columns (255: the field is not shown), Y in dots. N20's Y is no row: it is the
// clock-zone flag (255: the clock has a fixed zone of its own).
struct FieldBoxes {
    QString x = QStringLiteral("000");
    QString y = QStringLiteral("000");
};

struct ClockPositions {
    QString XQD = QStringLiteral("000"); // offset added to every X, 8-dot columns
    std::array<FieldBoxes, kClockFields> fields;
};

// The boxes' names, "N20X" / "N20Y" and so on.
QString xBoxName(ClockField field);
QString yBoxName(ClockField field);

// The 14 payload bytes, X before Y for each field, or the first value that gives no byte. An
// X plus XQD of 255 or more is sent as 255.
Payload clockPositionPayload(const ClockPositions &positions);

// The default X boxes for the clock font code: for exactly "16" or "32"; nothing for any
// other text ("016" too).
std::optional<std::array<QString, kClockFields>> defaultXPositions(const QString &ZKLX);

struct ClockPreview {
    ClockPositions positions;
    QString ZKLX = QStringLiteral("16");
    bool chinese = false; // the main window's menu ZWSZ is checked
    bool twelveHour = false; // the main window's menu XS12 is checked
};

// Draws the sample clock over what the canvas shows, in red, face "細明體"; clears nothing.
// The type size follows the exact text of ZKLX, the Chinese hour layout its number. A field
// whose X box (without XQD) is 255 or more is not drawn. The face, size and colour stay set.
void drawClock(Canvas &canvas, const ClockPreview &preview);

} // namespace blocks
