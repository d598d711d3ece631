#pragma once
// The segment table: lines "01:001-001" (segment number, start page, end page), sent as one
// entry a segment after 55 BB and answered by the controller reply.
#include "core/ctables/payload.h"

#include <QString>
#include <optional>

namespace ctables
{

constexpr int kDesignSegmentLines = 200;
// Option1 "100段".
constexpr int kDefaultSegmentCount = 100;

// The box FD as designed: line k is k mod 100 in two digits, ":", k in three digits, "-" and k
// again, each line ending in CR LF ("01:001-001" ... "00:100-100" ... "00:200-200").
QString designSegmentTable();

// The number of entries: 100 with Option1, else the number of the box xzfd as a 16-bit whole
// number (halves to even). A number below 1 sends no entries. Nothing when it does not fit;
// the send is then refused with texts::refuseSegmentCount.
std::optional<int> segmentCount(bool chosenCount, const QString &xzfd);

// The n entries after 55 BB. With `twoBytePages` (Check1 ">256") each page number goes as two
// bytes, high first, else as one byte. An empty line and the lines missing after the table's
// end repeat the line before (before the first, "01:001-001"); lines after the n-th are not
// sent. The start page is the number at the start of columns 4-6, the end page of columns
// 8-10. A page field with no number, or with one that does not fit the chosen form, refuses
// the table with its line.
Payload segmentPayload(const QString &boxText, int count, bool twoBytePages);

} // namespace ctables
