#pragma once
// A window's timer: an interval in milliseconds, an enabled flag and a tick (connect it to the
// window's Timer1_Timer, which disables the timer). An interval of 0 never ticks. Setting the
// interval restarts the count.
//
// wait() is the timer wait every timed pause of the programs uses: it sets the interval,
// enables the timer and lets events run until the timer is disabled again, by its tick or by
// anyone else, or until it has ticked (so a tick handler that forgets to disable the timer
// cannot hang the wait), or until the program is quitting. One timer serves all the waits of
// its window: a wait started while another is pending takes the timer over, and its end ends
// the other wait too.
#include <QObject>
#include <QTimer>

namespace forms
{

class FormTimer : public QObject
{
    Q_OBJECT
public:
    explicit FormTimer(QObject *parent = nullptr, const QString &name = QStringLiteral("Timer1"));

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    // Returns false when the wait ended because the program is quitting. A wait of 0 ms or
    // less does not wait at all.
    bool wait(int ms);

signals:
    void tick();

private:
    void update();
    void onTimeout();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = false;
    quint64 m_ticks = 0;
};

} // namespace forms
