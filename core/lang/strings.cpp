#include "core/lang/strings.h"

#include "core/lang/codepage.h"
#include "core/lang/numbers.h"

namespace lang
{

QString left(const QString &s, int n)
{
    return n <= 0 ? QString() : s.left(n);
}

QString right(const QString &s, int n)
{
    return n <= 0 ? QString() : s.right(n);
}

QString mid(const QString &s, int start, int n)
{
    if (start < 1 || start > s.size() || n == 0)
        return QString();
    // Qt takes -1 as "to the end", so every negative length is mapped to it.
    return s.mid(start - 1, n < 0 ? -1 : n);
}

int instr(const QString &haystack, const QString &needle)
{
    return instr(1, haystack, needle);
}

int instr(int start, const QString &haystack, const QString &needle)
{
    // Tested before the empty needle, so an empty haystack gives 0 even for an empty needle.
    if (start < 1 || start > haystack.size())
        return 0;
    if (needle.isEmpty())
        return start;
    const qsizetype p = haystack.indexOf(needle, start - 1, Qt::CaseSensitive);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

QString ltrim(const QString &s)
{
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString rtrim(const QString &s)
{
    int n = static_cast<int>(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString trim(const QString &s)
{
    return ltrim(rtrim(s));
}

QString ucase(const QString &s)
{
    return s.toUpper();
}
QString lcase(const QString &s)
{
    return s.toLower();
}

QString space(int n)
{
    return stringOf(n, QLatin1Char(' '));
}

QString stringOf(int n, QChar c)
{
    return n <= 0 ? QString() : QString(n, c);
}

QString padOrCut(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.size() >= n ? s.left(n) : s + space(n - static_cast<int>(s.size()));
}

std::optional<int> asc(const QString &s)
{
    if (s.isEmpty())
        return std::nullopt;
    // A surrogate pair is one character for the code page.
    const int units = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    const QByteArray b = cp::encode(s.left(units));
    if (b.isEmpty())
        return std::nullopt;
    const int lead = static_cast<unsigned char>(b.at(0));
    if (b.size() == 1)
        return lead;
    // Bytes A4 A4 make 42148, which is reported as 42148 - 65536 = -23388.
    const int code = lead * 256 + static_cast<unsigned char>(b.at(1));
    return code >= 0x8000 ? code - 0x10000 : code;
}

std::optional<QString> chr(double code)
{
    const auto c = toLong(code);
    if (!c || *c < -32768 || *c > 65535)
        return std::nullopt;
    if (*c >= 0 && *c < 0x80)
        return QString(QChar(static_cast<char16_t>(*c)));
    // The mask undoes the sign that asc gives: -23388 becomes 0xA4A4 again, so both forms of a
    // code name the same character.
    const unsigned v = static_cast<unsigned>(*c) & 0xFFFFu;
    QByteArray bytes;
    // Codes 128 to 255 stay one byte; a leading zero byte would decode as a character of its own.
    if (v > 0xFF)
        bytes.append(static_cast<char>(v >> 8));
    bytes.append(static_cast<char>(v & 0xFF));
    return cp::decode(bytes);
}

} // namespace lang
