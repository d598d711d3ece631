// The settings window's controller tables: the segment table file FD.PLY and the controller
// timing table file TIMER.PLY with the blocks sent from them, the digit codes of the box SM and
// the continuous read's address range.
#include "core/ctables/digit_codes.h"
#include "core/ctables/segment_table.h"
#include "core/ctables/table_file.h"
#include "core/ctables/timing_table.h"
#include "core/lang/codepage.h"
#include "core/lang/strings.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

namespace
{

bool codePageKeeps(const QString &text)
{
    return cp::decode(cp::encode(text)) == text;
}

bool hasLineEnd(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A table file loaded, saved and loaded again gives the same box text.
QString loadTable(const QString &name, const QByteArray &bytes)
{
    const std::optional<QString> box = ctables::loadTableFile(fuzz::writeFile(name, bytes));
    if (!box)
        std::abort();
    if (ctables::tableBoxText(ctables::tableLines(*box)) != *box)
        std::abort();
    // The bytes of the save through a plain write: the whole-file write under the save is not
    // what is fuzzed, and its syncs would take most of the time.
    const std::optional<QString> again = ctables::loadTableFile(
        fuzz::writeFile(QStringLiteral("SAVED.PLY"), ctables::tableFileBytes(*box)));
    if (!again || (codePageKeeps(*box) && *again != *box))
        std::abort();
    return *box;
}

// A refused table sends nothing and names a line that was sent from.
void checkRefusal(const ctables::Payload &p, int lastLine)
{
    if (!p.bytes.isEmpty() || p.fault->line < 1 || p.fault->line > lastLine
        || p.fault->text.isEmpty())
        std::abort();
}

void segmentTable(const QString &box, const QString &xzfd)
{
    const int lines = int(ctables::tableLines(box).size());
    const ctables::Payload one = ctables::segmentPayload(box, 100, false);
    const ctables::Payload two = ctables::segmentPayload(box, 100, true);
    for (const auto *p : { &one, &two }) {
        if (p->ok() && p->bytes.size() != 100 * (p == &one ? 2 : 4))
            std::abort();
        if (!p->ok())
            checkRefusal(*p, std::min(lines, 100));
    }
    // A page that fits one byte goes out the same in both forms.
    if (one.ok() && two.ok()) {
        for (int i = 0; i < 200; ++i) {
            if (quint8(one.bytes[i])
                != quint8(two.bytes[2 * i]) * 256 + quint8(two.bytes[2 * i + 1]))
                std::abort();
        }
    }
    // More entries only add to the end: the first 100 go as before, and a refusal among them
    // stays the same one.
    const ctables::Payload more = ctables::segmentPayload(box, 256, true);
    if (two.ok()) {
        if (more.ok() ? !more.bytes.startsWith(two.bytes) : more.fault->line <= 100)
            std::abort();
    } else if (more.ok() || more.fault->line != two.fault->line
        || more.fault->column != two.fault->column) {
        std::abort();
    }
    if (const std::optional<int> count = ctables::segmentCount(true, xzfd)) {
        if (*count < 0)
            std::abort();
        const ctables::Payload chosen = ctables::segmentPayload(box, *count, false);
        if (chosen.ok() && chosen.bytes.size() != *count * 2)
            std::abort();
        if (!chosen.ok())
            checkRefusal(chosen, std::min(lines, *count));
    }
}

void timingTable(const QString &box, fuzz::Input &pieces)
{
    const QStringList lines = ctables::tableLines(box);
    const ctables::Payload p = ctables::timingPayload(box);
    if (!p.ok()) {
        checkRefusal(p, std::min(int(lines.size()), ctables::kTimingRecords));
    } else {
        if (p.bytes.size() != ctables::kTimingRecords * ctables::kTimingRecordSize)
            std::abort();
        // Each record gives back the characters of its line's sent columns.
        static const int columns[] = { 1, 5, 6, 8, 9, 11, 12, 13, 15, 16, 17 };
        for (int k = 0; k < ctables::kTimingRecords; ++k) {
            const QString line = k < lines.size() ? lines.at(k) : ctables::kDefaultTimingLine;
            for (int i = 0; i < ctables::kTimingRecordSize; ++i) {
                const char code = char(quint8(p.bytes[k * ctables::kTimingRecordSize + i]) + 48);
                if (cp::decode(QByteArray(1, code)) != line.at(columns[i] - 1))
                    std::abort();
            }
        }
    }
    // A line added through the three input boxes is the box's new last line.
    const QString weekday = pieces.line();
    const QString time = pieces.line();
    const QString pages = pieces.line();
    (void)ctables::asksPagesAgain(pages);
    const QString line = ctables::timingLineFromAnswers(weekday, time, pages);
    if (!hasLineEnd(line)) {
        const QStringList after = ctables::tableLines(ctables::appendTimingLine(box, line));
        if (after != QStringList(lines) << line)
            std::abort();
    }
    const QString name = ctables::tableFileName(weekday);
    if (!name.startsWith(weekday))
        std::abort();
}

void digitCodes(const QString &text)
{
    const int n = std::min(int(text.size()), ctables::kMaxDigitCodes);
    for (const auto option : { ctables::CodeOption::Ascii, ctables::CodeOption::Number }) {
        const ctables::Payload p = ctables::digitCodePayload(text, option);
        if (!p.ok()) {
            const int at = p.fault->column;
            if (!p.bytes.isEmpty() || at < 1 || at > n || ctables::singleByteCode(text.at(at - 1)))
                std::abort();
            continue;
        }
        if (p.bytes.size() != n)
            std::abort();
        // Each byte is the code of its character: as it is, or for the number option less 48
        // when the code is 48 or more.
        const auto decodes = [](int code, QChar c) {
            return code <= 255 && cp::decode(QByteArray(1, char(code))) == QString(c);
        };
        for (int i = 0; i < n; ++i) {
            const int sent = quint8(p.bytes[i]);
            const bool ok = option == ctables::CodeOption::Ascii
                ? decodes(sent, text.at(i))
                : decodes(sent + 48, text.at(i)) || (sent < 48 && decodes(sent, text.at(i)));
            if (!ok)
                std::abort();
        }
    }
}

void addressRange(const QString &answer)
{
    const ctables::RangeAnswer r = ctables::parseAddressRange(answer);
    if ((r.kind == ctables::RangeAnswer::Kind::Cancelled) != lang::trim(answer).isEmpty())
        std::abort();
    if (r.kind != ctables::RangeAnswer::Kind::Range)
        return;
    const ctables::AddressRange range = r.range;
    if (range.first < 0 || range.first > range.last || range.last > 255)
        std::abort();
    // Two sweeps and the start of a third, each from first to last.
    ctables::AddressSweep sweep(range);
    const int width = range.last - range.first + 1;
    for (int i = 0; i <= 2 * width; ++i) {
        const ctables::AddressSweep::Step step = sweep.next();
        if (step.address != range.first + i % width || step.startsSweep != (i % width == 0))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    fuzz::Input pieces(data, size);
    const QString first = pieces.line();
    // The segment table and the controller timing table share their file reader.
    const QString box = loadTable(QStringLiteral("FD.PLY"), in);
    segmentTable(box, first);
    timingTable(box, pieces);
    digitCodes(first);
    addressRange(first);
    return 0;
}
