/*
 * Checks the bytes, refusals, preview drawing and text sizes that the zone functions derive from a
 * set of text boxes. The tests start from one valid sign, example(), change a box or two and
 * compare the result with a hand-worked value. Columns in the boxes count units of 8 dots from 1
 * and rows count single dots from 1, while bytes and canvas dots count from 0. A page-flip zone
 * whose X0 or Y0 reads as 0 is not in use, and many cases turn on that rule.
 */
#include "core/blocks/texts.h"
#include "core/blocks/zones.h"
#include "core/canvas/canvas.h"
#include "tests/blocks/block_test_support.h"

#include <functional>

namespace
{

using blocks::Zone;
using blocks::ZoneBoxes;

// Colours hold red in the low byte, so pure red is 0x0000FF further down. Green and magenta read
// the same in either byte order.
constexpr int kGreen = 0x00FF00;
constexpr int kMagenta = 0xFF00FF;

// Full sign 240 x 32, page-flip zone 1,17 to 8,32, main zone 9,17 to 30,32.
ZoneBoxes example()
{
    ZoneBoxes z;
    z.FYQX0 = "001";
    z.FYQY0 = "017";
    z.FYQX1 = "008";
    z.FYQY1 = "032";
    z.ZXQX0 = "009";
    z.ZXQY0 = "017";
    z.ZXQX1 = "030";
    z.ZXQY1 = "032";
    z.LEDX = "240";
    z.LEDY = "032";
    return z;
}

// No clock field shown, so only the zones are drawn.
blocks::ClockPreview noClock()
{
    // Just the x boxes are changed. The y boxes keep their starting values, so a test can still
    // set one of them to raise the clock zone flag.
    blocks::ClockPreview c;
    for (blocks::FieldBoxes &f : c.positions.fields)
        f.x = "255";
    return c;
}

TEST(ZoneBlock, TheSignOf240By32WithBothZones)
{
    // Worked through: 240 / 8 = 30 (1e) and 32 (20) for the sign, then first column 1 - 1 = 0,
    // first row 17 - 1 = 16 (10), width 8 - 1 + 1 = 8 and height 32 - 17 + 1 = 16 for the
    // page-flip zone. The main zone follows in the same order: 8, 16, 30 - 9 + 1 = 22 (16) and 16.
    EXPECT_TRUE(isPayload(blocks::zonePayload(example()), hex("1e20 0010 0810 0810 1610")));
}

struct ZoneCase {
    const char *what;
    // Edits a fresh copy of the example, so a case states just what differs from the valid sign.
    std::function<void(ZoneBoxes &)> change;
    const char *bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZoneCase. Failures then show the case by name instead of as raw bytes.
void PrintTo(const ZoneCase &c, std::ostream *os)
{
    *os << c.what;
}

class ZoneValues : public ::testing::TestWithParam<ZoneCase>
{
};

TEST_P(ZoneValues, GiveTheirBytes)
{
    ZoneBoxes z = example();
    GetParam().change(z);
    EXPECT_TRUE(isPayload(blocks::zonePayload(z), hex(GetParam().bytes)));
}

// The sign width is sent divided by 8: 2040 gives 255 (ff), while 2048 gives 256, which goes out
// as 00. The height is sent as it is, so 256 becomes 00 there too.
INSTANTIATE_TEST_SUITE_P(Rules, ZoneValues,
    ::testing::Values(
        // No page-flip zone: its first column is 255 and its width counts from 0.
        ZoneCase { "FYQX0 0", [](auto &z) { z.FYQX0 = "0"; }, "1e20 ff10 0910 0810 1610" },
        ZoneCase { "FYQX0 and FYQY0 0",
            [](auto &z) {
                z.FYQX0 = "000";
                // An empty box reads as 0. Both first positions become 0 - 1, sent as ff, and the
                // height is 32 - 0 + 1 = 33 (21).
                z.FYQY0 = "";
            },
            "1e20 ffff 0921 0810 1610" },
        ZoneCase { "LEDX 2040", [](auto &z) { z.LEDX = "2040"; }, "ff20 0010 0810 0810 1610" },
        ZoneCase { "LEDX 2048", [](auto &z) { z.LEDX = "2048"; }, "0020 0010 0810 0810 1610" },
        ZoneCase { "LEDY 256", [](auto &z) { z.LEDY = "256"; }, "1e00 0010 0810 0810 1610" },
        ZoneCase { "LEDY 255", [](auto &z) { z.LEDY = "255"; }, "1eff 0010 0810 0810 1610" },
        ZoneCase {
            "main zone of one column", [](auto &z) { z.ZXQX1 = "9"; }, "1e20 0010 0810 0810 0110" },
        ZoneCase {
            "main zone of no column", [](auto &z) { z.ZXQX1 = "8"; }, "1e20 0010 0810 0810 0010" },
        // Without a page-flip zone the controller reads none of its values: one that gives no
        // byte goes out as the byte before it.
        ZoneCase { "FYQX0 0, width 256",
            [](auto &z) {
                z.FYQX0 = "0";
                // 255 - 0 + 1 = 256 gives no byte, so the width repeats the first row's 10 before
                // it.
                z.FYQX1 = "255";
            },
            "1e20 ff10 1010 0810 1610" },
        ZoneCase { "FYQX0 0, width below 0",
            [](auto &z) {
                z.FYQX0 = "0";
                // -5 - 0 + 1 = -4 gives no byte either, and the 10 is repeated again.
                z.FYQX1 = "-5";
            },
            "1e20 ff10 1010 0810 1610" },
        ZoneCase { "FYQY0 0, height 256",
            [](auto &z) {
                z.FYQY0 = "0";
                // Here the height is 256, and the byte before it is the width, 08.
                z.FYQY1 = "255";
            },
            "1e20 00ff 0808 0810 1610" },
        ZoneCase { "FYQY0 0, first column and width give no byte",
            [](auto &z) {
                z.FYQY0 = "0";
                // First column 299 repeats the sign height 20. Width 8 - 300 + 1 = -291 repeats
                // the ff of the first row, and the height is 33 (21).
                z.FYQX0 = "300";
            },
            "1e20 20ff ff21 0810 1610" },
        ZoneCase { "FYQX0 and FYQY0 0, width and height 256",
            [](auto &z) {
                z.FYQX0 = "0";
                z.FYQY0 = "0";
                z.FYQX1 = "255";
                // A repeat can itself be repeated: the ff of the first row fills the width, and
                // that copy fills the height.
                z.FYQY1 = "255";
            },
            "1e20 ffff ffff 0810 1610" }));

struct ZoneRefusal {
    std::function<void(ZoneBoxes &)> change;
    // Name of the box the refusal must point to. For a bad width or height this is the X1 or Y1
    // box, not the X0 or Y0 box.
    const char *box;
    const char *text;
};

class ZoneRefusals : public ::testing::TestWithParam<ZoneRefusal>
{
};

TEST_P(ZoneRefusals, NameTheBoxAndItsRange)
{
    ZoneBoxes z = example();
    GetParam().change(z);
    EXPECT_TRUE(isRefusal(blocks::zonePayload(z), QString::fromLatin1(GetParam().box),
        QString::fromUtf8(GetParam().text)));
}

// The limits apply to the derived size, not to the box itself: ZXQX1 = 7 gives 7 - 9 + 1 = -1 and
// FYQY1 = 999 gives 999 - 17 + 1 = 983. X0 and Y0 may be 0 for the page-flip zone, where it means
// no zone, but start at 1 for the main zone.
INSTANTIATE_TEST_SUITE_P(NoByte, ZoneRefusals,
    ::testing::Values(
        ZoneRefusal { [](auto &z) { z.LEDX = "-8"; }, "LEDX", "整屏長度應為0~2047,不能發送!" },
        ZoneRefusal { [](auto &z) { z.LEDY = "-1"; }, "LEDY", "整屏高度應為0~255,不能發送!" },
        ZoneRefusal { [](auto &z) { z.FYQX0 = "300"; }, "FYQX0", "翻頁區X0應為0~256,不能發送!" },
        ZoneRefusal { [](auto &z) { z.FYQY0 = "-3"; }, "FYQY0", "翻頁區Y0應為0~256,不能發送!" },
        ZoneRefusal {
            [](auto &z) { z.FYQX1 = "-5"; }, "FYQX1", "翻頁區寬度(X1-X0+1)應為0~255,不能發送!" },
        ZoneRefusal {
            [](auto &z) { z.FYQY1 = "999"; }, "FYQY1", "翻頁區高度(Y1-Y0+1)應為0~255,不能發送!" },
        ZoneRefusal { [](auto &z) { z.ZXQX0 = "0"; }, "ZXQX0", "主顯區X0應為1~256,不能發送!" },
        ZoneRefusal { [](auto &z) { z.ZXQY0 = "400"; }, "ZXQY0", "主顯區Y0應為1~256,不能發送!" },
        // A last column before the first: the negative width was sent as a repeat of byte 8.
        ZoneRefusal {
            [](auto &z) { z.ZXQX1 = "7"; }, "ZXQX1", "主顯區寬度(X1-X0+1)應為0~255,不能發送!" },
        ZoneRefusal {
            [](auto &z) { z.ZXQY1 = "015"; }, "ZXQY1", "主顯區高度(Y1-Y0+1)應為0~255,不能發送!" },
        // The main zone is always in use.
        ZoneRefusal { [](auto &z) {
                         z.FYQX0 = "0";
                         z.ZXQX1 = "7";
                     },
            "ZXQX1", "主顯區寬度(X1-X0+1)應為0~255,不能發送!" },
        ZoneRefusal { [](auto &z) {
                         z.FYQY0 = "0";
                         // The page-flip height of 256 is passed over because that zone is off, so
                         // the first refusal is the one for the main zone's Y0.
                         z.FYQY1 = "255";
                         z.ZXQY0 = "400";
                     },
            "ZXQY0", "主顯區Y0應為1~256,不能發送!" }));

// Every dot of the outline from (x0, y0) to (x1, y1) has the colour, and so many dots in all.
void expectOutline(const Canvas &c, int x0, int y0, int x1, int y1, int colour)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const bool edge = (x == x0 || x == x1) && y >= y0 && y <= y1;
            const bool side = (y == y0 || y == y1) && x >= x0 && x <= x1;
            if (edge || side) {
                EXPECT_EQ(c.point(x, y), colour) << "(" << x << ", " << y << ")";
            }
            // Counts the colour over the whole canvas, so a stray dot elsewhere fails the total
            // below.
            n += c.point(x, y) == colour;
        }
    // Two full rows plus two columns without their corners: 0,16 to 63,31 has 2 * 64 + 2 * 14 =
    // 156 dots. This needs x1 > x0 and y1 > y0, or dots would be counted twice.
    EXPECT_EQ(n, 2 * (x1 - x0 + 1) + 2 * (y1 - y0 - 1));
}

