#pragma once
// The run's services on a window timer (the window's, or a bare one without a display): the
// status box, which an unattended run also writes to standard output, one line a text, so it
// leaves a trace in whatever logs its output; beeps only where a window is.
#include "forms/timer_services.h"

#include <functional>

namespace autosend
{

class RunServices : public forms::TimerServices
{
public:
    // `status` receives every text of the status box (nothing without a window).
    RunServices(forms::FormTimer &timer, std::function<void(const QString &)> status, bool beeps);

    void showStatus(const QString &text) override;
    void beep(int times) override;

private:
    std::function<void(const QString &)> m_status;
    bool m_beeps;
};

} // namespace autosend
