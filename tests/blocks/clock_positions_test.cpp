/*
 * Checks a sign's clock from two sides: clockPositionPayload turns the position boxes into bytes
 * or a refusal, and drawClock paints a sample clock at those positions on a Canvas. Both add the
 * offset XQD to the X boxes, which count columns of 8 dots, while Y boxes count single dots. The
 * preview is compared dot by dot with a second canvas on which expected() prints the same texts,
 * and that comparison is skipped where the font is not installed.
 */
#include "core/blocks/clock_positions.h"
#include "core/canvas/canvas.h"
#include "core/canvas/font_faces.h"
#include "tests/blocks/block_test_support.h"

#include <QFontDatabase>
#include <functional>

namespace
{

using blocks::ClockPositions;
using namespace blocks; // the field names

// Canvas colours have red in the low byte, unlike QRgb, where this value would be blue.
constexpr int kRed = 0x0000FF;

// The X boxes as the window loads them, every Y and XQD "000".
ClockPositions formLoad()
{
    ClockPositions p;
    const char *xs[] = { "000", "002", "006", "010", "015", "022", "027" };
    // xs follows the field index, N20, N09, YUE, RI, XQ, SF, MIAO, and needs an entry for each of
    // the kClockFields.
    for (int f = 0; f < kClockFields; ++f)
        p.fields[f].x = xs[f];
    return p;
}

TEST(ClockPositionBlock, TheFormLoadPositions)
{
    // Two bytes a field, X then Y: 015 gives 0f 00 and 027 gives 1b 00.
    EXPECT_TRUE(isPayload(
        blocks::clockPositionPayload(formLoad()), hex("0000 0200 0600 0a00 0f00 1600 1b00")));
}

struct PositionCase {
    const char *what;
    std::function<void(ClockPositions &)> change;
    const char *bytes;
};

void PrintTo(const PositionCase &c, std::ostream *os)
{
    *os << c.what;
}

class ClockPositionValues : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(ClockPositionValues, GiveTheirBytes)
{
    ClockPositions p = formLoad();
    GetParam().change(p);
    EXPECT_TRUE(isPayload(blocks::clockPositionPayload(p), hex(GetParam().bytes)));
}

// An X sum above 255 is held at ff: 250 + 10 = 260 and 200 + 100 = 300 both give it, while 27 + 10
// = 37 gives 25. An empty X box counts as 0, so the offset 100 alone gives 64. A Y box takes no
// offset; 2.5 rounds to the even 2.
INSTANTIATE_TEST_SUITE_P(Rules, ClockPositionValues,
    ::testing::Values(PositionCase { "SFX 250 and XQD 010",
                          [](auto &p) {
                              p.fields[SF].x = "250";
                              p.XQD = "010";
                          },
                          "0a00 0c00 1000 1400 1900 ff00 2500" },
        PositionCase { "SFX 255", [](auto &p) { p.fields[SF].x = "255"; },
            "0000 0200 0600 0a00 0f00 ff00 1b00" },
        PositionCase { "SFX 200 and XQD 100",
            [](auto &p) {
                p.fields[SF].x = "200";
                p.XQD = "100";
                for (int f = 0; f < kClockFields; ++f)
                    if (f != SF)
                        p.fields[f].x = "";
            },
            "6400 6400 6400 6400 6400 ff00 6400" },
        PositionCase { "N20Y 255 and rows",
            [](auto &p) {
                p.fields[N20].y = "255";
                p.fields[N09].y = "016";
                p.fields[MIAO].y = "2.5";
            },
            "00ff 0210 0600 0a00 0f00 1600 1b02" },
        PositionCase { "empty boxes",
            [](auto &p) {
                p.fields[YUE].x = "";
                p.fields[YUE].y = "";
                p.XQD = "";
            },
            "0000 0200 0000 0a00 0f00 1600 1b00" }));

TEST(ClockPositionBlock, AnOffsetBelowZeroTakesAFieldBelow255)
{
    ClockPositions p = formLoad();
    p.XQD = "-10";
    for (FieldBoxes &f : p.fields)
        f.x = "020";
    // 255 gets no special treatment in the sum: 255 - 10 = 245, which is f5, just as 20 - 10 gives
    // 0a.
    p.fields[SF].x = "255";
    EXPECT_TRUE(
        isPayload(blocks::clockPositionPayload(p), hex("0a00 0a00 0a00 0a00 0a00 f500 0a00")));
}

struct PositionRefusal {
    std::function<void(ClockPositions &)> change;
    const char *box;
    const char *text;
};

class ClockPositionRefusals : public ::testing::TestWithParam<PositionRefusal>
{
};

TEST_P(ClockPositionRefusals, NameTheBoxAndItsRange)
{
    ClockPositions p = formLoad();
    GetParam().change(p);
    EXPECT_TRUE(isRefusal(blocks::clockPositionPayload(p), QString::fromLatin1(GetParam().box),
        QString::fromUtf8(GetParam().text)));
}

// An X sum below 0 is refused, though one above 255 is held there; a Y box is refused on either
// side of 0 to 255. With -10 the year at 002 falls below 0 too, but the century comes first and is
// the one named.
INSTANTIATE_TEST_SUITE_P(NoByte, ClockPositionRefusals,
    ::testing::Values(
        // N20X 000 with the offset -10: the sum was sent as a repeat of 0xA5.
        PositionRefusal {
            [](auto &p) { p.XQD = "-10"; }, "N20X", "世紀X座標+X_left不能小於0,不能發送!" },
        PositionRefusal {
            [](auto &p) { p.fields[SF].x = "-1"; }, "SFX", "時分X座標+X_left不能小於0,不能發送!" },
        PositionRefusal { [](auto &p) { p.fields[N20].y = "256"; }, "N20Y",
            "固定時鐘區(20Y)應為0~255,不能發送!" },
        PositionRefusal {
            [](auto &p) { p.fields[XQ].y = "-1"; }, "XQY", "星期Y座標應為0~255,不能發送!" },
        PositionRefusal {
            [](auto &p) { p.fields[MIAO].y = "300"; }, "MIAOY", "秒Y座標應為0~255,不能發送!" }));

TEST(DefaultClockPositions, OnlyTheExactCodes16And32HaveThem)
{
    using X = std::array<QString, kClockFields>;
    // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(
        blocks::defaultXPositions("16"), (X { "000", "002", "006", "010", "015", "022", "027" }));
    EXPECT_EQ(
        blocks::defaultXPositions("32"), (X { "000", "004", "012", "020", "029", "042", "051" }));
    // The code is compared as text, without trimming or reading a number, so 016 and a 16 with a
    // blank give nothing.
    for (const char *other : { "016", "24", "5*7", "", " 16", "32 " })
        EXPECT_FALSE(blocks::defaultXPositions(other)) << other;
}

