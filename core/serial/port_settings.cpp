/*
 * Turns text such as "9600,M,8,1" into a PortSettings value and back. Parsing checks the fields
 * from left to right and stops at the first bad one, so the error names a single fault. parse()
 * and carried() share the baud limits, so a value built in code meets the same range as parsed
 * text. The letters in parityLetter() and in parse() must stay the same, or text from toString()
 * no longer reads back.
 */
#include "core/serial/port_settings.h"

#include <QStringList>

namespace serial
{
namespace
{

// Below 50 baud no UART driver runs; above 4 Mbaud none of the supported adapters does.
constexpr int kMinBaud = 50;
constexpr int kMaxBaud = 4000000;

std::optional<PortSettings> refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

bool allDigits(const QString &s)
{
    // An empty field would otherwise pass the loop untested.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QChar parityLetter(Parity parity)
{
    switch (parity) {
    case Parity::None:
        return u'N';
    case Parity::Even:
        return u'E';
    case Parity::Odd:
        return u'O';
    case Parity::Mark:
        return u'M';
    case Parity::Space:
        return u'S';
    }
    return u'?';
}

std::optional<PortSettings> PortSettings::parse(const QString &text, QString *error)
{
    const QStringList fields = text.split(u',');
    // Empty parts count: "9600,,8,1" has four fields and fails at the parity, while "9600,N,8,1,"
    // has five and fails here.
    if (fields.size() != 4)
        return refuse(
            error, QStringLiteral("settings \"%1\" are not baud,parity,data,stop").arg(text));

    PortSettings s;
    const QString baud = fields[0].trimmed();
    // Eight digits always fit an int, so toInt() cannot overflow: 99999999 converts and then fails
    // the range check. Leading zeros count towards the eight.
    if (!allDigits(baud) || baud.size() > 8)
        return refuse(error, QStringLiteral("baud rate \"%1\" is not a whole number").arg(baud));
    s.baud = baud.toInt();
    if (s.baud < kMinBaud || s.baud > kMaxBaud)
        return refuse(error, QStringLiteral("baud rate %1 is out of range").arg(s.baud));

    const QString parity = fields[1].trimmed().toUpper();
    if (parity == u"N")
        s.parity = Parity::None;
    else if (parity == u"E")
        s.parity = Parity::Even;
    else if (parity == u"O")
        s.parity = Parity::Odd;
    else if (parity == u"M")
        s.parity = Parity::Mark;
    else if (parity == u"S")
        s.parity = Parity::Space;
    else
        return refuse(error, QStringLiteral("parity \"%1\" is not N, E, O, M or S").arg(fields[1]));

    // Compared as text, so "08" is refused; s keeps its default 8 data bits and 1 stop bit.
    if (fields[2].trimmed() != u"8")
        return refuse(
            error, QStringLiteral("data bits \"%1\": only 8 are supported").arg(fields[2]));
    if (fields[3].trimmed() != u"1")
        return refuse(
            error, QStringLiteral("stop bits \"%1\": only 1 is supported").arg(fields[3]));
    return s;
}

bool PortSettings::carried() const
{
    return baud >= kMinBaud && baud <= kMaxBaud && dataBits == 8 && stopBits == 1;
}

QString PortSettings::toString() const
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baud)
        .arg(parityLetter(parity))
        .arg(dataBits)
        .arg(stopBits);
}

} // namespace serial
