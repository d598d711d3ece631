/*
 * Gathers payload bytes in call order and freezes at the first refusal. Later calls then change
 * nothing, so callers need not test after each value, and result() gives either the whole byte
 * string or the earliest reason.
 */
#include "core/blocks/checked.h"

namespace blocks
{

void PayloadBuilder::add(std::optional<quint8> byte, const char *box, const QString &refusalText)
{
    if (m_refusal)
        return;
    if (!byte) {
        m_refusal = Refusal { QString::fromLatin1(box), refusalText };
        return;
    }
    m_bytes.append(char(*byte));
}

void PayloadBuilder::addUnread(std::optional<quint8> byte)
{
    if (m_refusal)
        return;
    Q_ASSERT(byte || !m_bytes.isEmpty());
    if (byte)
        m_bytes.append(char(*byte));
    else if (!m_bytes.isEmpty())
        m_bytes.append(m_bytes.back());
}

Payload PayloadBuilder::result() const
{
    if (m_refusal)
        return *m_refusal;
    return m_bytes;
}

} // namespace blocks
