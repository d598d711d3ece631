/*
 * Fixes the number rules of the lang functions: reading a number from text, rounding,
 * range-checked conversion, whole division and writing numbers back as text. Each test walks a
 * table of inputs and expected results. Values that do not fit come back as an empty optional,
 * except in clampedFloor, which moves them to the nearer bound. Rounding is half to even in most
 * of the functions, but formatZeros and the floor functions go their own way, so one cannot stand
 * in for another.
 */
#include "core/lang/numbers.h"
#include "tests/support/print_qstring.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// val skips leading blanks, tabs and line breaks, then takes the longest number it can and ignores
// the rest. Text without a number gives 0, so a caller cannot tell "abc" from "000".
TEST(Numbers, ValOfLeadingNumber)
{
    struct Case {
        const char *text;
        double value;
    };
    // E and D both start an exponent, but one without digits is dropped: "12e+" is 12. A number
    // too large for a double gives 0, not infinity. A sign must touch its number, so "- 3" is 0.
    const Case cases[] = {
        { "", 0 }, { "05", 5 }, { "12abc", 12 }, { "11.0592", 11.0592 }, { "96MHz", 96 },
        { "   42", 42 }, { "\t 7", 7 }, { "\r\n3", 3 }, { "-1", -1 }, { "+8", 8 }, { "-.5", -0.5 },
        { ".25x", 0.25 }, { "1.2.3", 1.2 }, { "1e3", 1000 }, { "1E+2", 100 }, { "25e-1", 2.5 },
        { "1D2", 100 }, { "12e", 12 }, { "12e+", 12 }, { "0240", 240 }, { "000", 0 }, { "abc", 0 },
        { "-", 0 }, { ".", 0 }, { "+-3", 0 }, { "- 3", 0 }, { "1 2", 1 }, { "&H10", 0 },
        { "1e400", 0 }, { "\xef\xbc\x91", 0 }, // a full-width digit is no digit
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(lang::val(QString::fromUtf8(c.text)), c.value) << "text: " << c.text;
}

TEST(Numbers, RoundHalfEven)
{
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The last value is 2^52 + 1,
    // where doubles are 1 apart; adding 0.5 and flooring would turn it into 2^52 + 2.
    const double cases[][2] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { 3.5, 4 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -2.5, -2 },
        { 2.4999, 2 },
        { 2.5001, 3 },
        { -2.6, -3 },
        { 7, 7 },
        { 255.5, 256 },
        { 254.5, 254 },
        { 4503599627370497, 4503599627370497 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(lang::roundHalfEven(c[0]), c[1]) << "x: " << c[0];
}

TEST(Numbers, ConversionsFailOutsideRange)
{
    struct Case {
        double x;
        std::optional<int> byte;
        std::optional<int> integer;
        std::optional<long long> lng;
    };
    // The value is rounded first and checked against the range afterwards. So -0.5 becomes 0 and
    // fits a byte, while 255.5 becomes 256 and does not; -32768.5 rounds to -32768 and still fits
    // an integer.
    const Case cases[] = {
        { 0, 0, 0, 0 },
        { 255, 255, 255, 255 },
        { 255.4, 255, 255, 255 },
        { 255.5, std::nullopt, 256, 256 },
        { 256, std::nullopt, 256, 256 },
        { -0.5, 0, 0, 0 },
        { -0.6, std::nullopt, -1, -1 },
        { -1, std::nullopt, -1, -1 },
        { 2.5, 2, 2, 2 },
        { 32767.5, std::nullopt, std::nullopt, 32768 },
        { -32768.5, std::nullopt, -32768, -32768 },
        { -32769, std::nullopt, std::nullopt, -32769 },
        { 2147483647.4, std::nullopt, std::nullopt, 2147483647 },
        { 2147483647.5, std::nullopt, std::nullopt, std::nullopt },
        { -2147483648.5, std::nullopt, std::nullopt, -2147483648LL },
        { -2147483649.0, std::nullopt, std::nullopt, std::nullopt },
        { kNaN, std::nullopt, std::nullopt, std::nullopt },
        { kInf, std::nullopt, std::nullopt, std::nullopt },
        { -kInf, std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        const auto b = lang::toByte(c.x);
        const auto i = lang::toInteger(c.x);
        const auto l = lang::toLong(c.x);
        // Widening to the type of the table keeps an absent result absent, so a failed conversion
        // cannot pass as 0.
        EXPECT_EQ(b ? std::optional<int>(*b) : std::nullopt, c.byte) << "x: " << c.x;
        EXPECT_EQ(i ? std::optional<int>(*i) : std::nullopt, c.integer) << "x: " << c.x;
        EXPECT_EQ(l ? std::optional<long long>(*l) : std::nullopt, c.lng) << "x: " << c.x;
    }
}

TEST(Numbers, WholePartsFailOrClampOutsideRange)
{
    struct Case {
        double x;
        std::optional<long long> floored;
        int clamped; // into 0..999
    };
    // Flooring goes towards minus infinity, so -0.1 gives -1, and the range is checked after it:
    // 2147483647.9 still fits, but -2147483648.5 floors to one below the lowest value. With
    // clamping, NaN ends at the lower bound.
    const Case cases[] = {
        { 0, 0, 0 },
        { 2.9, 2, 2 },
        { -0.1, -1, 0 },
        { 998.99, 998, 998 },
        { 999.5, 999, 999 },
        { 1000, 1000, 999 },
        { 2147483647.9, 2147483647, 999 },
        { 2147483648.0, std::nullopt, 999 },
        { -2147483648.5, std::nullopt, 0 },
        { -2147483648.0, -2147483648LL, 0 },
        { 1e300, std::nullopt, 999 },
        { -1e300, std::nullopt, 0 },
        { kNaN, std::nullopt, 0 },
        { kInf, std::nullopt, 999 },
        { -kInf, std::nullopt, 0 },
    };
    for (const Case &c : cases) {
        const auto f = lang::floorToLong(c.x);
        EXPECT_EQ(f ? std::optional<long long>(*f) : std::nullopt, c.floored) << "x: " << c.x;
        EXPECT_EQ(lang::clampedFloor(c.x, 0, 999), c.clamped) << "x: " << c.x;
    }
}

TEST(Numbers, IntegerDivisionAndRemainder)
{
    struct Case {
        double a, b;
        std::optional<int> quotient, remainder;
    };
    // Both operands are rounded half to even before dividing, the quotient is cut towards zero and
    // the remainder takes the sign of the dividend: -7 by 2 gives -3 and -1. The lowest value
    // divided by -1 has no quotient that fits, yet its remainder is 0; a plain C++ % on those ints
    // is undefined, so this pair needs care.
    const Case cases[] = {
        { 253, 16, 15, 13 },
        { 255.75, 16, 16, 0 }, // 255.75 rounds to 256
        { 160, 16, 10, 0 },
        { -7, 2, -3, -1 },
        { 7, -2, -3, 1 },
        { -7, -2, 3, -1 },
        { 2.5, 1.5, 1, 0 }, // 2 \ 2
        { 3.5, 2.5, 2, 0 }, // 4 \ 2
        { 65536, 480, 136, 256 },
        { 5, 0, std::nullopt, std::nullopt },
        { 5, 0.4, std::nullopt, std::nullopt }, // divisor rounds to 0
        { 2147483648.0, 2, std::nullopt, std::nullopt },
        { 2, -2147483649.0, std::nullopt, std::nullopt },
        { -2147483648.0, -1, std::nullopt, 0 },
        { -2147483648.0, 1, -2147483647 - 1, 0 },
        { kNaN, 1, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        const auto q = lang::idiv(c.a, c.b);
        const auto r = lang::imod(c.a, c.b);
        EXPECT_EQ(q ? std::optional<int>(*q) : std::nullopt, c.quotient) << c.a << " \\ " << c.b;
        EXPECT_EQ(r ? std::optional<int>(*r) : std::nullopt, c.remainder) << c.a << " mod " << c.b;
    }
}

TEST(Numbers, NumberAsText)
{
    struct Case {
        double x;
        const char *str;
        const char *cstr;
    };
    // str puts a blank where a minus would stand and drops the zero before the point; cstr does
    // neither. Both keep 15 significant digits, which turns 0.1 + 0.2 into .3. Whole numbers of up
    // to 15 digits are written out and 1E+15 is the first with an exponent; on the small side
    // 0.0001 is still plain and 0.00001 is not. Negative zero loses its sign.
    const Case cases[] = {
        { 253, " 253", "253" },
        { 255.75, " 255.75", "255.75" },
        { -1, "-1", "-1" },
        { 0, " 0", "0" },
        { -0.0, " 0", "0" },
        { 0.5, " .5", "0.5" },
        { -0.25, "-.25", "-0.25" },
        { 11.0592, " 11.0592", "11.0592" },
        { 1.0 / 3, " .333333333333333", "0.333333333333333" },
        { 2.0 / 3, " .666666666666667", "0.666666666666667" },
        { 123456789012345, " 123456789012345", "123456789012345" },
        { 1e15, " 1E+15", "1E+15" },
        { 1234567890123456, " 1.23456789012346E+15", "1.23456789012346E+15" },
        { -1e20, "-1E+20", "-1E+20" },
        { 1e100, " 1E+100", "1E+100" },
        { 0.0001, " .0001", "0.0001" },
        { 0.00001, " 1E-05", "1E-05" },
        { 0.000015, " 1.5E-05", "1.5E-05" },
        { 0.1 + 0.2, " .3", "0.3" },
        { 1000000, " 1000000", "1000000" },
        { 130800 - 32, " 130768", "130768" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lang::str(c.x), QString::fromLatin1(c.str)) << "x: " << c.x;
        EXPECT_EQ(lang::cstr(c.x), QString::fromLatin1(c.cstr)) << "x: " << c.x;
    }
}

TEST(Numbers, Hexadecimal)
{
    struct Case {
        double x;
        std::optional<QString> hex;
    };
    // The value is rounded half to even first, so 15.5 becomes 16 and shows as "10", while 14.5
    // becomes 14. Negative values appear as 32-bit two's complement, which always fills eight
    // digits.
    const Case cases[] = {
        { 0, QStringLiteral("0") },
        { 255, QStringLiteral("FF") },
        { 130768, QStringLiteral("1FED0") },
        { 15.5, QStringLiteral("10") },
        { 14.5, QStringLiteral("E") },
        { -1, QStringLiteral("FFFFFFFF") },
        { -256, QStringLiteral("FFFFFF00") },
        { -2147483648.0, QStringLiteral("80000000") },
        { 2147483647, QStringLiteral("7FFFFFFF") },
        { 2147483648.0, std::nullopt },
        { kNaN, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(lang::hex(c.x), c.hex) << "x: " << c.x;
}

TEST(Numbers, ZeroPaddedField)
{
    struct Case {
        double x;
        int digits;
        const char *text;
    };
    // The digit count is a minimum: 1234 in three digits stays whole, and the minus sign is not
    // counted, so -5 gives "-005". Here 2.5 rounds up to 3, where roundHalfEven gives 2. A value
    // that rounds to zero loses its sign.
    const Case cases[] = {
        { 8, 3, "008" },
        { 240, 4, "0240" },
        { 0, 3, "000" },
        { 1234, 3, "1234" },
        { 7, 2, "07" },
        { 100, 2, "100" },
        { -5, 3, "-005" },
        { 2.5, 3, "003" },
        { 1.4999, 2, "01" },
        { -0.4, 3, "000" },
        { 12, 0, "12" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(lang::formatZeros(c.x, c.digits), QString::fromLatin1(c.text))
            << c.x << " in " << c.digits;
}

} // namespace
