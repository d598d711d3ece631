#include "core/frame/frame.h"

#include "core/lang/numbers.h"

#include <QByteArray>

namespace frame
{

using serial::SerialPort;
using serial::Status;

QString addressSettings(const QString &comset)
{
    return comset + QStringLiteral(",8,1");
}

QString dataSettings(const QString &drux)
{
    return drux + QStringLiteral(",S,8,1");
}

bool switchesParity(const QString &check)
{
    return check == u"M" || check == u"m";
}

std::optional<quint8> addressByte(double address)
{
    return vb::toByte(address);
}

Status writeByte(SerialPort &port, quint8 byte)
{
    return port.write(QByteArray(1, char(byte)));
}

namespace
{

Status sendAddress(SerialPort &port, double address)
{
    const std::optional<quint8> cod = addressByte(address);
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

} // namespace

Status openFrame(SerialPort &port, const Link &link, quint8 command, const Wait &wait)
{
    if (Status s = port.setSettings(addressSettings(link.comset)); !s.ok())
        return s;
    if (Status s = reopen(port, link.portNumber, link.programFolder); !s.ok())
        return s;
    if (Status s = sendAddress(port, link.address); !s.ok())
        return s;
    if (switchesParity(link.check)) {
        // The address byte must have left with its parity bit set before the line turns to
        // space parity; the port's settings change drains as well.
        if (wait)
            wait(kParitySwitchWaitMs);
        if (Status s = port.setSettings(dataSettings(link.drux)); !s.ok())
            return s;
    }
    return sendHeader(port, link.preamble, command);
}

Status sendEndMarker(SerialPort &port, const Link &link)
{
    if (port.isOpen())
        port.close();
    if (Status s = port.setSettings(addressSettings(link.comset)); !s.ok())
        return s;
    if (Status s = port.open(link.portNumber, link.programFolder); !s.ok())
        return s;
    return writeByte(port, kEndMarker);
}

void closeFrame(SerialPort &port, const QString &settings)
{
    if (port.isOpen())
        port.close();
    (void)port.setSettings(settings);
}

QString fixedAddressSettings(const QString &drux)
{
    return drux + QStringLiteral(",M,8,1");
}

QString fixedEndSettings(const QString &drux)
{
    return drux + QStringLiteral(",M,8,1 ");
}

Status openFixedFrame(SerialPort &port, const FixedLink &link, quint8 command)
{
    if (Status s = reopen(port, link.portNumber, link.programFolder); !s.ok())
        return s;
    if (Status s = port.setSettings(fixedAddressSettings(link.drux)); !s.ok())
        return s;
    if (Status s = sendAddress(port, link.address); !s.ok())
        return s;
    // Closing drains the address byte under mark parity; the reopened port carries space.
    port.close();
    if (Status s = port.setSettings(dataSettings(link.drux)); !s.ok())
        return s;
    if (Status s = port.open(link.portNumber, link.programFolder); !s.ok())
        return s;
    if (Status s = sendHeader(port, false, command); !s.ok())
        return s;
    return reopen(port, link.portNumber, link.programFolder);
}

} // namespace frame
