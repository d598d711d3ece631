#pragma once
// A serial port for unit and window tests: records every open, close, settings change and
// write (each write with the settings in force) and plays scripted replies.
#include "core/serial/serial_port.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace sim
{

struct PortEvent {
    enum class Kind { Open, Close, Settings, Write, ClearInput, Read, Mark, Drain };
    explicit PortEvent(Kind k)
        : kind(k)
    {
    }

    Kind kind;
    bool ok = true; // false: the port refused it
    int portNumber = 0; // Open
    QString text; // Settings: the settings as text; Mark: the label
    serial::PortSettings settings; // in force after the event (for a Write: while it went out)
    QByteArray bytes; // Write: the bytes; Read: what was read
};

class FakePort final : public serial::SerialPort
{
public:
    // Scripting --------------------------------------------------------------------------
    // Every open fails with `error` until allowOpen(); a busy or missing port.
    void refuseOpen(const QString &error = QStringLiteral("no such port"));
    void allowOpen();
    // The write with this index (0 = the first write since construction) fails, and every one
    // after it, as on a line that has gone away.
    void failWritesFrom(int writeIndex);
    // Every settings change fails, as on a device that cannot carry them.
    void refuseSettings() { m_refuseSettings = true; }
    // `bytes` arrive once `afterWrites` writes have been made in all, and become visible at
    // the next question about the input (count or read): a controller answers after the
    // bytes have left the line, so a clear of the input right after the last write does not
    // throw the reply away.
    void scriptReply(const QByteArray &bytes, int afterWrites);
    // Bytes that have arrived now.
    void receive(const QByteArray &bytes);
    // Puts a label into the record, so that a test can place its own steps (a wait) among
    // the port's.
    void mark(const QString &label);

    // The record ---------------------------------------------------------------------------
    const QList<PortEvent> &events() const { return m_events; }
    QList<PortEvent> writes() const;
    QByteArray written() const; // every byte written, in order
    int writeCount() const { return m_writeCount; }
    int openCount() const;
    void clearRecord() { m_events.clear(); }

    // serial::SerialPort -------------------------------------------------------------------
    serial::Status open(int portNumber, const QString &programFolder) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    serial::Status setSettings(const serial::PortSettings &settings) override;
    serial::PortSettings settings() const override { return m_settings; }
    serial::Status write(const QByteArray &bytes) override;
    // Recorded as a step of its own; fails on a closed port.
    serial::Status drain() override;
    int inBufferCount() override;
    void clearInput() override;
    QByteArray readAll() override;

    int portNumber() const { return m_portNumber; }
    QString programFolder() const { return m_programFolder; }

private:
    void deliverDue();
    void record(PortEvent e);

    struct Scripted {
        QByteArray bytes;
        int afterWrites;
    };

    QList<PortEvent> m_events;
    QList<Scripted> m_scripted;
    QByteArray m_input;
    serial::PortSettings m_settings; // 9600,N,8,1 until set
    bool m_open = false;
    bool m_refuseOpen = false;
    bool m_refuseSettings = false;
    QString m_openError;
    int m_failWritesFrom = -1;
    int m_writeCount = 0;
    int m_portNumber = 0;
    QString m_programFolder;
};

// How a recorded step reads in a script. The defaults give "open 1", "settings 9600,M,8,1",
// "write 05 @9600,M,8,1", "clear", "read 55 aa 01" and a mark's own text.
struct ScriptStyle {
    QString clearInput = QStringLiteral("clear");
    bool openShowsSettings = false; // "open 1 @9600,M,8,1"
    bool quoteSettings = false; // settings "9600,M,8,1"
    bool showDrains = false; // "drain"; left out by default, so a script shows the bytes
};

// The record of a fake port as one line a step, so a whole frame reads as a script.
QStringList portScript(const FakePort &port, const ScriptStyle &style = {});

} // namespace sim
