/*
 * Turns the text of the segment table box into the bytes to send, and supplies the designed table
 * and the number of entries. segmentPayload takes the count that segmentCount works out, walks
 * that many lines while carrying the last non-empty one forward, and has appendPage encode its two
 * page fields. The first field that fails drops the bytes gathered so far, so a payload is either
 * complete or a fault with no bytes.
 */
#include "core/ctables/segment_table.h"

#include "core/ctables/ctables_texts.h"
#include "core/ctables/table_file.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"

namespace ctables
{

namespace
{

const QString kFirstLine = QStringLiteral("01:001-001");

struct Field {
    int column;
    // A reference and not a copy, so the text it names has to outlive the Field.
    const QString &name;
};

std::optional<Fault> appendPage(
    QByteArray &out, const QString &line, int lineNumber, const Field &field, bool twoBytePages)
{
    const QString text = lang::mid(line, field.column, 3);
    const auto refused = [&](const QString &pattern) {
        return Fault { lineNumber, field.column, pattern.arg(lineNumber).arg(field.name) };
    };
    if (!startsWithNumber(text))
        return refused(texts::refusePageField);
    const double page = lang::val(text);
    if (!twoBytePages) {
        const auto byte = lang::toByte(page);
        if (byte) {
            out.append(char(*byte));
            return std::nullopt;
        }
        // This second conversion only picks the message: "300" gets the text for pages above 255,
        // while a negative number gets the general one.
        const auto whole = lang::toLong(page);
        return refused(whole && *whole > 255 ? texts::refusePageAbove255 : texts::refusePageField);
    }
    // Both halves are worked out before either is appended, so a refusal never leaves half a page
    // number in `out`. Page 300 goes as 1 and 44, since 300 = 1 * 256 + 44.
    const auto high = lang::idiv(page, 256);
    const auto low = lang::imod(page, 256);
    const auto highByte = high ? lang::toByte(*high) : std::nullopt;
    const auto lowByte = low ? lang::toByte(*low) : std::nullopt;
    if (!highByte || !lowByte)
        return refused(texts::refusePageField);
    out.append(char(*highByte));
    out.append(char(*lowByte));
    return std::nullopt;
}

} // namespace

QString designSegmentTable()
{
    QString text;
    for (int k = 1; k <= kDesignSegmentLines; ++k) {
        const QString page = QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
        // The second arg fills both %2 marks at once, so start and end page are equal: k = 7 gives
        // "07:007-007".
        text += QStringLiteral("%1:%2-%2\r\n").arg(k % 100, 2, 10, QLatin1Char('0')).arg(page);
    }
    return text;
}

std::optional<int> segmentCount(bool chosenCount, const QString &xzfd)
{
    if (!chosenCount)
        return kDefaultSegmentCount;
    const auto n = lang::toInteger(lang::val(xzfd));
    if (!n)
        return std::nullopt;
    // A negative count becomes 0, for which segmentPayload returns an empty payload without a
    // fault.
    return std::max(0, int(*n));
}

Payload segmentPayload(const QString &boxText, int count, bool twoBytePages)
{
    const QStringList lines = tableLines(boxText);
    Payload p;
    QString previous = kFirstLine;
    int previousLine = 0; // the built-in first line, which always fits
    for (int k = 0; k < count; ++k) {
        // With "01:005-009", an empty line and a count of 3, pages 5 and 9 go out three times. A
        // line of blanks is not empty: it is taken here and then refused for having no number.
        if (k < lines.size() && !lines.at(k).isEmpty()) {
            previous = lines.at(k);
            previousLine = k + 1;
        }
        for (const Field &f :
            { Field { 4, texts::startPageField }, Field { 8, texts::endPageField } }) {
            if (auto fault = appendPage(p.bytes, previous, previousLine, f, twoBytePages)) {
                p.bytes.clear();
                p.fault = fault;
                return p;
            }
        }
    }
    return p;
}

} // namespace ctables
