#pragma once
// Text functions of the programs: positions are 1-based and count UTF-16 code units, lengths past
// either end are cut, not errors, and trimming removes blanks (U+0020) only.
#include <QString>
#include <optional>

namespace lang
{

// The first / last n characters; the whole text when n is past its length, "" when n <= 0.
QString left(const QString &s, int n);
QString right(const QString &s, int n);
// From the 1-based position start on, n characters (to the end when n < 0 or past the end).
// A start past the end gives ""; a start below 1 (no position) gives "" too.
QString mid(const QString &s, int start, int n = -1);

// 1-based position of the first occurrence of needle in haystack at or after start, 0 when
// there is none. The comparison is exact (case-sensitive). A start outside the text (an empty
// text included) gives 0; otherwise an empty needle is found at start.
int instr(const QString &haystack, const QString &needle);
int instr(int start, const QString &haystack, const QString &needle);

// Blanks (U+0020) off both ends / the start / the end; tabs and other spaces stay.
QString trim(const QString &s);
QString ltrim(const QString &s);
QString rtrim(const QString &s);

QString ucase(const QString &s);
QString lcase(const QString &s);

// n blanks / n copies of c; "" for n <= 0.
QString space(int n);
QString stringOf(int n, QChar c);

// A fixed-length field of n characters: the text left-aligned, blank-padded when shorter,
// cut to its first n characters when longer.
QString padOrCut(const QString &s, int n);

// Code of the first character in the system code page: the byte for a single-byte character,
// lead * 256 + trail taken as a signed 16-bit number for a double-byte one (so negative); a
// character the code page lacks counts as "?" (63). nullopt for the empty text.
std::optional<int> asc(const QString &s);
// The character of a code in the system code page: 0..255 one byte, other codes from
// -32768 to 65535 the double-byte character lead = high byte, trail = low byte. The code
// is rounded half to even first; nullopt outside that range. A byte that is no character
// on its own (a lone lead byte) gives U+FFFD.
std::optional<QString> chr(double code);

} // namespace lang
