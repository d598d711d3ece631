#pragma once
// Outcome of a step on the serial line: success, or a failure with a text that says what went
// wrong. Senders turn a failure into their own status text; the message is for the log of a test
// or a developer, never shown to the operator as is.
#include <QString>

namespace serial
{

class [[nodiscard]] Status
{
public:
    static Status success() { return Status(); }
    static Status failure(const QString &message) { return Status(message); }

    bool ok() const { return !m_failed; }
    QString message() const { return m_message; }

private:
    Status() = default;
    explicit Status(const QString &message)
        : m_failed(true)
        , m_message(message)
    {
    }

    bool m_failed = false;
    QString m_message;
};

} // namespace serial
