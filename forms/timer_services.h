#pragma once
// The window services on a window's timer, as every window of the programs has them: events
// pumped through the application, timer waits and the reply wait on the window's one timer,
// the hourglass of the whole program, beeps through the dialog seam. A window adds its status
// line and its stop flag.
#include "core/services/window_services.h"
#include "forms/formtimer.h"

#include <functional>

namespace forms
{

class TimerServices : public services::WindowServices
{
public:
    explicit TimerServices(FormTimer &timer);

    void pump() override;
    bool wait(int ms) override;
    void startTimer(int ms) override;
    bool timerRunning() override;
    // The window's own flag comes on top of this; here: only the program ending.
    void clearStop() override { }
    bool stopRequested() override { return ending(); }
    QDateTime now() override;
    void beep(int times) override;
    void setHourglass(bool on) override;

    // Test seam: the PC's clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

protected:
    // The program is quitting, or the window has ended.
    virtual bool ending() const;

    FormTimer &m_timer;

private:
    std::function<QDateTime()> m_clock;
};

} // namespace forms
