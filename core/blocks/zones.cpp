/*
 * Turns the zone boxes into the zone payload, a coloured view of the zones, and the sizes and
 * address to take over for the whole sign or one zone. The boxes count columns and rows from 1
 * with both corners included, so a start loses 1 when it is sent or drawn and an extent is end -
 * start + 1. Texts are read as numbers through v(), so an empty box counts as 0.
 */
#include "core/blocks/zones.h"

#include "core/blocks/block_values.h"
#include "core/blocks/texts.h"
#include "core/canvas/canvas.h"
#include "core/lang/numbers.h"

#include <algorithm>

namespace blocks
{
namespace
{

constexpr int kGreen = 0x00FF00;
constexpr int kMagenta = 0xFF00FF;

double v(const QString &text)
{
    return lang::val(text);
}

// A corner the canvas can take; far-off numbers stay far off without overflowing.
int dot(double x)
{
    return int(std::clamp(lang::roundHalfEven(x), -1e9, 1e9));
}

// X is in 8-dot columns and Y in dots. Columns 1 to 8 and rows 1 to 16 give the corners 0, 0 and
// 63, 15.
void zoneBox(Canvas &c, const QString &x0, const QString &y0, const QString &x1, const QString &y1,
    int colour)
{
    c.box(dot((v(x0) - 1) * 8), dot(v(y0) - 1), dot(v(x1) * 8 - 1), dot(v(y1) - 1), colour);
}

} // namespace

Payload zonePayload(const ZoneBoxes &z)
{
    const QString byteRange = QStringLiteral("0~255");
    auto range = [](const char *name, const QString &r) {
        return texts::blockValueRange(QString::fromUtf8(name), r);
    };
    PayloadBuilder p;
    p.add(lengthByte(z.LEDX), "LEDX", range("整屏長度", QStringLiteral("0~2047")));
    p.add(heightByte(z.LEDY), "LEDY", range("整屏高度", byteRange));
    // FYQX0 or FYQY0 of 0 tells the controller there is no page-flip zone; it then reads none
    // of that zone's values, and one that gives no byte must not hold the block back.
    const bool flipZone = v(z.FYQX0) != 0 && v(z.FYQY0) != 0;
    // addUnread() must not supply the first byte. LEDX and LEDY go in before it, and if either was
    // refused it returns at once.
    auto flipByte = [&](std::optional<quint8> byte, const char *box, const QString &refusal) {
        if (flipZone)
            p.add(byte, box, refusal);
        else
            p.addUnread(byte);
    };
    // A start of 0 is sent as 255, and other starts as one less, so 9 sends 8.
    flipByte(v(z.FYQX0) == 0 ? quint8(255) : lang::toByte(v(z.FYQX0) - 1), "FYQX0",
        range("翻頁區X0", QStringLiteral("0~256")));
    flipByte(v(z.FYQY0) == 0 ? quint8(255) : lang::toByte(v(z.FYQY0) - 1), "FYQY0",
        range("翻頁區Y0", QStringLiteral("0~256")));
    // The far corner goes out as a size: X0 of 9 and X1 of 16 send 8.
    flipByte(lang::toByte(v(z.FYQX1) + 1 - v(z.FYQX0)), "FYQX1",
        range("翻頁區寬度(X1-X0+1)", byteRange));
    flipByte(lang::toByte(v(z.FYQY1) + 1 - v(z.FYQY0)), "FYQY1",
        range("翻頁區高度(Y1-Y0+1)", byteRange));
    // This zone has no form for "absent", so a start of 0 becomes -1, gives no byte and is
    // refused.
    p.add(lang::toByte(v(z.ZXQX0) - 1), "ZXQX0", range("主顯區X0", QStringLiteral("1~256")));
    p.add(lang::toByte(v(z.ZXQY0) - 1), "ZXQY0", range("主顯區Y0", QStringLiteral("1~256")));
    p.add(lang::toByte(v(z.ZXQX1) + 1 - v(z.ZXQX0)), "ZXQX1",
        range("主顯區寬度(X1-X0+1)", byteRange));
    p.add(lang::toByte(v(z.ZXQY1) + 1 - v(z.ZXQY0)), "ZXQY1",
        range("主顯區高度(Y1-Y0+1)", byteRange));
    return p.result();
}

QString drawZoneView(Canvas &canvas, const ZoneBoxes &z, const ClockPreview &clock)
{
    // The canvas has to be cleared before the boxes, since drawClock() clears nothing, and the
    // clock comes last so that it lies over them.
    canvas.cls();
    const bool flipZone = v(z.FYQX0) != 0;
    if (flipZone)
        zoneBox(canvas, z.FYQX0, z.FYQY0, z.FYQX1, z.FYQY1, kGreen);
    QString message = flipZone ? texts::viewFlipZone : texts::viewNoFlipZone;
    // N20Y is the clock-zone flag: 255 gives the clock a fixed zone of its own.
    if (v(clock.positions.fields[N20].y) == 255)
        message += texts::viewClockZone;
    else
        message += flipZone ? texts::viewMainZone : texts::viewNoZones;
    zoneBox(canvas, z.ZXQX0, z.ZXQY0, z.ZXQX1, z.ZXQY1, kMagenta);
    drawClock(canvas, clock);
    return message;
}

// Both sizes must be above 0, so an empty box gives nothing to apply.
std::optional<SizeToApply> fullSignToApply(const ZoneBoxes &z)
{
    const double length = v(z.LEDX);
    const double height = v(z.LEDY);
    if (length <= 0 || height <= 0)
        return std::nullopt;
    return SizeToApply { lang::cstr(length), lang::cstr(height) };
}

std::optional<ZoneToApply> zoneToApply(const ZoneBoxes &z, Zone zone, const QString &PH)
{
    const bool flip = zone == Zone::PageFlip;
    // Columns are turned into dots for the length, while the height is in dots already. X0 of 1
    // and X1 of 8 give 64; an X1 just below X0 gives 0, and nothing is applied.
    const double length = ((flip ? v(z.FYQX1) - v(z.FYQX0) : v(z.ZXQX1) - v(z.ZXQX0)) + 1) * 8;
    const double height = (flip ? v(z.FYQY1) - v(z.FYQY0) : v(z.ZXQY1) - v(z.ZXQY0)) + 1;
    if (length <= 0 || height <= 0)
        return std::nullopt;
    // Page-flip addresses start at 32. A PH of 5 becomes 37 for the page-flip zone, 37 becomes 5
    // for the main zone, and an address already on the right side stays.
    double address = v(PH);
    if (flip && address < 32)
        address += 32;
    else if (!flip && address >= 32)
        address -= 32;
    return ZoneToApply { lang::cstr(length), lang::cstr(height), lang::cstr(address) };
}

} // namespace blocks