// ---- the clock preview ------------------------------------------------------------------

// One text the preview should draw: where, in which size.
struct Print {
    const char *text;
    double x, y, points;
};

struct PreviewCase {
    const char *what;
    bool chinese;
    bool twelveHour;
    const char *ZKLX;
    std::function<void(ClockPositions &)> change;
    // Chinese 5*7 and 24 list no time at all, and Chinese 32 splits it: the digits at 24 points,
    // each colon at 12 points and 8 dots lower.
    std::vector<Print> prints;
};

void PrintTo(const PreviewCase &c, std::ostream *os)
{
    *os << c.what;
}

// X positions of the defaults for "16" and "32", every row 0 but the year's.
ClockPositions positionsFor(const char *code)
{
    ClockPositions p;
    const auto xs = blocks::defaultXPositions(code);
    // The optional is dereferenced unchecked, so call this with 16 or 32; other codes have no
    // defaults.
    for (int f = 0; f < kClockFields; ++f)
        p.fields[f].x = (*xs)[f];
    // N20's own Y is left alone, so a century drawn at row 4 shows that it follows this box.
    p.fields[N09].y = "004";
    return p;
}

// The canvas as it should look: the texts printed one by one in the preview's face and red.
Canvas expected(const std::vector<Print> &prints)
{
    Canvas c(480, 64);
    c.setFontName(QStringLiteral("細明體"));
    c.setForeColour(kRed);
    for (const Print &p : prints) {
        c.setFontSize(p.points);
        c.setCurrentX(p.x);
        c.setCurrentY(p.y);
        c.print(QString::fromUtf8(p.text));
    }
    return c;
}

