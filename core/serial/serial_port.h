#pragma once
// The serial line as the senders see it: open, settings, write, drain, read, close.
// Two implementations: PosixSerialPort for a real device, and the recording fake of the tests.
#include "core/serial/port_settings.h"
#include "core/serial/status.h"

#include <QByteArray>
#include <QString>

namespace serial
{

// The ports a sender can choose, COM1 to COM16; the play file keeps the number, and reads back what
// the menus can set.
inline constexpr int kHighestPortNumber = 16;

class SerialPort
{
public:
    virtual ~SerialPort() = default;

    // Opens port `portNumber` (1 = COM1) with the settings last set; see devicePath for which
    // device that is. Fails at once, never waits, when the device is missing or in use.
    virtual Status open(int portNumber, const QString &programFolder) = 0;
    // Closes the port if it is open; bytes written before leave the line first.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Keeps the settings; on an open port applies them once the bytes written before have
    // left. Settings the device cannot take are refused and the settings in force stay.
    virtual Status setSettings(const PortSettings &settings) = 0;
    virtual PortSettings settings() const = 0;

    // Hands all bytes to the driver (returns when the driver has taken them, not when they
    // have left the line). Fails on a closed port.
    virtual Status write(const QByteArray &bytes) = 0;
    // Returns once every byte written has left the line (tcdrain). A prescribed wait or a
    // reply wait counts from then: write() returns while seconds of data may still sit in the
    // driver's buffer. Fails on a closed port or a line that does not empty in time.
    virtual Status drain() = 0;

    // Bytes received and not yet read; 0 on a closed port.
    virtual int inBufferCount() = 0;
    // Throws away every byte received so far.
    virtual void clearInput() = 0;
    // Every byte received so far, as raw bytes.
    virtual QByteArray readAll() = 0;
};

} // namespace serial
