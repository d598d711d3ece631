#pragma once
// Number rules of the programs: how a text is valued, how a number is rounded and converted, and
// how a number is written as text. Everything is locale-free.
#include <QString>
#include <cstdint>
#include <optional>

namespace lang
{

// The number at the start of a text: leading blanks (space, tab, CR, LF), an optional sign, digits
// with an optional fraction, an optional exponent (E or D). 0 when the text starts with no number,
// and 0 for a number too large for a double.
double val(const QString &text);

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double x);

// Round half to even, then fail (nullopt) outside the target range or for NaN / infinity.
std::optional<uint8_t> toByte(double x);
std::optional<int16_t> toInteger(double x);
std::optional<int32_t> toLong(double x);

// The whole part of x (rounded toward minus infinity) when it fits in 32 bits; nullopt outside
// the range or for NaN / infinity.
std::optional<int32_t> floorToLong(double x);
// The whole part of x brought into low..high; NaN gives low. For counts and positions whose far
// values all act alike, such as rows or columns past the edge of a picture.
int clampedFloor(double x, int low, int high);

// Integer division and remainder: both operands rounded half to even to 32 bits first;
// quotient truncated toward zero, remainder with the sign of the dividend. nullopt for an
// operand outside 32 bits, a zero divisor, or a quotient that does not fit (-2^31 \ -1).
std::optional<int32_t> idiv(double a, double b);
std::optional<int32_t> imod(double a, double b);

// The number as text for the user: up to 15 significant digits, a period, no thousands separators,
// a leading blank when not negative. A fraction below 1 has no zero before the period
// (0.5 -> " .5", -0.25 -> "-.25"), and values of 1E+15 and more or below 1E-04 take the exponent
// form (" 1E+15", " 1.5E-05").
QString str(double x);
// The number as a box receives it from code: as str() without the leading blank and with the
// zero before the period (0.5 -> "0.5", 253 -> "253").
QString cstr(double x);

// Upper-case hexadecimal of the number rounded half to even to 32 bits, no leading zeros;
// a negative number gives its 8-digit two's complement (-1 -> "FFFFFFFF"). nullopt outside
// the 32-bit range.
std::optional<QString> hex(double x);

// The number as a zero-padded decimal field of at least `digits` digits, as a format of
// `digits` zeros writes it: rounded half away from zero, a minus sign before the digits when
// negative (7 -> "007", 1234 with 3 digits -> "1234", -5 -> "-005").
QString formatZeros(double x, int digits);

} // namespace lang
