#pragma once
// The PC timing run: passes over the table text that find the due entry, the hand-over of that
// entry to the scheduled send, and its flag turned to "N" afterwards.
//
// A pass reads the table from the top to its first blank line and is over at once; the window
// waits about a second between passes that fire nothing, so a due entry is still picked up
// within a second while the program stays idle in between.
#include <QDateTime>
#include <QString>
#include <optional>

namespace timing
{

// The entry that fires: its line number in the table (from 0) and its text as it was read.
struct Firing {
    int line = 0;
    QString text;

    bool operator==(const Firing &o) const { return line == o.line && text == o.text; }
};

// The first active entry that is due at `now`, in table order, before the first blank line.
// Short lines, blocked lines and entries not yet due are passed over.
std::optional<Firing> nextFiring(const QString &table, const QDateTime &now);

// The fired entry blocked in the table as it stands now, which the operator may have edited
// while the hand-over let events run: the line at the fired position when it still reads as
// fired, else the first line anywhere that does. Nothing when no line reads so any more (it
// was edited or deleted): then nothing is changed.
std::optional<QString> markFired(const QString &table, const Firing &firing);

// What the run asks of the settings window.
class RunHost
{
public:
    virtual ~RunHost() = default;
    // The text of TIMING now, and the text to put in its place.
    virtual QString table() = 0;
    virtual void setTable(const QString &text) = 0;
    virtual QDateTime now() = 0;
    // The start/stop button is red again, or the program is ending.
    virtual bool stopRequested() = 0;
    // The entry into Form1.Text1, "SEND..." into Form2.SEND and then into Form1.SEND (the
    // scheduled send runs inside that write), then a wait, letting events run, while Form2.SEND
    // reads "SEND..."; the wait also ends when the program is ending.
    virtual void handOver(const QString &entry) = 0;
    // The pause after a pass that fired nothing: a timer wait of about a second that a stop
    // or the program's end cuts short.
    virtual void waitForNextPass() = 0;
};

// Runs until a stop is requested. The stop is seen before every pass, so a stop during a
// hand-over takes effect once that entry is answered and blocked.
void runTimingTable(RunHost &host);

} // namespace timing
