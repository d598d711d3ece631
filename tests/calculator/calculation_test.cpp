/*
 * Checks the arithmetic behind the calculator window without opening it. PD16 gives one hex digit
 * and CH10_16 a six-place hex text, while reloadTexts and capacityTexts turn three numbers into
 * the texts of two output boxes. Input without a usable result gives empty texts, or no value from
 * CH10_16.
 */
#include "calculator/calculation.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

// Outside 0 to 15 the result is an empty string, not an error.
TEST(PD16, DigitCharacters)
{
    const struct {
        double hexdigit;
        const char *hexchar;
    } cases[]
        = { { 0, "0" }, { 9, "9" }, { 10, "A" }, { 15, "F" }, { 16, "" }, { -1, "" }, { -15, "" } };
    for (const auto &c : cases)
        EXPECT_EQ(drux::PD16(c.hexdigit), QLatin1String(c.hexchar)) << c.hexdigit;
}

TEST(CH10_16, SixDigitsAndH)
{
    // A place whose value lies outside 0 to 15 adds no character, so the text gets shorter:
    // 2147483647 leaves 2047 for the top place and keeps five Fs.
    const struct {
        double hexval;
        const char *hexstr;
    } cases[] = {
        { 255, "0000FFH" },
        { 1024, "000400H" },
        { 37.5, "000026H" }, // rounded half to even by the first division
        { 18.5, "000012H" }, // 18.5 -> 18
        { 16777215, "FFFFFFH" },
        { 16777216, "00000H" }, // the top digit 16 adds nothing
        { -1, "00000H" }, // the last digit -1 adds nothing
        { -130816, "000H" }, // -1FF00: every digit but the zeros drops out
        { 2147483647, "FFFFFH" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(drux::CH10_16(c.hexval), QString::fromLatin1(c.hexstr)) << c.hexval;
    // One step beyond either end of the signed 32-bit range gives no value.
    EXPECT_FALSE(drux::CH10_16(2147483648.0).has_value());
    EXPECT_FALSE(drux::CH10_16(-2147483649.0).has_value());
}

TEST(ReloadValue, WorkedValuesAndValuesWithoutResult)
{
    // The rows follow 256 - f * 1000000 * d / (384 * b): 11059200 / 3686400 = 3 gives 253. The
    // first text splits the rounded value by 16, so 253 is 15, 13 and 255.75, rounded to 256, is
    // 16, 0.
    const struct {
        double f, d, b;
        // Numbers that are not negative carry a leading space in the place of the sign.
        const char *text4;
        const char *text5;
    } cases[] = {
        { 11.0592, 1, 9600, " 15, 13", " 253" },
        { 11.0592, 1, 115200, " 16, 0", " 255.75" },
        { 11.0592, 1, 300, " 10, 0", " 160" },
        { 11.0592, 2, 9600, " 15, 10", " 250" },
        { 0, 1, 9600, " 16, 0", " 256" }, // empty frequency box
        { 11.0592, 1, 0, "", "" }, // no baud rate
        { 0, 0, 0, "", "" },
        { 1e9, 1, 1, "", "" }, // far beyond 32 bits
        { 11.0592, 1, -9600, " 16, 3", " 259" },
    };
    for (const auto &c : cases) {
        const drux::ReloadTexts t = drux::reloadTexts(c.f, c.d, c.b);
        EXPECT_EQ(t.text4, QLatin1String(c.text4)) << c.f << ' ' << c.d << ' ' << c.b;
        EXPECT_EQ(t.text5, QLatin1String(c.text5)) << c.f << ' ' << c.d << ' ' << c.b;
    }
}

struct CapacityCase {
    double w, h, c;
    const char *text9;
    const char *text10;
};

// A frame takes w * h * c / 8 bytes: 256 * 32 / 8 = 1024 is 0400H, followed by its half, 0200H. In
// the second text the addresses lie one card apart: 30 frames of 1024 bytes are 7800H, from 7900H
// to F100H to 16900H.
const CapacityCase capacityCases[] = {
    { 256, 32, 1,
        "0400H/0200H| 0~1FED0H\r\n( 63, 126, 189, 253)\r\nRAM1024 * 1= 126 Frame\r\n"
        "RAM1024 * 2= 253 Frame",
        "007900H/00F100H/016900H\r\n( 30, 60, 90, 120)= 120\r\nRAM61256= 30 Frame" },
    { 64, 16, 1,
        "0080H/0040H| 0~1FEE0H\r\n( 511, 1020, 1531, 2043)\r\nRAM1024 * 1= 1020 Frame\r\n"
        "RAM1024 * 2= 2043 Frame",
        "007E80H/00FC00H/017980H\r\n( 251, 502, 753, 1004)= 1004\r\nRAM61256= 251 Frame" },
    { 100, 3, 1,
        "0026H/0013H| 0~1FEEDH\r\n( 1723, 3441, 5164, 6889)\r\nRAM1024 * 1= 3441 Frame\r\n"
        "RAM1024 * 2= 6889 Frame",
        "007D12H/00F925H/017538H\r\n( 847, 1694, 2541, 3388)= 3388\r\nRAM61256= 847 Frame" },
    { 2048, 256, 2,
        "0000H/0000H| 0~1FCF0H\r\n(-1,-1,-2,-1)\r\nRAM1024 * 1=-1 Frame\r\nRAM1024 * 2=-1 Frame",
        "000H/000H/000H\r\n(-1,-2,-3,-4)=-4\r\nRAM61256=-1 Frame" },
    // No result: a frame that rounds to 0 bytes, one of 2^31 bytes and more, a colour count
    // times height beyond 32 bits.
    { 0, 32, 1, "", "" },
    { 3, 1, 1, "", "" }, // 0.375 bytes round to 0
    { 256, 0, 1, "", "" },
    { 17179869184.0, 1, 1, "", "" }, // 2^34 / 8 = 2^31 bytes
    { 0.000008, 1e12, 1, "", "" },
};

class Capacity : public ::testing::TestWithParam<CapacityCase>
{
};

TEST_P(Capacity, Texts)
{
    const CapacityCase &c = GetParam();
    const drux::CapacityTexts t = drux::capacityTexts(c.w, c.h, c.c);
    EXPECT_EQ(t.text9, QLatin1String(c.text9));
    EXPECT_EQ(t.text10, QLatin1String(c.text10));
}

// The empty prefix leaves the tests named Capacity.Texts/0 and so on.
INSTANTIATE_TEST_SUITE_P(, Capacity, ::testing::ValuesIn(capacityCases));

} // namespace
