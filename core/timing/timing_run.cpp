/*
 * Finds one due entry in the table, hands it over, then blocks it, until the host asks for a stop.
 * The table text lives in the host and is fetched anew for each search and each marking, so edits
 * made in between are respected.
 */
#include "core/timing/timing_run.h"

#include "core/timing/timing_line.h"

namespace timing
{

std::optional<Firing> nextFiring(const QString &table, const QDateTime &now)
{
    const QStringList lines = splitTable(table);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!isEntry(line)) {
            if (isBlankLine(line))
                break;
            continue;
        }
        if (isActive(line) && isDue(line, now))
            return Firing { i, line };
    }
    return std::nullopt;
}

std::optional<QString> markFired(const QString &table, const Firing &firing)
{
    QStringList lines = splitTable(table);
    int at = -1;
    // The old position is tried first so that, of two identical lines, the one that fired is
    // blocked and not its twin.
    if (firing.line < lines.size() && lines.at(firing.line) == firing.text)
        at = firing.line;
    else
        at = lines.indexOf(firing.text);
    if (at < 0)
        return std::nullopt;
    lines[at] = blocked(lines.at(at));
    return joinTable(lines);
}

void runTimingTable(RunHost &host)
{
    while (!host.stopRequested()) {
        const auto firing = nextFiring(host.table(), host.now());
        if (!firing) {
            host.waitForNextPass();
            continue;
        }
        // No pause follows a firing: the next pass starts at once, so several due entries go out
        // one after another in table order.
        host.handOver(firing->text);
        if (const auto marked = markFired(host.table(), *firing))
            host.setTable(*marked);
    }
}

} // namespace timing
