/*
 * Turns the texts of the seven clock fields into the position payload and into a sample drawing.
 * ClockField indexes the box stems, the field names and the positions alike, so all of them must
 * keep the order of the enum, which is also the order on the line. The payload adds XQD before it
 * tests for 255, while the drawing tests the X box alone and uses XQD just to place the text.
 */
#include "core/blocks/clock_positions.h"

#include "core/blocks/texts.h"
#include "core/canvas/canvas.h"
#include "core/lang/numbers.h"

namespace blocks
{
namespace
{

constexpr int kRed = 0x0000FF;

// The stems give the control names that a refusal carries, and the names below give the words the
// operator reads.
const char *const kBoxStems[kClockFields] = { "N20", "N09", "YUE", "RI", "XQ", "SF", "MIAO" };
const char *const kFieldNames[kClockFields] = { "世紀", "年", "月", "日", "星期", "時分", "秒" };

double v(const QString &text)
{
    return lang::val(text);
}

// Compares the text and not its number, so "032" falls through to 12 points.
double previewPoints(const QString &ZKLX)
{
    if (ZKLX == QLatin1String("32"))
        return 24;
    if (ZKLX == QLatin1String("24"))
        return 18;
    if (ZKLX == QLatin1String("5*7"))
        return 6;
    return 12;
}

void printAt(Canvas &c, double x, double y, const QString &text)
{
    c.setCurrentX(x);
    c.setCurrentY(y);
    c.print(text);
}

} // namespace

QString xBoxName(ClockField field)
{
    return QString::fromLatin1(kBoxStems[field]) + QLatin1Char('X');
}

QString yBoxName(ClockField field)
{
    return QString::fromLatin1(kBoxStems[field]) + QLatin1Char('Y');
}

Payload clockPositionPayload(const ClockPositions &positions)
{
    PayloadBuilder p;
    const double offset = v(positions.XQD);
    for (int f = 0; f < kClockFields; ++f) {
        const FieldBoxes &boxes = positions.fields[f];
        const QString name = QString::fromUtf8(kFieldNames[f]);
        const double x = v(boxes.x) + offset;
        const QByteArray xBox = xBoxName(ClockField(f)).toLatin1();
        const QByteArray yBox = yBoxName(ClockField(f)).toLatin1();
        // 255 means a hidden field, so a sum beyond it is capped instead of refused: box 250 with
        // offset 10 sends 255. That leaves values below the range as the ones without a byte,
        // hence the text about 0.
        p.add(x >= 255 ? quint8(255) : lang::toByte(x), xBox.constData(),
            texts::blockBelowZero(name + QStringLiteral("X座標+X_left")));
        // The century's Y is a flag and not a row, so its refusal names the fixed clock zone.
        const QString yName
            = f == N20 ? QStringLiteral("固定時鐘區(20Y)") : name + QStringLiteral("Y座標");
        p.add(lang::toByte(v(boxes.y)), yBox.constData(),
            texts::blockValueRange(yName, QStringLiteral("0~255")));
    }
    return p.result();
}

// The steps between the columns leave room for each field's text. In the 16 set the year runs from
// column 2 to 6, which is 32 dots; in the 32 set it runs from 4 to 12, which is 64.
std::optional<std::array<QString, kClockFields>> defaultXPositions(const QString &ZKLX)
{
    if (ZKLX == QLatin1String("16"))
        return std::array<QString, kClockFields> { QStringLiteral("000"), QStringLiteral("002"),
            QStringLiteral("006"), QStringLiteral("010"), QStringLiteral("015"),
            QStringLiteral("022"), QStringLiteral("027") };
    if (ZKLX == QLatin1String("32"))
        return std::array<QString, kClockFields> { QStringLiteral("000"), QStringLiteral("004"),
            QStringLiteral("012"), QStringLiteral("020"), QStringLiteral("029"),
            QStringLiteral("042"), QStringLiteral("051") };
    return std::nullopt;
}

void drawClock(Canvas &c, const ClockPreview &preview)
{
    const ClockPositions &pos = preview.positions;
    const double points = previewPoints(preview.ZKLX);
    c.setFontName(texts::clockFace);
    c.setFontBold(false);
    c.setFontItalic(false);
    c.setForeColour(kRed);
    c.setFontSize(points);

    // Columns become dots here, so box 6 with XQD 2 starts at 6 * 8 + 16 = 64. Y needs no such
    // step, as it is in dots already.
    const double offset = v(pos.XQD) * 8;
    auto shown = [&](ClockField f) { return v(pos.fields[f].x) < 255; };
    auto x = [&](ClockField f) { return v(pos.fields[f].x) * 8 + offset; };
    // The century's own Y box holds the clock-zone flag, so it takes the year's row.
    auto y = [&](ClockField f) { return v(pos.fields[f == N20 ? N09 : f].y); };
    auto field = [&](ClockField f, const QString &text) {
        if (shown(f))
            printAt(c, x(f), y(f), text);
    };

    if (preview.chinese) {
        field(N20, QStringLiteral("20"));
        field(N09, QStringLiteral("12年"));
        field(YUE, QStringLiteral("10月"));
        field(RI, QStringLiteral("20日"));
        field(XQ, QStringLiteral("星期三"));
        // Time layouts exist for the numbers 32 and 16; with another number the date and weekday
        // are drawn alone.
        const double code = v(preview.ZKLX);
        if (code == 32) {
            // The 32-dot clock font draws its colons half height, between full-height digits.
            if (shown(SF)) {
                // The two hour digits get 32 dots and the colon 8, so the minutes start at 40. The
                // size has to be switched before each print, and the smaller colon is moved 8 dots
                // down.
                c.setFontSize(24);
                printAt(c, x(SF), y(SF), QStringLiteral("12"));
                c.setFontSize(12);
                printAt(c, x(SF) + 32, y(SF) + 8, QStringLiteral(":"));
                c.setFontSize(24);
                printAt(c, x(SF) + 40, y(SF), QStringLiteral("30"));
            }
            // The colon leads here, so the digits start 8 dots on. The size is back at 24
            // afterwards.
            if (shown(MIAO)) {
                c.setFontSize(12);
                printAt(c, x(MIAO), y(MIAO) + 8, QStringLiteral(":"));
                c.setFontSize(24);
                printAt(c, x(MIAO) + 8, y(MIAO), QStringLiteral("00"));
            }
        } else if (code == 16) {
            field(SF, QStringLiteral("12:30"));
            field(MIAO, QStringLiteral(":00"));
        }
        return;
    }
    field(N20, QStringLiteral("20"));
    field(N09, QStringLiteral("12"));
    // With neither century nor year shown the month is written out.
    const bool noYear = v(pos.fields[N20].x) + v(pos.fields[N09].x) == 510;
    field(YUE, noYear ? QStringLiteral("FEB") : QStringLiteral("-06"));
    field(RI, QStringLiteral("-17"));
    field(XQ, QStringLiteral("WED"));
    field(SF, preview.twelveHour ? QStringLiteral("04:30") : QStringLiteral("16:30"));
    field(MIAO, preview.twelveHour ? QStringLiteral(":00AM") : QStringLiteral(":00"));
}

} // namespace blocks
