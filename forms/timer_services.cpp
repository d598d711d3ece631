/*
 * Passes the window services on to the window's FormTimer and the free functions of forms, mixing
 * ending() into waits and timer checks so that a waiting loop stops when the program quits.
 */
#include "forms/timer_services.h"

#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/pointer.h"

namespace forms
{

TimerServices::TimerServices(FormTimer &timer)
    : m_timer(timer)
{
}

void TimerServices::pump()
{
    // Unqualified, pump() would call this method again without end; beep() needs the prefix too.
    forms::pump();
}

bool TimerServices::wait(int ms)
{
    // ending() is asked after the wait, so a quit during it counts.
    return m_timer.wait(ms) && !ending();
}

void TimerServices::startTimer(int ms)
{
    m_timer.setInterval(ms);
    m_timer.setEnabled(true);
}

bool TimerServices::timerRunning()
{
    return m_timer.enabled() && !ending();
}

QDateTime TimerServices::now()
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void TimerServices::beep(int times)
{
    forms::beep(times);
}

void TimerServices::setHourglass(bool on)
{
    if (on)
        showHourglass();
    else
        showNormalPointer();
}

bool TimerServices::ending() const
{
    return forms::quitting();
}

} // namespace forms
