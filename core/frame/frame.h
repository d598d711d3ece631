#pragma once
// The controller frame: address byte, parity switch, preamble, command header, and the end
// marker; every sender opens its messages this way on its window's port.
//
// The controllers listen in the 8051 multiprocessor manner: the address byte goes with the
// ninth (parity) bit set, and with mark/space links everything after it with the bit clear, so
// that only the addressed controller takes the data.
#include "core/serial/serial_port.h"

#include <QString>
#include <functional>
#include <optional>

namespace frame
{

// A timer wait of the given milliseconds on the sender's window timer (events run meanwhile).
using Wait = std::function<void(int ms)>;

// Command bytes that follow 0x55 in the command header.
enum Command : quint8 {
    PageTransfer = 0xAA,
    AttributeBlock = 0xAB,
    ClockPositionBlock = 0xA5,
    FontDownload = 0x5A,
    TableBlock = 0xBB, // segment table and timing table alike; nothing tells them apart
    ZoneBlock = 0xCC,
    DigitCodeBlock = 0xDD,
    DigitReadBack = 0xEE,
};

constexpr quint8 kHeaderByte = 0x55;
constexpr quint8 kEndMarker = 0xFE;
constexpr int kParitySwitchWaitMs = 100;

// The link state a frame is built from (the main window's COD, COMSET, CHECK, DRUX, XY and
// port number).
struct Link {
    int portNumber = 1;
    QString programFolder;
    QString comset = QStringLiteral("9600,M"); // COMSET: baud text, comma, parity letter
    QString check = QStringLiteral("M"); // CHECK
    QString drux = QStringLiteral("9600"); // DRUX
    double address = 0; // COD
    bool preamble = false; // XY is "1"; the clock-position block and font download force it
};

// COMSET & ",8,1": the settings of the address byte and of the end marker.
QString addressSettings(const QString &comset);
// DRUX & ",S,8,1": the settings after the parity switch.
QString dataSettings(const QString &drux);
// The parity switch follows the address byte only for the letters "M" and "m".
bool switchesParity(const QString &check);

// COD as the address byte: rounded to a whole number, halves to even; nothing outside 0..255.
std::optional<quint8> addressByte(double address);

// One byte, as one write.
serial::Status writeByte(serial::SerialPort &port, quint8 byte);

// Opens a frame of the main program: address settings, the port closed if open and opened, the
// address byte, the parity switch (a 100 ms wait through `wait`, then the data settings on the
// open port) when CHECK is "M" or "m", the preamble of ten 55 AA pairs when asked, and 0x55
// with `command`. Every byte is a write of its own. The first failure ends it and is returned;
// the port may then be open, and the sender's failure path closes it (closeFrame).
serial::Status openFrame(
    serial::SerialPort &port, const Link &link, quint8 command, const Wait &wait);

// The end marker of the font download and the timing table block: the port closed if open,
// the address settings, the port opened again, and 0xFE.
serial::Status sendEndMarker(serial::SerialPort &port, const Link &link);

// Closing of every frame: the port closed if open and its settings set to `settings` (the
// address settings in the main program), so the next frame starts from them. A refused
// settings string is passed over.
void closeFrame(serial::SerialPort &port, const QString &settings);

// The automatic sender's fixed form of the frame, with no wait anywhere.
struct FixedLink {
    int portNumber = 1;
    QString programFolder;
    QString drux = QStringLiteral("9600");
    double address = 0;
};

// DRUX & ",M,8,1" and DRUX & ",S,8,1"; the automatic sender leaves DRUX & ",M,8,1 " (with the
// trailing blank) behind when it ends.
QString fixedAddressSettings(const QString &drux);
QString fixedEndSettings(const QString &drux);

// Opens the automatic sender's frame: the port closed if open; opened with the settings it
// holds, then DRUX & ",M,8,1"; the address byte; closed, DRUX & ",S,8,1", opened; 0x55 and
// `command`; closed and opened again. Mark parity for the address whatever the play file's
// parity letter, no preamble. The first failure ends it and is returned.
serial::Status openFixedFrame(serial::SerialPort &port, const FixedLink &link, quint8 command);

} // namespace frame