TEST(ZoneView, DrawsBothZonesAndNamesThem)
{
    Canvas c(240, 32);
    c.pset(100, 5, 0xFFFFFF); // drawn before: the view clears it
    const QString message = blocks::drawZoneView(c, example(), noClock());
    EXPECT_EQ(message, QStringLiteral("翻頁區,主顯區,時鐘選擇顯示"));
    // Columns 1 to 8 cover dots (1 - 1) * 8 = 0 to 8 * 8 - 1 = 63, and rows 17 to 32 become 16 to
    // 31.
    expectOutline(c, 0, 16, 63, 31, kGreen);
    expectOutline(c, 64, 16, 239, 31, kMagenta);
    EXPECT_EQ(c.point(100, 5), 0);
}

TEST(ZoneView, WithoutAPageFlipZoneOnlyTheMainZoneIsDrawn)
{
    Canvas c(240, 32);
    ZoneBoxes z = example();
    z.FYQX0 = "0";
    EXPECT_EQ(
        blocks::drawZoneView(c, z, noClock()), QStringLiteral("無翻頁區,無分區,時鐘選擇顯示"));
    expectOutline(c, 64, 16, 239, 31, kMagenta);
}

TEST(ZoneView, TheClockZoneFlagIsReported)
{
    blocks::ClockPreview clock = noClock();
    // This one y box turns the last part of the message into the clock zone text.
    clock.positions.fields[blocks::N20].y = "255";
    Canvas c(240, 32);
    EXPECT_EQ(blocks::drawZoneView(c, example(), clock), QStringLiteral("翻頁區,主顯區,時鐘區"));
    ZoneBoxes z = example();
    // With the clock flag set the main zone is still named without a page-flip zone. The text for
    // an undivided sign appears when both are absent, as in the test above.
    z.FYQX0 = "";
    EXPECT_EQ(blocks::drawZoneView(c, z, clock), QStringLiteral("無翻頁區,主顯區,時鐘區"));
}