class ClockPreviewDots : public ::testing::TestWithParam<PreviewCase>
{
protected:
    void SetUp() override
    {
        // installedFace gives the family to look for. Skipping in SetUp keeps the test body from
        // running and reports the case as skipped, not failed.
        const QString family = installedFace(QStringLiteral("細明體"));
        if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
            GTEST_SKIP() << "font " << family.toStdString() << " is not installed";
    }
};

TEST_P(ClockPreviewDots, DrawEachFieldInItsPlaceAndSize)
{
    const PreviewCase &pc = GetParam();
    blocks::ClockPreview preview;
    // Codes such as 24, 5*7 and 016 have no default positions and borrow those of 16; ZKLX below
    // still carries the real code, which sets the text size.
    preview.positions = positionsFor(QString::fromLatin1(pc.ZKLX) == "32" ? "32" : "16");
    if (pc.change)
        pc.change(preview.positions);
    preview.ZKLX = pc.ZKLX;
    preview.chinese = pc.chinese;
    preview.twelveHour = pc.twelveHour;
    Canvas c(480, 64);
    blocks::drawClock(c, preview);

    const Canvas want = expected(pc.prints);
    int lit = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            ASSERT_EQ(c.point(x, y), want.point(x, y)) << "(" << x << ", " << y << ")";
            lit += c.point(x, y) == kRed;
        }
    // Two blank canvases would match as well, so red dots are demanded: seven texts need more than
    // 28.
    EXPECT_GT(lit, int(pc.prints.size()) * 4);
}

