/*
 * Encodes the controller timing table and helps to build its lines from typed answers. Box lines,
 * the filler for missing lines and the timing-off block all go through timingRecord, so the three
 * share one layout and one set of checks. timingPayload puts the records together and gives up at
 * the first bad line, keeping no bytes.
 */
#include "core/ctables/timing_table.h"

#include "core/ctables/ctables_texts.h"
#include "core/ctables/table_file.h"
#include "core/lang/strings.h"

namespace ctables
{

namespace
{

// Columns count from 1. Those left out hold the separators "___", ":", "_" and "-"; they are never
// checked, so a line with other characters there is still sent.
constexpr int kSentColumns[kTimingRecordSize] = { 1, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17 };

QString orDefault(const QString &answer, const QString &fallback)
{
    return answer.isEmpty() ? fallback : answer;
}

} // namespace

QString designTimingTable()
{
    return kDesignTimingLine + QStringLiteral("\r\n");
}

Payload timingRecord(const QString &line, int lineNumber)
{
    Payload p;
    // This also guards the line.at calls below. A line of 10 characters is reported at column 11,
    // the first one missing; characters after the 17th are ignored.
    if (line.size() < kTimingLineLength) {
        p.fault
            = Fault { lineNumber, int(line.size()) + 1, texts::refuseShortLine.arg(lineNumber) };
        return p;
    }
    for (const int column : kSentColumns) {
        const auto code = singleByteCode(line.at(column - 1));
        // Without the lower limit the subtraction below would go negative. There is no upper
        // limit: "A" (65) goes as 17. The designed line "0___00:30_001-001" gives 0 0 0 3 0 0 0 1
        // 0 0 1.
        if (!code || *code < 48) {
            p.bytes.clear();
            p.fault
                = Fault { lineNumber, column, texts::refuseTimingChar.arg(lineNumber).arg(column) };
            return p;
        }
        p.bytes.append(char(*code - 48));
    }
    return p;
}

Payload timingPayload(const QString &boxText)
{
    const QStringList lines = tableLines(boxText);
    // Encoded once for all missing lines. The built-in line has the full length and digits in
    // every sent column, so it cannot be refused and its line number 0 never shows.
    const QByteArray fallback = timingRecord(kDefaultTimingLine, 0).bytes;
    Payload p;
    for (int k = 0; k < kTimingRecords; ++k) {
        if (k >= lines.size()) {
            p.bytes += fallback;
            continue;
        }
        const Payload record = timingRecord(lines.at(k), k + 1);
        if (!record.ok()) {
            p.bytes.clear();
            p.fault = record.fault;
            return p;
        }
        p.bytes += record.bytes;
    }
    return p;
}

QByteArray timingOffPayload()
{
    return timingRecord(kTimingOffLine, 0).bytes.repeated(kTimingRecords);
}

QString timingLineFromAnswers(const QString &weekday, const QString &time, const QString &pages)
{
    // Three empty answers give "0___24:00_001-002". Lengths are not checked here, and an answer of
    // another length shifts the columns that timingRecord reads.
    return orDefault(weekday, texts::weekdayDefault) + QStringLiteral("___")
        + orDefault(time, texts::timeDefault) + QLatin1Char('_')
        + orDefault(pages, texts::pagesDefault);
}

bool asksPagesAgain(const QString &pagesAnswer)
{
    const QString pages = orDefault(pagesAnswer, texts::pagesDefault);
    // "010-009" asks again, "009-010" does not, and equal pages are accepted. Text order matches
    // number order here only because pages are padded to three digits.
    return lang::mid(pages, 1, 3) > lang::mid(pages, 5, 3);
}

QString appendTimingLine(const QString &boxText, const QString &line)
{
    QString text = boxText;
    // An empty box gets no line ending first, since that would leave an empty first line, which
    // timingRecord refuses as short.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
        text += QStringLiteral("\r\n");
    return text + line + QStringLiteral("\r\n");
}

} // namespace ctables
