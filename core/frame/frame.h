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

// The link state a frame is built from: the port, the address COD, the protocol flag XY, and
// the line settings parsed from the window's texts COMSET, CHECK and DRUX (lineSettings).
struct Link {
    enum class Style {
        Controller, // the main program's frame: the parity switch, a preamble when asked
        Fixed, // the automatic sender's: mark then space parity by reopening, no wait
    };
    Style style = Style::Controller;
    int portNumber = 1;
    QString programFolder;
    // COMSET & ",8,1": the address byte, the end marker and the port between frames. Nothing
    // when the text gives no settings the line can carry; a send refuses that before its
    // first byte.
    std::optional<serial::PortSettings> addressSettings
        = serial::PortSettings { 9600, serial::Parity::Mark, 8, 1 };
    // Space parity after the address byte: DRUX & ",S,8,1".
    bool switchesParity = true;
    std::optional<serial::PortSettings> dataSettings
        = serial::PortSettings { 9600, serial::Parity::Space, 8, 1 };
    double address = 0; // COD
    bool preamble = false; // XY is "1"; the clock-position block and font download force it
};

// The window's link texts as the play file and the port menus leave them.
struct LinkTexts {
    QString comset = QStringLiteral("9600,M"); // COMSET: baud text, comma, parity letter
    QString check = QStringLiteral("M"); // CHECK
    QString drux = QStringLiteral("9600"); // DRUX
};

// The line settings the link texts give: COMSET & ",8,1" for the address byte, and with the
// parity letters "M" and "m" the switch to DRUX & ",S,8,1" after it. Either is nothing when
// its text gives no settings the line can carry.
struct LineSettings {
    std::optional<serial::PortSettings> addressSettings;
    bool switchesParity = false;
    std::optional<serial::PortSettings> dataSettings; // nothing without the switch
};
// The one place where the texts become line settings; the session takes them once, whenever
// a text is set.
LineSettings lineSettings(const LinkTexts &texts);

Link controllerLink(const LineSettings &line, int portNumber, const QString &programFolder,
    double address, bool preamble);
Link controllerLink(const LinkTexts &texts, int portNumber, const QString &programFolder,
    double address, bool preamble);
// The automatic sender's fixed form: mark parity for the address byte whatever the play file's
// letter, space after it; the port is left with the first. Its line settings are those of
// DRUX with the letter "M" (fixedLineSettings).
Link fixedLink(
    const LineSettings &line, int portNumber, const QString &programFolder, double address);
LineSettings fixedLineSettings(const QString &drux);
// fixedLink(fixedLineSettings(drux), ...): DRUX & ",M,8,1", then DRUX & ",S,8,1".
Link fixedLink(const QString &drux, int portNumber, const QString &programFolder, double address);

// COD as the address byte: rounded to a whole number, halves to even; nothing outside 0..255.
std::optional<quint8> addressByte(double address);

// One byte, as one write.
serial::Status writeByte(serial::SerialPort &port, quint8 byte);

// The bytes written so far leave the line, then the wait. Every prescribed wait of a sender
// counts from the last byte on the line, not from the moment the driver took it.
serial::Status drainAndWait(serial::SerialPort &port, int ms, const Wait &wait);

// Opens a frame: in the controller style the address settings, the port closed if open and
// opened, the address byte, the parity switch (the line drained, a 100 ms wait through `wait`,
// then the data settings on the open port) when the link switches parity, the preamble of ten
// 55 AA pairs when asked, and 0x55 with `command`; in the fixed style the port reopened with the
// settings it holds, the address settings, the address byte, closed, the data settings, opened,
// 0x55 and `command`, closed and opened again. Every byte is a write of its own. The first
// failure ends it and is returned; the port may then be open, and the sender's failure path
// closes it (closeFrame).
serial::Status openFrame(
    serial::SerialPort &port, const Link &link, quint8 command, const Wait &wait);

// The end marker of the font download and the timing table block: the port closed if open,
// the address settings, the port opened again, and 0xFE.
serial::Status sendEndMarker(serial::SerialPort &port, const Link &link);

// Closing of every frame: the port closed if open and its settings set to the link's address
// settings, so the next frame starts from them. Settings that are missing are passed over.
void closeFrame(serial::SerialPort &port, const Link &link);

} // namespace frame
