#pragma once
// The serial port on a Linux tty device: raw 8-bit bytes, any baud rate, parity N/E/O/M/S,
// no flow control, exclusive use.
#include "core/serial/serial_port.h"

#include <optional>

namespace serial
{

// The device that port number `portNumber` names: an entry "COMn" of the program folder (a
// symlink or a device node, name matched without regard to case; the exact spelling wins when
// several exist), else /dev/ttyS(n-1). Nothing for a number below 1.
std::optional<QString> devicePath(int portNumber, const QString &programFolder);

class PosixSerialPort final : public SerialPort
{
public:
    PosixSerialPort() = default;
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort &) = delete;
    PosixSerialPort &operator=(const PosixSerialPort &) = delete;

    Status open(int portNumber, const QString &programFolder) override;
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }

    Status setSettings(const PortSettings &settings) override;
    PortSettings settings() const override { return m_settings; }

    Status write(const QByteArray &bytes) override;
    Status drain() override;

    int inBufferCount() override;
    void clearInput() override;
    QByteArray readAll() override;

    // The open device is a pseudo-terminal: there is no line, so parity is not carried.
    bool isPseudoTerminal() const { return m_pseudoTerminal; }
    QString devicePath() const { return m_device; }

private:
    Status apply(const PortSettings &settings, bool drainFirst);

    int m_fd = -1;
    bool m_pseudoTerminal = false;
    QString m_device;
    PortSettings m_settings;
};

} // namespace serial
