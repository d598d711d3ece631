/*
 * Turns what the operator types or picks in the port, baud, parity and address controls into
 * values and captions. The answer functions share one pattern: trimmed input, then Empty, Refused
 * or a value, with nothing stored here, so the caller applies the result. Only findPorts touches
 * hardware, through a port object of its own.
 */
#include "core/transfer/link_menus.h"

#include "core/lang/numbers.h"
#include "core/serial/port_settings.h"
#include "core/serial/serial_port.h"
#include "core/texts.h"

namespace linkmenu
{
namespace
{

QString comk(const QString &digits)
{
    return QStringLiteral("COM") + digits;
}

} // namespace

PortChoice comPort(int n)
{
    return { n, comk(QString::number(n)) };
}

PortAnswer portAnswer(const QString &entry)
{
    const QString trimmed = entry.trimmed();
    PortAnswer a;
    if (trimmed.isEmpty())
        return a;
    // "6.5" rounds to port 6 while the caption text stays COM6.5; "0.5" rounds to 0 and is
    // refused.
    const double n = lang::roundHalfEven(lang::val(trimmed));
    // Written as a negated range so that a value that is not a number is refused too, before the
    // cast to int.
    if (!(n >= 1 && n <= serial::kHighestPortNumber)) {
        a.kind = PortAnswer::Kind::Refused;
        return a;
    }
    a.kind = PortAnswer::Kind::Port;
    a.choice = { int(n), comk(trimmed) };
    return a;
}

int checkedComItem(int port)
{
    return port >= 1 && port <= 5 ? port : 0;
}

QString otherPortCaption(const QString &caption, int port)
{
    // Cutting to four characters drops the suffix of an earlier choice, so "6~15_3" becomes
    // "6~15_9" and the caption does not grow.
    return caption.left(4) + u'_' + QString::number(port);
}

// The search opens each port as a send would open it for the address byte.
const serial::PortSettings kSearchSettings { 19200, serial::Parity::Mark, 8, 1 };

PortSearch findPorts(const PortFactory &makePort, const QString &programFolder)
{
    PortSearch search;
    search.text = texts::portSearchHead;
    const std::unique_ptr<serial::SerialPort> port = makePort();
    // Without a usable port the result is the bare heading and an empty list, the same as when no
    // port is free.
    if (!port || !port->setSettings(kSearchSettings).ok())
        return search;
    for (int n = 1; n <= kLastSearchedPort; ++n) {
        if (!port->open(n, programFolder).ok())
            continue; // missing or in use
        // Closed at once, because the same object opens the next number and the port found has to
        // stay free.
        port->close();
        search.free << n;
        search.text += lang::str(n) + u',';
    }
    return search;
}

Answer baudAnswer(const QString &entry)
{
    Answer a;
    a.value = entry.trimmed();
    if (a.value.isEmpty())
        return a;
    // The port's own parser holds the rule of what a line can run: digits only, in its range.
    const bool ok = serial::PortSettings::parse(a.value + QStringLiteral(",N,8,1")).has_value();
    a.kind = ok ? Answer::Kind::Value : Answer::Kind::Refused;
    // A refused answer carries no text, so a caller cannot store it by mistake.
    if (!ok)
        a.value.clear();
    return a;
}

Answer parityAnswer(const QString &entry)
{
    Answer a;
    const QString trimmed = entry.trimmed();
    if (trimmed.isEmpty())
        return a;
    const QChar letter = trimmed.at(0);
    if (!QStringLiteral("NEOMSneoms").contains(letter)) {
        a.kind = Answer::Kind::Refused;
        return a;
    }
    a.kind = Answer::Kind::Value;
    // The case is kept: "mark" gives "m".
    a.value = letter;
    return a;
}

QString comset(const QString &drux, const QString &check)
{
    return drux + u',' + check;
}

QString baudStatus(const QString &drux)
{
    return drux + texts::baudUnit;
}

QString baudCaption(
    const QString &ppath, const QString &config, const QString &comk, const QString &drux)
{
    return texts::baudCaptionHead + ppath + config + QStringLiteral("  ") + comk
        + QStringLiteral(": ") + drux;
}

double addressOf(const QString &phText)
{
    return lang::val(phText);
}

QString addressUp(const QString &phText)
{
    // Text with no number counts as 0, so the next address is 1.
    return lang::cstr(addressOf(phText) + 1);
}

std::optional<QString> addressDown(const QString &phText)
{
    const double cod = addressOf(phText);
    // Text with no number also reads as 0 and so leaves the box unchanged.
    if (cod == 0)
        return std::nullopt;
    return lang::cstr(cod - 1);
}

} // namespace linkmenu
