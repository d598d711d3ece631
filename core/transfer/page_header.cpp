/*
 * Forms the header that announces a page transfer and writes it to the port, with headerModeByte
 * supplying the bytes that pageHeader puts behind their count.
 */
#include "core/transfer/page_header.h"

namespace transfer
{

quint8 headerModeByte(const std::optional<pagerec::PageRecord> &record, quint8 substitute)
{
    if (!record)
        return substitute;
    return record->headerByte().value_or(substitute);
}

QByteArray pageHeader(const QByteArray &modes)
{
    Q_ASSERT(!modes.isEmpty() && modes.size() <= kMaxPages);
    // The count goes through quint8, so 255 modes give 0xFF and a larger size would wrap.
    return char(quint8(modes.size())) + modes;
}

serial::Status sendPageHeader(serial::SerialPort &port, const QByteArray &header)
{
    for (char byte : header)
        if (serial::Status s = port.write(QByteArray(1, byte)); !s.ok())
            return s;
    return serial::Status::success();
}

} // namespace transfer
