/*
 * Stands in for a serial port with an in-memory input buffer and an event list. The port calls
 * that change or use the line pass through record(), refused ones included, so the list keeps the
 * order of the attempts. The count of successful writes drives both the scripted replies and the
 * write failures. A scripted reply moves into the input buffer only when inBufferCount() or
 * readAll() asks, and portScript() turns the finished list into text.
 */
#include "tests/sim/fake_port.h"

namespace sim
{

using serial::Status;

void FakePort::refuseOpen(const QString &error)
{
    m_refuseOpen = true;
    m_openError = error;
}

void FakePort::allowOpen()
{
    m_refuseOpen = false;
}

// The index is compared with m_writeCount, which neither open() nor clearRecord() resets. A
// negative index turns the failures off.
void FakePort::failWritesFrom(int writeIndex)
{
    m_failWritesFrom = writeIndex;
}

// A reply scripted with afterWrites 0 is due at the first question on an open port.
void FakePort::scriptReply(const QByteArray &bytes, int afterWrites)
{
    m_scripted.append({ bytes, afterWrites });
}

void FakePort::receive(const QByteArray &bytes)
{
    m_input.append(bytes);
}

void FakePort::mark(const QString &label)
{
    PortEvent e(PortEvent::Kind::Mark);
    e.text = label;
    record(e);
}

QList<PortEvent> FakePort::writes() const
{
    QList<PortEvent> out;
    for (const PortEvent &e : m_events)
        if (e.kind == PortEvent::Kind::Write && e.ok)
            out.append(e);
    return out;
}

// Built from the record, so clearRecord() empties this result while writeCount() keeps its value.
QByteArray FakePort::written() const
{
    QByteArray out;
    for (const PortEvent &e : m_events)
        if (e.kind == PortEvent::Kind::Write && e.ok)
            out.append(e.bytes);
    return out;
}

int FakePort::openCount() const
{
    int n = 0;
    for (const PortEvent &e : m_events)
        n += e.kind == PortEvent::Kind::Open && e.ok;
    return n;
}

void FakePort::record(PortEvent e)
{
    // Stamped here, after the caller has applied its change: an accepted settings event carries
    // the new settings, a refused one those still in force.
    e.settings = m_settings;
    m_events.append(e);
}

Status FakePort::open(int portNumber, const QString &programFolder)
{
    PortEvent e(PortEvent::Kind::Open);
    e.portNumber = portNumber;
    Status result = Status::success();
    // An open port refuses a second open before the scripted refusal is looked at, and keeps its
    // number, folder and input.
    if (m_open)
        result = Status::failure(QStringLiteral("port is already open"));
    else if (m_refuseOpen || portNumber < 1)
        result = Status::failure(m_refuseOpen ? m_openError : QStringLiteral("no such port"));
    e.ok = result.ok();
    if (result.ok()) {
        m_open = true;
        m_portNumber = portNumber;
        m_programFolder = programFolder;
        // Bytes received before the open are dropped, but scripted replies stay queued.
        m_input.clear();
    }
    record(e);
    return result;
}

void FakePort::close()
{
    // Closing a closed port leaves no event.
    if (!m_open)
        return;
    m_open = false;
    record(PortEvent(PortEvent::Kind::Close));
}

Status FakePort::setSettings(const serial::PortSettings &settings)
{
    PortEvent e(PortEvent::Kind::Settings);
    e.text = settings.toString();
    e.ok = !m_refuseSettings;
    if (e.ok)
        m_settings = settings;
    record(e);
    return e.ok ? Status::success() : Status::failure(QStringLiteral("settings refused"));
}

Status FakePort::drain()
{
    PortEvent e(PortEvent::Kind::Drain);
    e.ok = m_open;
    record(e);
    return m_open ? Status::success() : Status::failure(QStringLiteral("port is not open"));
}

Status FakePort::write(const QByteArray &bytes)
{
    PortEvent e(PortEvent::Kind::Write);
    e.bytes = bytes;
    Status result = Status::success();
    if (!m_open)
        result = Status::failure(QStringLiteral("port is not open"));
    else if (m_failWritesFrom >= 0 && m_writeCount >= m_failWritesFrom)
        result = Status::failure(QStringLiteral("write failed"));
    e.ok = result.ok();
    // A refused write does not count, so the failure lasts: with failWritesFrom(2) two writes
    // succeed, the count stays at 2 and each later write fails.
    if (result.ok())
        ++m_writeCount;
    record(e);
    return result;
}

void FakePort::deliverDue()
{
    // While the port is closed, due replies wait in the queue instead of being lost.
    if (!m_open)
        return;
    for (auto it = m_scripted.begin(); it != m_scripted.end();) {
        if (m_writeCount >= it->afterWrites) {
            m_input.append(it->bytes);
            // erase() returns the next entry, so the loop must not advance again here. Replies due
            // together arrive in the order they were scripted.
            it = m_scripted.erase(it);
        } else {
            ++it;
        }
    }
}

int FakePort::inBufferCount()
{
    // The count itself is not recorded, so a polling loop does not fill the record.
    deliverDue();
    return m_open ? int(m_input.size()) : 0;
}

void FakePort::clearInput()
{
    // Does not call deliverDue() first; doing so would throw away a reply that has just become
    // due.
    m_input.clear();
    record(PortEvent(PortEvent::Kind::ClearInput));
}

QByteArray FakePort::readAll()
{
    deliverDue();
    PortEvent e(PortEvent::Kind::Read);
    if (m_open) {
        e.bytes = m_input;
        m_input.clear();
    }
    // An empty read, or one on a closed port, is recorded too.
    record(e);
    return e.bytes;
}

QStringList portScript(const FakePort &port, const ScriptStyle &style)
{
    using Kind = PortEvent::Kind;
    QStringList out;
    for (const PortEvent &e : port.events()) {
        const QString fail = e.ok ? QString() : QStringLiteral(" FAILED");
        switch (e.kind) {
        case Kind::Open:
            out << (style.openShowsSettings ? QStringLiteral("open %1 @%2")
                                                  .arg(e.portNumber)
                                                  .arg(e.settings.toString())
                                            : QStringLiteral("open %1").arg(e.portNumber))
                    + fail;
            break;
        case Kind::Close:
            out << QStringLiteral("close");
            break;
        case Kind::Settings:
            // The text is the settings asked for, which differ from e.settings when the port
            // refused them.
            out << (style.quoteSettings ? QStringLiteral("settings \"%1\"").arg(e.text)
                                        : QStringLiteral("settings ") + e.text)
                    + fail;
            break;
        case Kind::Write:
            out << QStringLiteral("write %1 @%2")
                        .arg(QString::fromLatin1(e.bytes.toHex(' ')), e.settings.toString())
                    + fail;
            break;
        case Kind::ClearInput:
            out << style.clearInput;
            break;
        case Kind::Read:
            out << QStringLiteral("read ") + QString::fromLatin1(e.bytes.toHex(' '));
            break;
        case Kind::Mark:
            out << e.text;
            break;
        case Kind::Drain:
            if (style.showDrains)
                out << QStringLiteral("drain") + fail;
            break;
        }
    }
    return out;
}

} // namespace sim
