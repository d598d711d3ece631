#pragma once
// The page header of a page transfer: the page count, one byte, then one mode byte per page.
// Shared by every sender of page data, the automatic sender's fixed form included.
#include "core/pagerec/page_record.h"
#include "core/serial/serial_port.h"

#include <QByteArray>
#include <optional>

namespace transfer
{

// The most pages one transfer can announce: the count is one byte.
constexpr int kMaxPages = 255;

// What goes out for a mode byte that cannot be formed (a record holding bytes the program
// never writes, or one that cannot be read): 0x10 for a text page, 0x1F for the Flash frames.
constexpr quint8 kTextPageSubstitute = 0x10;
constexpr quint8 kFlashFrameSubstitute = 0x1F;

// The mode byte announcing a page: PageRecord::headerByte(), or `substitute` when there is no
// record or its byte does not fit.
quint8 headerModeByte(const std::optional<pagerec::PageRecord> &record, quint8 substitute);

// The count and the mode bytes as they go out. `modes` holds one byte per page; its size must
// be 1..kMaxPages (preflight checks the count before the line is opened).
QByteArray pageHeader(const QByteArray &modes);

// Every byte of the header as a write of its own; stops at the first failed write.
serial::Status sendPageHeader(serial::SerialPort &port, const QByteArray &header);

} // namespace transfer
