#pragma once
// What a long operation asks of the window it runs in: the window keeps its status line, its
// timer, its stop flag and the pointer; the operation (a send, the whole-text layout, the
// network hand-over, the watcher's pass, the automatic sender's run) reaches them only through
// here. Every window implements it once (forms::TimerServices does the timer part); the tests
// fake it.
#include <QDateTime>
#include <QString>

namespace services
{

class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // The window's status line (Text1; SM in the settings window).
    virtual void showStatus(const QString &text) = 0;
    // Pending events run once.
    virtual void pump() = 0;
    // A timer wait on the window's timer: events run until the timer is disabled again, by its
    // tick or by anyone else. False when the wait ended because the program is ending. A wait
    // of 0 ms or less does not wait.
    virtual bool wait(int ms) = 0;
    // The reply wait on the same timer: started (never with 0 ms), then asked until it has
    // ticked or was stopped; false once the program is ending.
    virtual void startTimer(int ms) = 0;
    virtual bool timerRunning() = 0;
    // The window's stop flag (Esc); true also while the program ends, so no loop outlasts it.
    virtual void clearStop() = 0;
    virtual bool stopRequested() = 0;
    virtual QDateTime now() = 0;
    virtual void beep(int times) = 0;
    virtual void setHourglass(bool on) = 0;
};

// Services that let no event run and never wait: for a walk that must not be interrupted (the
// scheduled send's refresh) and for the bare functions of the tests.
class QuietServices : public WindowServices
{
public:
    void showStatus(const QString &text) override { status = text; }
    void pump() override { }
    bool wait(int) override { return true; }
    void startTimer(int) override { }
    bool timerRunning() override { return false; }
    void clearStop() override { }
    bool stopRequested() override { return false; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void beep(int) override { }
    void setHourglass(bool) override { }

    QString status;
};

} // namespace services
