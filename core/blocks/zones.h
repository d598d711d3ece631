#pragma once
// The two display zones of a sign, the page-flip zone and the main zone: the zone block
// (command 0xCC, 10 bytes), the zone view on the preview, and the sizes and addresses that
// applying a zone gives the main window. X counts 8-dot columns from 1, Y dots from 1, and a
// zone runs from its first corner to its last, both included.
#include "core/blocks/checked.h"
#include "core/blocks/clock_positions.h"

#include <QString>
#include <optional>

class Canvas;

namespace blocks
{

struct ZoneBoxes {
    QString FYQX0, FYQY0, FYQX1, FYQY1; // page-flip zone; FYQX0 0: no zones
    QString ZXQX0, ZXQY0, ZXQX1, ZXQY1; // main zone
    QString LEDX, LEDY; // the full sign, dots
};

// The 10 payload bytes, or the first value that gives no byte. LEDX of 2048 or more and LEDY
// of 256 or more are sent as 0; FYQX0 or FYQY0 of 0 is sent as 255. Without a page-flip zone
// (FYQX0 or FYQY0 0) a value of that zone that gives no byte is sent as the byte before it.
Payload zonePayload(const ZoneBoxes &zones);

// The zone view: clears what is drawn, draws the page-flip zone in green (when FYQX0 is not
// 0) and the main zone in magenta, then the clock preview, and gives the message that names
// them. The boxes go where the numbers put them, partly or wholly off the canvas too.
QString drawZoneView(Canvas &canvas, const ZoneBoxes &zones, const ClockPreview &clock);

// What the main window's TextLEN and TextWID receive, as plain decimal text, and for a zone
// the address box PH.
struct SizeToApply {
    QString textLen;
    QString textWid;
};
struct ZoneToApply {
    QString textLen;
    QString textWid;
    QString address;
};

// The full sign (LEDX, LEDY). Nothing to apply when the length or the height is 0 or less:
// the preview cannot take such a size.
std::optional<SizeToApply> fullSignToApply(const ZoneBoxes &zones);

enum class Zone { PageFlip, Main };
// The zone's size; the page-flip zone's controllers answer to the addresses 32..63 and the main
// zone's to 0..31, so the address PH moves into the zone's range (an address already there
// stays). Nothing to apply when the zone's length or height is 0 or less.
std::optional<ZoneToApply> zoneToApply(const ZoneBoxes &zones, Zone zone, const QString &PH);

} // namespace blocks
