#pragma once
// What a parameter block gives its sender: the bytes to send, or the reason it cannot go.
// Every value of a block is checked before the first byte, so a block never reaches the
// controller with a byte in the wrong place.
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace blocks
{

// A value that cannot go to the controller.
struct Refusal {
    QString box; // the control that holds the value, such as "XZY"
    QString text; // what the window shows in SM
};

template <class T> class Checked
{
public:
    Checked(T value)
        : m_v(std::move(value))
    {
    }
    Checked(Refusal refusal)
        : m_v(std::move(refusal))
    {
    }

    bool ok() const { return m_v.index() == 0; }
    const T &value() const { return std::get<0>(m_v); }
    const Refusal &refusal() const { return std::get<1>(m_v); }

private:
    std::variant<T, Refusal> m_v;
};

using Payload = Checked<QByteArray>;

// Collects the bytes of a payload; the first value that gives no byte is the refusal.
class PayloadBuilder
{
public:
    void add(std::optional<quint8> byte, const char *box, const QString &refusalText);
    // A value the controller does not read. One that gives no byte does not hold the payload
    // back: the byte before it goes out again in its place, as the controller has always been
    // sent it, so every later byte keeps its place. Never a payload's first byte.
    void addUnread(std::optional<quint8> byte);
    Payload result() const;

private:
    QByteArray m_bytes;
    std::optional<Refusal> m_refusal;
};

} // namespace blocks
