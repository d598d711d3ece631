// The PC timing table file TIME.TIM and what the settings window does with its lines: the due
// test and the timing run that fires and blocks them, the unblock command, and the entry the
// scheduled send reads from a fired line.
#include "core/lang/codepage.h"
#include "core/lang/numbers.h"
#include "core/lang/textfile.h"
#include "core/pagerec/page_record.h"
#include "core/timing/scheduled_entry.h"
#include "core/timing/timing_file.h"
#include "core/timing/timing_line.h"
#include "core/timing/timing_run.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

namespace
{

// A Monday at midnight, a Wednesday afternoon and the last second of a Sunday.
const QDateTime kMoments[] = {
    QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
    QDateTime(QDate(2024, 1, 3), QTime(12, 30, 45)),
    QDateTime(QDate(2024, 1, 7), QTime(23, 59, 59)),
};

bool codePageKeeps(const QString &text)
{
    return cp::decode(cp::encode(text)) == text;
}

// The lines of a table as the unblock sees them: the text after the last CR LF is its end.
QStringList tableLines(const QString &table)
{
    QStringList lines = timing::splitTable(table);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The first entry before the first blank short line.
std::optional<int> firstEntry(const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (timing::isEntry(lines.at(i)))
            return i;
        if (timing::isBlankLine(lines.at(i)))
            break;
    }
    return std::nullopt;
}

class Run : public timing::RunHost
{
public:
    Run(const QString &table, const QDateTime &now, int entries)
        : m_table(table)
        , m_now(now)
        , m_entries(entries)
    {
    }
    QString table() override { return m_table; }
    void setTable(const QString &text) override { m_table = text; }
    QDateTime now() override { return m_now; }
    bool stopRequested() override { return m_stop; }
    // Every entry fires at most once: one more hand-over is a run that never ends.
    void handOver(const QString &entry) override
    {
        if (handedOver.size() == m_entries)
            std::abort();
        handedOver << entry;
    }
    void waitForNextPass() override { m_stop = true; }

    QStringList handedOver;

private:
    QString m_table;
    QDateTime m_now;
    int m_entries;
    bool m_stop = false;
};

// What the scheduled send takes from a fired line before its first byte. A page range it
// sends names pages of the page walk, which the send then counts in ints.
void scheduledSend(const QString &line)
{
    const timing::ScheduledEntry entry = timing::parseEntry(line);
    if (entry.addresses.size() > timing::kMaxAddressGroups)
        std::abort();
    const bool sent = timing::hasPageRange(entry);
    if (sent
        && (entry.firstPage < 1 || entry.lastPage < entry.firstPage
            || entry.lastPage > pagerec::kLastPage
            || timing::pageCount(entry) != int(entry.lastPage) - int(entry.firstPage) + 1))
        std::abort();
    for (const QString &group : entry.addresses) {
        (void)timing::addressValue(group);
        if (sent)
            (void)timing::pageStatus(group, int(entry.firstPage));
    }
    (void)timing::entryRefusal(
        entry, { QStringLiteral("9600,M"), QStringLiteral("M"), QStringLiteral("9600") });
    (void)timing::entryFiles(fuzz::folder(), entry.stem);
}

// A fired entry is blocked where it stands, also after the operator moved or removed lines
// while the hand-over ran: exactly one line changes, a line that read as fired, and it is the
// fired line itself when the table was left alone.
void markAfterEdit(
    const QStringList &edited, const timing::Firing &firing, std::optional<int> expectedAt)
{
    const std::optional<QString> marked = timing::markFired(timing::joinTable(edited), firing);
    if (!marked) {
        if (edited.contains(firing.text))
            std::abort();
        return;
    }
    const QStringList after = timing::splitTable(*marked);
    if (after.size() != edited.size())
        std::abort();
    std::optional<int> changed;
    for (int i = 0; i < after.size(); ++i) {
        if (after.at(i) == edited.at(i))
            continue;
        if (changed || edited.at(i) != firing.text || after.at(i) != timing::blocked(firing.text))
            std::abort();
        changed = i;
    }
    if (!changed || (expectedAt && *changed != *expectedAt))
        std::abort();
}

void runOver(const QString &table)
{
    const QStringList lines = timing::splitTable(table);
    int entries = 0;
    for (const QString &line : lines)
        entries += timing::isEntry(line) ? 1 : 0;
    for (const QDateTime &now : kMoments) {
        if (const auto firing = timing::nextFiring(table, now)) {
            const QString &line = firing->text;
            if (firing->line >= lines.size() || lines.at(firing->line) != line
                || !timing::isEntry(line) || !timing::isActive(line) || !timing::isDue(line, now))
                std::abort();
            scheduledSend(line);
            QStringList edited = lines;
            markAfterEdit(edited, *firing, firing->line);
            edited.prepend(QStringLiteral("N_8_00:00/"));
            markAfterEdit(edited, *firing, std::nullopt);
            edited.removeAt(firing->line + 1);
            markAfterEdit(edited, *firing, std::nullopt);
        }
        // The run rebuilds the table line for line, changing only the flags of what fired.
        Run run(table, now, entries);
        timing::runTimingTable(run);
        const QStringList after = timing::splitTable(run.table());
        if (after.size() != lines.size())
            std::abort();
        int changed = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (after.at(i) == lines.at(i))
                continue;
            if (after.at(i) != timing::blocked(lines.at(i)))
                std::abort();
            ++changed;
        }
        if (changed != run.handedOver.size())
            std::abort();
    }
}

