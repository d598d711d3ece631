#include "core/lang/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lang
{
namespace
{

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n');
}

// Shortest form with up to 15 significant digits, exponent as "E+15" / "E-05".
std::string general15(double x)
{
    // Fifteen digits hide binary noise: 0.1 + 0.2 comes out as "0.3". Sign, point and exponent fit
    // the buffer with room to spare.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char &c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

} // namespace

double val(const QString &text)
{
    const int n = text.size();
    int i = 0;
    while (i < n && isBlank(text.at(i)))
        ++i;
    // Collects a cleaned copy in the form from_chars accepts: " +1.5D2x" becomes "1.5e2" and gives
    // 150.
    std::string num;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            num += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < n && isDigit(text.at(i))) {
        num += text.at(i).toLatin1();
        anyDigit = true;
        ++i;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        num += '.';
        ++i;
        while (i < n && isDigit(text.at(i))) {
            num += text.at(i).toLatin1();
            anyDigit = true;
            ++i;
        }
    }
    // A sign or a period alone is no number, while ".5" and "5." both count.
    if (!anyDigit)
        return 0.0;
    // An exponent counts only when digits follow it: "12e" is 12, "12e3x" is 12000.
    if (i < n) {
        const QChar e = text.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            int j = i + 1;
            // Built apart and joined to the number once a digit is seen, so "12e+" leaves num as
            // "12".
            std::string exp = "e";
            if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-'))) {
                exp += text.at(j).toLatin1();
                ++j;
            }
            if (j < n && isDigit(text.at(j))) {
                while (j < n && isDigit(text.at(j))) {
                    exp += text.at(j).toLatin1();
                    ++j;
                }
                num += exp;
            }
        }
    }
    double v = 0.0;
    const char *first = num.data();
    const char *last = first + num.size();
    // from_chars takes no '+' and knows no locale; a leading '-' it handles itself.
    const auto res = std::from_chars(first, last, v);
    // "1e999" is out of range for from_chars and ends here as 0.
    if (res.ec != std::errc() || !std::isfinite(v))
        return 0.0;
    return v;
}

double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double lower = std::floor(x);
    // Measured from the floor, so negative halves need no case of their own: -2.5 has floor -3 and
    // difference 0.5, and since -3 is odd the result is -2.
    const double diff = x - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

namespace
{

template <typename T> std::optional<T> toRange(double x)
{
    // Rounding comes before the range test: for a byte, 255.4 passes as 255 but 255.5 becomes 256
    // and fails. The test must precede the cast, which is undefined for a value the type cannot
    // hold.
    const double r = roundHalfEven(x);
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<T>::min())
        || r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

std::optional<uint8_t> toByte(double x)
{
    return toRange<uint8_t>(x);
}
std::optional<int16_t> toInteger(double x)
{
    return toRange<int16_t>(x);
}
std::optional<int32_t> toLong(double x)
{
    return toRange<int32_t>(x);
}

std::optional<int32_t> floorToLong(double x)
{
    const double f = std::floor(x);
    if (!std::isfinite(f) || f < static_cast<double>(std::numeric_limits<int32_t>::min())
        || f > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(f);
}

int clampedFloor(double x, int low, int high)
{
    const double f = std::floor(x);
    // Written as a negation so that NaN, for which every comparison is false, takes this branch.
    // The cast below then sees a value strictly between the bounds.
    if (!(f > low))
        return low;
    if (f >= high)
        return high;
    return static_cast<int>(f);
}

std::optional<int32_t> idiv(double a, double b)
{
    const auto l = toLong(a);
    const auto r = toLong(b);
    // The divisor is tested after rounding, so 0.5 counts as zero here. With valid operands, 7.5
    // by 2 is 8 / 2 = 4.
    if (!l || !r || *r == 0)
        return std::nullopt;
    // In 64 bits, because -2^31 / -1 is 2^31, one more than 32 bits hold; no quotient can fall
    // below the lower limit.
    const int64_t q = static_cast<int64_t>(*l) / *r;
    if (q > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(q);
}

std::optional<int32_t> imod(double a, double b)
{
    const auto l = toLong(a);
    const auto r = toLong(b);
    if (!l || !r || *r == 0)
        return std::nullopt;
    // In 64 bits, so that -2^31 mod -1 is 0 rather than a trap.
    return static_cast<int32_t>(static_cast<int64_t>(*l) % *r);
}

QString cstr(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (x == 0.0)
        x = 0.0; // no "-0"
    return QString::fromLatin1(general15(x).c_str());
}

QString str(double x)
{
    QString s = cstr(x);
    // The test includes the period, so a plain "0" keeps its digit and becomes " 0".
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    if (!s.startsWith(QLatin1Char('-')))
        s.prepend(QLatin1Char(' '));
    return s;
}

std::optional<QString> hex(double x)
{
    const auto v = toLong(x);
    if (!v)
        return std::nullopt;
    return QString::number(static_cast<uint32_t>(*v), 16).toUpper();
}

QString formatZeros(double x, int digits)
{
    if (!std::isfinite(x))
        return cstr(x);
    const double r = std::round(x);
    // The largest double has 309 digits before the point, so the fixed form fits.
    char buf[400];
    // The magnitude is written and padded first and the sign added last, so the minus does not
    // count toward the width. -0.4 rounds to a zero that is not below 0 and gets no minus.
    const auto res
        = std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
    QString s = QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
    if (s.size() < digits)
        s = QString(digits - s.size(), QLatin1Char('0')) + s;
    if (r < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

} // namespace lang