// Defaults of "16": x 0, 16, 48, 80, 120, 176, 216; of "32": 0, 32, 96, 160, 232, 336, 408.
// The century takes the year's row.
INSTANTIATE_TEST_SUITE_P(Languages, ClockPreviewDots,
    ::testing::Values(
        PreviewCase { "Chinese 16", true, false, "16", nullptr,
            { { "20", 0, 4, 12 }, { "12年", 16, 4, 12 }, { "10月", 48, 0, 12 },
                { "20日", 80, 0, 12 }, { "星期三", 120, 0, 12 }, { "12:30", 176, 0, 12 },
                { ":00", 216, 0, 12 } } },
        PreviewCase { "Chinese 32", true, false, "32", nullptr,
            { { "20", 0, 4, 24 }, { "12年", 32, 4, 24 }, { "10月", 96, 0, 24 },
                { "20日", 160, 0, 24 }, { "星期三", 232, 0, 24 }, { "12", 336, 0, 24 },
                { ":", 368, 8, 12 }, { "30", 376, 0, 24 }, { ":", 408, 8, 12 },
                { "00", 416, 0, 24 } } },
        PreviewCase { "Chinese 5*7", true, false, "5*7", nullptr,
            { { "20", 0, 4, 6 }, { "12年", 16, 4, 6 }, { "10月", 48, 0, 6 }, { "20日", 80, 0, 6 },
                { "星期三", 120, 0, 6 } } },
        PreviewCase { "Chinese 24", true, false, "24", nullptr,
            { { "20", 0, 4, 18 }, { "12年", 16, 4, 18 }, { "10月", 48, 0, 18 },
                { "20日", 80, 0, 18 }, { "星期三", 120, 0, 18 } } },
        PreviewCase { "Chinese 016", true, false, "016", nullptr,
            { { "20", 0, 4, 12 }, { "12年", 16, 4, 12 }, { "10月", 48, 0, 12 },
                { "20日", 80, 0, 12 }, { "星期三", 120, 0, 12 }, { "12:30", 176, 0, 12 },
                { ":00", 216, 0, 12 } } },
        PreviewCase { "English 16", false, false, "16", nullptr,
            { { "20", 0, 4, 12 }, { "12", 16, 4, 12 }, { "-06", 48, 0, 12 }, { "-17", 80, 0, 12 },
                { "WED", 120, 0, 12 }, { "16:30", 176, 0, 12 }, { ":00", 216, 0, 12 } } },
        PreviewCase { "English 32, 12-hour", false, true, "32", nullptr,
            { { "20", 0, 4, 24 }, { "12", 32, 4, 24 }, { "-06", 96, 0, 24 },
                { "-17", 160, 0, 24 }, { "WED", 232, 0, 24 }, { "04:30", 336, 0, 24 },
                { ":00AM", 408, 0, 24 } } },
        PreviewCase { "English 5*7", false, false, "5*7", nullptr,
            { { "20", 0, 4, 6 }, { "12", 16, 4, 6 }, { "-06", 48, 0, 6 }, { "-17", 80, 0, 6 },
                { "WED", 120, 0, 6 }, { "16:30", 176, 0, 6 }, { ":00", 216, 0, 6 } } },
        PreviewCase { "English 24", false, false, "24", nullptr,
            { { "20", 0, 4, 18 }, { "12", 16, 4, 18 }, { "-06", 48, 0, 18 },
                { "-17", 80, 0, 18 }, { "WED", 120, 0, 18 }, { "16:30", 176, 0, 18 },
                { ":00", 216, 0, 18 } } },
        PreviewCase { "English without century and year", false, false, "16",
            [](auto &p) {
                // 255 hides a field. With century and year both gone, the English month is printed
                // as FEB instead of -06.
                p.fields[N20].x = "255";
                p.fields[N09].x = "255";
            },
            { { "FEB", 48, 0, 12 }, { "-17", 80, 0, 12 }, { "WED", 120, 0, 12 },
                { "16:30", 176, 0, 12 }, { ":00", 216, 0, 12 } } },
        // The skip looks at the X box alone: XQD moves the fields but never hides one.
        PreviewCase { "offset and hidden fields", true, false, "16",
            [](auto &p) {
                // Two columns are 16 dots: the year moves from 16 to (2 + 2) * 8 = 32.
                p.XQD = "002";
                // 300 hides the day just as 255 would.
                p.fields[RI].x = "300";
                // 254 still counts as shown, and the preview does not hold the sum at 255 as the
                // payload does: (254 + 2) * 8 = 2048, beyond the 480-dot canvas.
                p.fields[SF].x = "254";
                p.fields[MIAO].y = "020";
            },
            { { "20", 16, 4, 12 }, { "12年", 32, 4, 12 }, { "10月", 64, 0, 12 },
                { "星期三", 136, 0, 12 }, { "12:30", 2048, 0, 12 }, { ":00", 232, 20, 12 } } }),
    [](const auto &info) {
        QString name = QString::fromUtf8(info.param.what);
        for (QChar &c : name)
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        return name.toStdString();
    });

TEST(ClockPreview, DrawsOverWhatIsThereAndLeavesItsFontSet)
{
    Canvas c(480, 64);
    // A white dot away from the texts, which start at row 4 or above. It would be lost if
    // drawClock cleared the canvas first.
    c.pset(400, 60, 0xFFFFFF);
    blocks::ClockPreview preview;
    preview.positions = positionsFor("16");
    preview.ZKLX = "24";
    blocks::drawClock(c, preview);
    EXPECT_EQ(c.point(400, 60), 0xFFFFFF);
    EXPECT_EQ(c.font().name, QStringLiteral("細明體"));
    // 24 * 3 / 4 = 18 points, as 16 gives 12 and 32 gives 24. Code that draws on the canvas
    // afterwards must set its own font and colour, because drawClock does not restore them.
    EXPECT_EQ(c.font().size, 18);
    EXPECT_EQ(c.foreColour(), kRed);
}

} // namespace