void unblockOver(const QString &table, const QString &first, bool dueNow)
{
    const QString out = timing::unblock(table, first, dueNow);
    if (first.isEmpty() && !dueNow) {
        if (out != table)
            std::abort();
        return;
    }
    if (!out.isEmpty() && !out.endsWith(textfile::lineEnd))
        std::abort();
    const QStringList before = tableLines(table);
    const QStringList after = tableLines(out);
    if (before.size() != after.size())
        std::abort();
    for (int k = 0; k < before.size(); ++k) {
        const QString &b = before.at(k);
        const QString &a = after.at(k);
        if (a.size() != b.size())
            std::abort();
        for (int c = 0; c < b.size(); ++c) {
            const int column = c + 1;
            const bool mayChange = timing::isEntry(b)
                && (column == 1 || column == 3 || column == 5 || column == 6 || column == 8
                    || column == 9);
            if (!mayChange && a.at(c) != b.at(c))
                std::abort();
        }
    }
    // From line 1 on, due now: every entry fires, the first one at any moment.
    if (!first.isEmpty() && lang::val(first) <= 1 && dueNow) {
        const auto entry = firstEntry(after);
        for (const QDateTime &now : kMoments) {
            const auto firing = timing::nextFiring(out, now);
            if (bool(firing) != bool(entry) || (firing && firing->line != *entry))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QString> table = timing::loadTimingTable(
        fuzz::writeFile(QStringLiteral("TIME.TIM"), fuzz::bytes(data, size)));
    if (!table)
        return 0;
    if (!table->isEmpty() && !table->endsWith(textfile::lineEnd))
        std::abort();
    if (timing::joinTable(timing::splitTable(*table)) != *table)
        std::abort();

    // Saved and loaded again, the table is the same. The bytes of the save go through a plain
    // write: the whole-file write under the save is not what is fuzzed, and its syncs would
    // take most of the time.
    const std::optional<QString> again = timing::loadTimingTable(
        fuzz::writeFile(QStringLiteral("SAVED.TIM"), timing::timingFileBytes(*table)));
    if (!again || (codePageKeeps(*table) && *again != *table))
        std::abort();

    runOver(*table);
    fuzz::Input pieces(data, size);
    const QString first = pieces.line();
    for (const bool dueNow : { false, true }) {
        unblockOver(*table, QString(), dueNow);
        unblockOver(*table, QStringLiteral("1"), dueNow);
        unblockOver(*table, QStringLiteral("2"), dueNow);
        unblockOver(*table, first.left(8), dueNow);
    }
    const QString name = timing::timingFileName(first);
    if (!first.isEmpty() && !name.startsWith(first))
        std::abort();
    return 0;
}
