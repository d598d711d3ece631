/*
 * Computes the calculator's results and formats them as text, keeping no state between calls. Both
 * computations take plain doubles, divide through the checked whole-number functions of lang, and
 * return empty texts as soon as one of those has no result. The capacity computation also writes
 * its sizes and addresses through the hexadecimal converter, which in turn takes its digits from
 * PD16.
 */
#include "calculator/calculation.h"

#include "core/lang/numbers.h"
#include "core/lang/textfile.h"

#include <cmath>
#include <cstdint>

namespace drux
{

QString PD16(double hexdigit)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        // The comparison is exact, so a value with a fraction matches no digit and gives an empty
        // string.
        if (hexdigit == i)
            return QString(QLatin1Char(digits[i]));
    }
    return QString();
}

// Takes off one digit per power from 16^5 down to 16^1 and leaves the units for last. 38400 gives
// 0, 0, then 9 with rest 1536, 6 with rest 0, then 0 and 0: "009600H".
std::optional<QString> CH10_16(double hexval)
{
    QString hexstr;
    for (int k = 5; k >= 1; --k) {
        const double power = std::pow(16.0, k);
        const std::optional<int32_t> hexdigit = lang::idiv(hexval, power);
        const std::optional<int32_t> rest = lang::imod(hexval, power);
        if (!hexdigit || !rest)
            return std::nullopt;
        hexstr += PD16(*hexdigit);
        hexval = *rest;
    }
    hexstr += PD16(hexval);
    hexstr += QLatin1Char('H');
    return hexstr;
}

ReloadTexts reloadTexts(double f, double d, double b)
{
    if (b == 0)
        return {};
    // With 11.0592, 1 and 9600 the quotient is 28800 / 9600 = 3, so v is 253 and the texts are
    // "15,13" and "253".
    const double v = 256 - ((f * d * 1000000) / 384) / b;
    const std::optional<int32_t> high = lang::idiv(v, 16);
    const std::optional<int32_t> low = lang::imod(v, 16);
    if (!high || !low)
        return {};
    return { lang::str(*high) + QLatin1Char(',') + lang::str(*low), lang::str(v) };
}

CapacityTexts capacityTexts(double w, double h, double c)
{
    // Eight dots share a byte: 256 x 32 dots in one plane take 32 * 32 = 1024 bytes.
    const double p = w / 8 * h * c;
    const double q = 130800 - c * h;
    const std::optional<QString> hexP = CH10_16(p);
    const std::optional<QString> hexHalf = CH10_16(p / 2);
    const std::optional<QString> hexQ = lang::hex(q);
    const std::optional<int32_t> big1 = lang::idiv(65536, p);
    const std::optional<int32_t> bigQ = lang::idiv(q, p);
    const std::optional<int32_t> big2 = lang::idiv(131072, p);
    const std::optional<int32_t> small = lang::idiv(32256, p);
    if (!hexP || !hexHalf || !hexQ || !big1 || !bigQ || !big2 || !small)
        return {};

    // The differences are taken in 64 bits because results that each fit 32 bits can leave that
    // range when combined. For p = 1024 and h * c = 32 the quotients 64, 127, 128 and 31 give d1 =
    // 63, d2 = 63, d3 = 64 and s = 30.
    const int64_t d1 = int64_t(*big1) - 1;
    const int64_t d2 = (int64_t(*bigQ) - 1) - d1;
    const int64_t d3 = (int64_t(*big2) - 1) - d1;
    const int64_t s = int64_t(*small) - 1;
    const double ps = p * double(s);
    const std::optional<QString> card1 = CH10_16(ps + 256);
    const std::optional<QString> card2 = CH10_16(2 * ps + 256);
    const std::optional<QString> card3 = CH10_16(3 * ps + 256);
    if (!card1 || !card2 || !card3)
        return {};

    const auto n = [](int64_t x) { return lang::str(double(x)); };
    CapacityTexts t;
    // The sums are running totals: with the numbers above they read 63, 126, 189 and 253, and the
    // second and fourth are repeated as the frame counts.
    t.text9 = hexP->right(5) + QLatin1Char('/') + hexHalf->right(5) + QStringLiteral("| 0~") + *hexQ
        + QLatin1Char('H') + textfile::lineEnd + QLatin1Char('(') + n(d1) + QLatin1Char(',')
        + n(d1 + d2) + QLatin1Char(',') + n(d1 + d2 + d1) + QLatin1Char(',') + n(d1 + d2 + d1 + d3)
        + QLatin1Char(')') + textfile::lineEnd + QStringLiteral("RAM1024 * 1=") + n(d1 + d2)
        + QStringLiteral(" Frame") + textfile::lineEnd + QStringLiteral("RAM1024 * 2=")
        + n(d1 + d2 + d1 + d3) + QStringLiteral(" Frame");
    t.text10 = *card1 + QLatin1Char('/') + *card2 + QLatin1Char('/') + *card3 + textfile::lineEnd
        + QLatin1Char('(') + n(s) + QLatin1Char(',') + n(2 * s) + QLatin1Char(',') + n(3 * s)
        + QLatin1Char(',') + n(4 * s) + QLatin1Char(')') + QLatin1Char('=') + n(4 * s)
        + textfile::lineEnd + QStringLiteral("RAM61256=") + n(s) + QStringLiteral(" Frame");
    return t;
}

} // namespace drux
