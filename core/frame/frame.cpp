/*
 * Builds and sends the opening of a controller message: an address byte under one set of line
 * settings, then a header, usually under another. lineSettings parses the texts, controllerLink
 * and fixedLink pack the result into a Link, and openFrame carries that Link out on a SerialPort
 * in one of two styles. sendEndMarker and closeFrame work from the same Link, so it has to stay
 * unchanged for the whole message. Steps return a Status, and the first failure stops the sequence
 * with the port as it stands.
 */
#include "core/frame/frame.h"

#include "core/lang/numbers.h"

#include <QByteArray>

namespace frame
{

using serial::PortSettings;
using serial::SerialPort;
using serial::Status;

LineSettings lineSettings(const LinkTexts &texts)
{
    LineSettings line;
    line.addressSettings = PortSettings::parse(texts.comset + QStringLiteral(",8,1"));
    // The match is exact: a text such as "M " leaves the switch off and dataSettings empty.
    line.switchesParity = texts.check == u"M" || texts.check == u"m";
    if (line.switchesParity)
        line.dataSettings = PortSettings::parse(texts.drux + QStringLiteral(",S,8,1"));
    return line;
}

Link controllerLink(const LineSettings &line, int portNumber, const QString &programFolder,
    double address, bool preamble)
{
    Link l;
    l.style = Link::Style::Controller;
    l.portNumber = portNumber;
    l.programFolder = programFolder;
    l.addressSettings = line.addressSettings;
    l.switchesParity = line.switchesParity;
    // A fresh Link already holds 9600 baud space settings, so without the switch the field is
    // cleared explicitly.
    l.dataSettings = line.switchesParity ? line.dataSettings : std::nullopt;
    l.address = address;
    l.preamble = preamble;
    return l;
}

Link controllerLink(const LinkTexts &texts, int portNumber, const QString &programFolder,
    double address, bool preamble)
{
    return controllerLink(lineSettings(texts), portNumber, programFolder, address, preamble);
}

LineSettings fixedLineSettings(const QString &drux)
{
    // For "9600" the parsed texts are "9600,M,8,1" and "9600,S,8,1"; the check text "M" is what
    // gets the second one parsed.
    return lineSettings({ drux + QStringLiteral(",M"), QStringLiteral("M"), drux });
}

Link fixedLink(
    const LineSettings &line, int portNumber, const QString &programFolder, double address)
{
    Link l;
    l.style = Link::Style::Fixed;
    l.portNumber = portNumber;
    l.programFolder = programFolder;
    l.addressSettings = line.addressSettings;
    // Set whatever the line says, so that openFrame refuses a fixed link whose data settings are
    // missing.
    l.switchesParity = true;
    l.dataSettings = line.dataSettings;
    l.address = address;
    l.preamble = false;
    return l;
}

Link fixedLink(const QString &drux, int portNumber, const QString &programFolder, double address)
{
    return fixedLink(fixedLineSettings(drux), portNumber, programFolder, address);
}

std::optional<quint8> addressByte(double address)
{
    return lang::toByte(address);
}

Status writeByte(SerialPort &port, quint8 byte)
{
    return port.write(QByteArray(1, char(byte)));
}

Status drainAndWait(SerialPort &port, int ms, const Wait &wait)
{
    if (Status s = port.drain(); !s.ok())
        return s;
    // Calling an empty std::function throws, so without a wait function only the drain takes
    // place.
    if (ms > 0 && wait)
        wait(ms);
    return Status::success();
}

namespace
{

Status settingsOf(SerialPort &port, const std::optional<PortSettings> &settings)
{
    // openFrame has checked its settings beforehand, but for sendEndMarker this is the only guard,
    // and the port is closed by then.
    if (!settings)
        return Status::failure(QStringLiteral("no line settings"));
    return port.setSettings(*settings);
}

Status sendAddress(SerialPort &port, double address)
{
    const std::optional<quint8> cod = addressByte(address);
    // The port is already open here: an address such as 300 fails with nothing written, and the
    // port stays open for closeFrame.
    if (!cod)
        return Status::failure(QStringLiteral("address %1 is not a byte").arg(address));
    return writeByte(port, *cod);
}

Status sendHeader(SerialPort &port, bool preamble, quint8 command)
{
    if (preamble) {
        for (int i = 0; i < 10; ++i) {
            if (Status s = writeByte(port, 0x55); !s.ok())
                return s;
            if (Status s = writeByte(port, 0xAA); !s.ok())
                return s;
        }
    }
    if (Status s = writeByte(port, kHeaderByte); !s.ok())
        return s;
    return writeByte(port, command);
}

Status reopen(SerialPort &port, int portNumber, const QString &programFolder)
{
    if (port.isOpen())
        port.close();
    return port.open(portNumber, programFolder);
}

Status openFixedFrame(SerialPort &port, const Link &link, quint8 command)
{
    if (Status s = reopen(port, link.portNumber, link.programFolder); !s.ok())
        return s;
    if (Status s = settingsOf(port, link.addressSettings); !s.ok())
        return s;
    if (Status s = sendAddress(port, link.address); !s.ok())
        return s;
    // Closing drains the address byte under mark parity; the reopened port carries space.
    port.close();
    if (Status s = settingsOf(port, link.dataSettings); !s.ok())
        return s;
    if (Status s = port.open(link.portNumber, link.programFolder); !s.ok())
        return s;
    // The preamble flag of the link is not consulted in this style.
    if (Status s = sendHeader(port, false, command); !s.ok())
        return s;
    // Closing drains the header. The port comes back with the data settings it still holds, so the
    // message's data follow under them.
    return reopen(port, link.portNumber, link.programFolder);
}

} // namespace

Status openFrame(SerialPort &port, const Link &link, quint8 command, const Wait &wait)
{
    // Settings the texts did not give would end the frame part-way: refused before any step.
    if (!link.addressSettings || (link.switchesParity && !link.dataSettings))
        return Status::failure(QStringLiteral("no line settings"));
    if (link.style == Link::Style::Fixed)
        return openFixedFrame(port, link, command);
    // Here the settings come before the reopening, in the fixed style after it; either way they
    // are in place before the address byte goes out.
    if (Status s = settingsOf(port, link.addressSettings); !s.ok())
        return s;
    if (Status s = reopen(port, link.portNumber, link.programFolder); !s.ok())
        return s;
    if (Status s = sendAddress(port, link.address); !s.ok())
        return s;
    if (link.switchesParity) {
        // The address byte must have left with its parity bit set before the line turns to
        // space parity; the wait counts from there, and the settings change drains as well.
        if (Status s = drainAndWait(port, kParitySwitchWaitMs, wait); !s.ok())
            return s;
        if (Status s = settingsOf(port, link.dataSettings); !s.ok())
            return s;
    }
    return sendHeader(port, link.preamble, command);
}

Status sendEndMarker(SerialPort &port, const Link &link)
{
    if (port.isOpen())
        port.close();
    // After a parity switch the port still holds the data settings, and without this step the end
    // marker would go out under them.
    if (Status s = settingsOf(port, link.addressSettings); !s.ok())
        return s;
    if (Status s = port.open(link.portNumber, link.programFolder); !s.ok())
        return s;
    return writeByte(port, kEndMarker);
}

void closeFrame(SerialPort &port, const Link &link)
{
    if (port.isOpen())
        port.close();
    // The port is closed by now, so this prepares the next opening. A failure can be dropped
    // because openFrame sets the address settings again before it sends anything.
    if (link.addressSettings)
        (void)port.setSettings(*link.addressSettings);
}

} // namespace frame
