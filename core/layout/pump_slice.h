#pragma once
// When a long walk lets the window's events run: before its first step, then before the first
// step after each slice of work. Events once a slice keep the window alive and Esc seen at
// once to the eye, without the walk spending most of its time asking for events.
#include <QtGlobal>
#include <functional>

namespace layout
{

// Milliseconds from any fixed point, never going back.
using Clock = std::function<qint64()>;

class PumpSlice
{
public:
    // A slice of 0 ms or less lets events run before every step. Without a clock the time is
    // the process's monotonic clock.
    PumpSlice(int sliceMs, Clock clock);

    // Whether events are to run before this step.
    bool due() const;
    // After the events have run: the next slice starts now, so time spent in the events (a
    // dialog, a nested command) is not counted as work.
    void pumped();

private:
    int m_sliceMs;
    Clock m_clock;
    bool m_first = true;
    qint64 m_sliceStart = 0;
};

} // namespace layout
