/*
 * Reads and edits schedule lines by fixed columns counted from 1. The tests each look at one
 * aspect of a line: isDue checks neither flag nor length, so a caller combines it with isActive
 * and isEntry. The edits return changed copies and leave their arguments alone.
 */
#include "core/timing/timing_line.h"

#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/lang/textfile.h"

namespace timing
{

namespace
{

// `column` must lie within the line; blocked() ensures that by its empty test, unblock() by
// isEntry.
void setColumn(QString &line, int column, QChar c)
{
    line[column - 1] = c;
}
} // namespace

QStringList splitTable(const QString &table)
{
    return table.split(textfile::lineEnd);
}

QString joinTable(const QStringList &lines)
{
    return lines.join(textfile::lineEnd);
}

bool isEntry(const QString &line)
{
    return line.size() >= kMinEntryLength;
}

bool isBlankLine(const QString &line)
{
    return lang::trim(line).isEmpty();
}

bool isActive(const QString &line)
{
    return line.startsWith(QLatin1Char('Y'));
}

int lineWeekday(const QDate &date)
{
    return date.dayOfWeek();
}

bool isDue(const QString &line, const QDateTime &now)
{
    const double weekday = lang::val(lang::mid(line, 3, 1));
    if (weekday != lineWeekday(now.date()) && weekday != kEveryDay)
        return false;
    // 08:30 gives 510 and stays due until 23:59 (1439), so only a changed flag keeps a fired entry
    // from firing again that day.
    const double at = lang::val(lang::mid(line, 5, 2)) * 60 + lang::val(lang::mid(line, 8, 2));
    const QTime time = now.time();
    return at <= time.hour() * 60 + time.minute();
}

QString blocked(const QString &line)
{
    if (line.isEmpty())
        return line;
    QString out = line;
    setColumn(out, 1, QLatin1Char('N'));
    return out;
}

QString unblock(const QString &table, const QString &first, bool dueNow)
{
    if (first.isEmpty() && !dueNow)
        return table;
    // With an empty `first` and `dueNow` set, this is 0 and every entry gets the new time but
    // keeps its flag.
    const double from = lang::val(first);
    // A split yields at least one element, so last() is valid even for an empty table.
    QStringList lines = splitTable(table);
    // The text after the last CR LF is the end of the table, not a line of it.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (int k = 1; k <= lines.size(); ++k) {
        QString &line = lines[k - 1];
        if (!isEntry(line) || k < from)
            continue;
        if (!first.isEmpty())
            setColumn(line, 1, QLatin1Char('Y'));
        if (dueNow) {
            setColumn(line, 3, QLatin1Char('8'));
            // Column 7 is skipped to keep the colon.
            for (int column : { 5, 6, 8, 9 })
                setColumn(line, column, QLatin1Char('0'));
        }
    }
    QString out;
    for (const QString &line : lines)
        out += line + textfile::lineEnd;
    return out;
}

} // namespace timing
