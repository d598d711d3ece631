#pragma once
// Window services for tests: every call is counted or recorded, and a test may put its own
// behaviour behind each one. Without a behaviour: a wait returns at once (true), the reply
// timer has stopped, nothing is stopped, the clock stands at `time`.
#include "core/services/window_services.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace testing_support
{

class FakeServices : public services::WindowServices
{
public:
    void showStatus(const QString &text) override
    {
        statuses << text;
        if (onStatus)
            onStatus(text);
    }
    void pump() override
    {
        ++pumps;
        if (onPump)
            onPump();
    }
    bool wait(int ms) override
    {
        waits << ms;
        return onWait ? onWait(ms) : true;
    }
    void startTimer(int ms) override
    {
        timers << ms;
        if (onStartTimer)
            onStartTimer(ms);
    }
    bool timerRunning() override { return onTimerRunning ? onTimerRunning() : false; }
    void clearStop() override
    {
        ++stopClears;
        if (onClearStop)
            onClearStop();
    }
    bool stopRequested() override { return onStopRequested ? onStopRequested() : false; }
    QDateTime now() override { return onNow ? onNow() : time; }
    void beep(int times) override { beeps += times; }
    void setHourglass(bool on) override { hourglass = on; }

    QString status() const { return statuses.isEmpty() ? QString() : statuses.last(); }

    std::function<void(const QString &)> onStatus;
    std::function<void()> onPump;
    std::function<bool(int)> onWait;
    std::function<void(int)> onStartTimer;
    std::function<bool()> onTimerRunning;
    std::function<void()> onClearStop;
    std::function<bool()> onStopRequested;
    std::function<QDateTime()> onNow;

    QStringList statuses;
    QList<int> waits;
    QList<int> timers;
    int pumps = 0;
    int stopClears = 0;
    int beeps = 0;
    bool hourglass = false;
    QDateTime time = QDateTime(QDate(2012, 3, 7), QTime(14, 5, 9));
};

} // namespace testing_support
