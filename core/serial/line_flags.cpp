#include "core/serial/line_flags.h"

#include <asm/termbits.h>
#include <cstdlib>

namespace serial::line
{

quint32 controlFlags(const PortSettings &settings, quint32 current)
{
    quint32 c = current;
    c &= ~quint32(CBAUD | CIBAUD | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    c |= BOTHER | CS8 | CREAD | CLOCAL;
    switch (settings.parity) {
    case Parity::None:
        break;
    case Parity::Even:
        c |= PARENB;
        break;
    case Parity::Odd:
        c |= PARENB | PARODD;
        break;
    // Stick parity: with PARODD the parity bit is always 1 (mark), without it always 0 (space).
    // The controllers take a byte with the bit set as an address.
    case Parity::Mark:
        c |= PARENB | CMSPAR | PARODD;
        break;
    case Parity::Space:
        c |= PARENB | CMSPAR;
        break;
    }
    return c;
}

PortSettings settingsFromFlags(quint32 cflag, quint32 ospeed)
{
    PortSettings s;
    s.baud = int(ospeed);
    switch (cflag & CSIZE) {
    case CS5:
        s.dataBits = 5;
        break;
    case CS6:
        s.dataBits = 6;
        break;
    case CS7:
        s.dataBits = 7;
        break;
    default:
        s.dataBits = 8;
        break;
    }
    s.stopBits = (cflag & CSTOPB) ? 2 : 1;
    if (!(cflag & PARENB))
        s.parity = Parity::None;
    else if (cflag & CMSPAR)
        s.parity = (cflag & PARODD) ? Parity::Mark : Parity::Space;
    else
        s.parity = (cflag & PARODD) ? Parity::Odd : Parity::Even;
    return s;
}

QString mismatch(const PortSettings &wanted, const PortSettings &reported, bool pseudoTerminal)
{
    // A driver may report the rate its clock divider reaches rather than the one asked for;
    // a UART receiver tolerates about 2 %.
    if (std::abs(qint64(reported.baud) - wanted.baud) * 50 > wanted.baud)
        return QStringLiteral("device runs at %1 baud instead of %2")
            .arg(reported.baud)
            .arg(wanted.baud);
    if (reported.dataBits != wanted.dataBits)
        return QStringLiteral("device keeps %1 data bits").arg(reported.dataBits);
    if (reported.stopBits != wanted.stopBits)
        return QStringLiteral("device keeps %1 stop bits").arg(reported.stopBits);
    if (!pseudoTerminal && reported.parity != wanted.parity)
        return QStringLiteral("device has parity %1 instead of %2")
            .arg(parityLetter(reported.parity))
            .arg(parityLetter(wanted.parity));
    return QString();
}

} // namespace serial::line
