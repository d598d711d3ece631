#pragma once
// The PC timing line, one entry of the settings window's weekly schedule (box TIMING):
//
//   Y_8_08:30/256_016_1/SEND    /001~002/01,02,03,
//   | | |  |  |   |   | |        |   |   addresses from column 38, two characters each
//   | | |  |  |   |   | |        first and last page
//   | | |  |  |   |   | text stem, blank-padded, ended by "/"
//   | | |  |  |   |   board type 0..9
//   | | |  |  |   sign height
//   | | |  |  sign length
//   | | hour and minute, 24-hour clock
//   | weekday: 1 = Monday .. 7 = Sunday, 8 = every day
//   flag: "Y" may fire, anything else is blocked
//
// Lines are separated by CR LF. A line of fewer than 38 characters is no entry; a blank line
// shorter than that ends the part of the table that the timing run reads.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace timing
{

inline constexpr int kMinEntryLength = 38;
inline constexpr int kEveryDay = 8;

// The lines of a table text, split at CR LF only; the text after the last CR LF is a line of
// its own (empty for a text that ends with CR LF), so joinTable(splitTable(t)) == t.
QStringList splitTable(const QString &table);
QString joinTable(const QStringList &lines);

bool isEntry(const QString &line);
// Empty or blanks only: a pass ends at such a line when it is no entry (a line of 38 blanks or
// more counts as an entry, a blocked one).
bool isBlankLine(const QString &line);
// Upper-case "Y" in column 1.
bool isActive(const QString &line);

// The weekday of a date as the line counts it: 1 = Monday .. 7 = Sunday.
int lineWeekday(const QDate &date);

// Whether an active entry is due at `now`: its weekday is today's or 8, and its time of day
// (hour * 60 + minute, each the number of its field) is at or before now's minute of the day.
// Seconds are ignored; 24:00 never comes; a minute field above 59 adds to the hour.
bool isDue(const QString &line, const QDateTime &now);

// The line with its flag set to "N", as a fired line is left.
QString blocked(const QString &line);

// The unblock command over the whole table. `first` is the input box's answer (empty when
// cancelled), `dueNow` the OK of the question. Every entry from line `first` on (counting every
// line of the box from 1; "0" or no number means line 1) gets flag "Y", unless `first` is
// empty; with `dueNow` also weekday 8 and time 00:00, so that it fires at once. Every other
// line, short and blank lines included, is kept as it is, and the result ends with CR LF.
// Cancel with an empty answer leaves the table as it is.
QString unblock(const QString &table, const QString &first, bool dueNow);

} // namespace timing
