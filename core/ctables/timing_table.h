#pragma once
// The controller timing table: 17-character lines "0___00:30_001-001" (weekday, hour,
// minute, start and end page), sent as 100 records of 11 bytes after 55 BB and closed by the
// end marker.
#include "core/ctables/payload.h"

#include <QByteArray>
#include <QString>

namespace ctables
{

constexpr int kTimingLineLength = 17;
constexpr int kTimingRecords = 100;
constexpr int kTimingRecordSize = 11;

// The box DS as designed.
inline const QString kDesignTimingLine = QStringLiteral("0___00:30_001-001");
// Sent for the lines the table lacks: every day at 24:60, a time that never comes.
inline const QString kDefaultTimingLine = QStringLiteral("0___24:60_001-001");
// The 100 lines of the timing-off block.
inline const QString kTimingOffLine = QStringLiteral("0___24:60_000-000");

QString designTimingTable();

// The 11 bytes of one line: the characters of columns 1, 5, 6, 8, 9, 11, 12, 13, 15, 16 and
// 17, each its code less 48. "000-000" and "XXX" pages are no special case: "0" goes as 0,
// "X" as 0x28, "x" as 0x48. A line shorter than 17 characters, or one with a character below
// "0" (or of no single byte) in a sent column, is refused; `lineNumber` goes into the fault.
Payload timingRecord(const QString &line, int lineNumber);

// The 1100 bytes after 55 BB: lines 1 to 100 of the box, the default record for each line the
// box lacks; lines after the 100th are not sent. An empty line inside the table is a line
// like any other, and so refused as short.
Payload timingPayload(const QString &boxText);

// The 1100 bytes of the timing-off block.
QByteArray timingOffPayload();

// Add a line: the three answers as typed, an empty one taken as its default ("0", "24:00",
// "001-002"), joined by "___" and "_".
QString timingLineFromAnswers(const QString &weekday, const QString &time, const QString &pages);
// The page range question is asked again while characters 1-3 of the answer, compared as
// text, come after characters 5-7. An empty answer is the default "001-002" and never asks
// again.
bool asksPagesAgain(const QString &pagesAnswer);
// The box text with the line added as its last line. A box whose last line has no CR LF gets
// one first, so the new line does not run on into it.
QString appendTimingLine(const QString &boxText, const QString &line);

} // namespace ctables