TEST(ZoneView, BoxesOffTheCanvasAreCutOff)
{
    Canvas c(240, 32);
    ZoneBoxes z = example();
    z.ZXQX1 = "999";
    z.ZXQY1 = "999";
    blocks::drawZoneView(c, z, noClock());
    EXPECT_EQ(c.point(64, 20), kMagenta);
    EXPECT_EQ(c.point(100, 16), kMagenta);
    // The right and bottom edges lie far outside the canvas. They are dropped, not drawn along its
    // border, so this corner stays black.
    EXPECT_EQ(c.point(239, 31), 0);
}

TEST(ZoneView, DrawsTheClockAfterTheZones)
{
    Canvas c(240, 32);
    blocks::ClockPreview clock; // every field at row 0
    blocks::drawZoneView(c, example(), clock);
    int red = 0;
    // Rows 0 to 15 lie above both zones, so the red dots counted here come from the clock.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 240; ++x)
            red += c.point(x, y) == 0x0000FF;
    EXPECT_GT(red, 10);
}

TEST(ApplyZone, GivesTheZoneSizeAndMovesTheAddressIntoItsRange)
{
    const auto flip = blocks::zoneToApply(example(), Zone::PageFlip, "5");
    ASSERT_TRUE(flip);
    EXPECT_EQ(flip->textLen, QStringLiteral("64"));
    EXPECT_EQ(flip->textWid, QStringLiteral("16"));
    EXPECT_EQ(flip->address, QStringLiteral("37"));
    // Feeds the moved address back in: 5 went up by 32 to 37 for the page-flip zone and comes down
    // to 5 for the main one. The length is 22 columns * 8 = 176 dots.
    const auto main = blocks::zoneToApply(example(), Zone::Main, flip->address);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->textLen, QStringLiteral("176"));
    EXPECT_EQ(main->textWid, QStringLiteral("16"));
    EXPECT_EQ(main->address, QStringLiteral("5"));
}

