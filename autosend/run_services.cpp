/*
 * Adapts the timer's services to the sender: the timer switches itself off at each tick, and a
 * status text goes to the callback, if there is one, before standard output.
 */
#include "autosend/run_services.h"

#include <cstdio>

namespace autosend
{

RunServices::RunServices(
    forms::FormTimer &timer, std::function<void(const QString &)> status, bool beeps)
    : forms::TimerServices(timer)
    , m_status(std::move(status))
    , m_beeps(beeps)
{
    // Timer1_Timer: every wait is one-shot.
    QObject::connect(
        &timer, &forms::FormTimer::tick, &timer, [&timer] { timer.setEnabled(false); });
}

void RunServices::showStatus(const QString &text)
{
    if (m_status)
        m_status(text);
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed per text, because redirected output is usually buffered in blocks.
    std::fflush(stdout);
}

void RunServices::beep(int times)
{
    if (m_beeps)
        forms::TimerServices::beep(times);
}

} // namespace autosend
