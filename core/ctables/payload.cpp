/*
 * Two stateless checks made before a character or a field is turned into bytes.
 */
#include "core/ctables/payload.h"

#include "core/lang/codepage.h"

namespace ctables
{

std::optional<quint8> singleByteCode(QChar c)
{
    if (c.isSurrogate())
        return std::nullopt;
    const QByteArray b = cp::encode(QString(c));
    if (b.size() != 1)
        return std::nullopt;
    if (b.at(0) == '?' && c != QLatin1Char('?'))
        return std::nullopt;
    return quint8(b.at(0));
}

bool startsWithNumber(const QString &field)
{
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n');
    };
    const int n = int(field.size());
    int i = 0;
    while (i < n && isBlank(field.at(i)))
        ++i;
    // No blank is skipped after the sign: "-.5" and " +7" pass, "- 5" does not.
    if (i < n && (field.at(i) == QLatin1Char('+') || field.at(i) == QLatin1Char('-')))
        ++i;
    if (i < n && field.at(i) == QLatin1Char('.'))
        ++i;
    return i < n && field.at(i) >= QLatin1Char('0') && field.at(i) <= QLatin1Char('9');
}

} // namespace ctables
