#include "autosend/run_hooks.h"

#include "forms/events.h"

#include <QThread>
#include <cstdio>

namespace autosend
{

RunHooks timerHooks(forms::FormTimer &timer, std::function<void(const QString &)> status)
{
    // Timer1_Timer: every wait is one-shot.
    QObject::connect(
        &timer, &forms::FormTimer::tick, &timer, [&timer] { timer.setEnabled(false); });

    RunHooks hooks;
    hooks.status = [status = std::move(status)](const QString &text) {
        if (status)
            status(text);
        std::fputs(text.toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    hooks.wait = [&timer](int ms) { return timer.wait(ms); };
    hooks.pump = [] { forms::pump(); };
    hooks.replyTimer.start = [&timer](int ms) {
        timer.setInterval(ms);
        timer.setEnabled(true);
    };
    hooks.replyTimer.running = [&timer] { return timer.enabled() && !forms::quitting(); };
    hooks.replyTimer.pump = [] {
        forms::pump();
        // The port is no event source: the count is polled, and a short pause keeps the poll
        // from taking a whole processor.
        QThread::msleep(1);
    };
    hooks.quitting = [] { return forms::quitting(); };
    return hooks;
}

} // namespace autosend