TEST(ApplyZone, AnAddressAlreadyInTheRangeStays)
{
    // Page-flip addresses start at 32 and main zone addresses end at 31. Leading zeros are
    // dropped, and an empty address counts as 0.
    struct {
        Zone zone;
        const char *ph;
        const char *want;
    } const cases[] = {
        { Zone::PageFlip, "040", "40" },
        { Zone::PageFlip, "31", "63" },
        { Zone::PageFlip, "32", "32" },
        { Zone::Main, "031", "31" },
        { Zone::Main, "32", "0" },
        { Zone::Main, "", "0" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ph);
        const auto r = blocks::zoneToApply(example(), c.zone, c.ph);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->address, QString::fromLatin1(c.want));
    }
}

TEST(ApplyZone, NothingToApplyForAZoneOfNoLengthOrHeight)
{
    ZoneBoxes z = example();
    z.FYQX1 = "000"; // 0 - 1 + 1 columns
    EXPECT_FALSE(blocks::zoneToApply(z, Zone::PageFlip, "5"));
    // Starts again from the valid sign, so the second refusal is due to the main zone alone.
    z = example();
    z.ZXQY1 = "010"; // before the first row
    EXPECT_FALSE(blocks::zoneToApply(z, Zone::Main, "5"));
    z.ZXQY1 = "017"; // one row
    EXPECT_TRUE(blocks::zoneToApply(z, Zone::Main, "5"));
}

TEST(ApplyFullSign, GivesLedxAndLedyAsPlainNumbers)
{
    ZoneBoxes z = example();
    z.LEDX = "0160";
    const auto r = blocks::fullSignToApply(z);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->textLen, QStringLiteral("160"));
    EXPECT_EQ(r->textWid, QStringLiteral("32"));
    for (const char *bad : { "0", "", "-16" }) {
        z.LEDX = bad;
        EXPECT_FALSE(blocks::fullSignToApply(z)) << bad;
        // Restores a valid width before the height is spoiled, so each refusal has a single cause.
        z.LEDX = "160";
        z.LEDY = bad;
        EXPECT_FALSE(blocks::fullSignToApply(z)) << bad;
        z.LEDY = "32";
    }
}

} // namespace
