#include "forms/formtimer.h"

#include "forms/events.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace forms
{

FormTimer::FormTimer(QObject *parent, const QString &name)
    : QObject(parent)
{
    setObjectName(name);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::onTimeout);
}

void FormTimer::update()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

void FormTimer::setInterval(int ms)
{
    m_interval = ms < 0 ? 0 : ms;
    update();
}

void FormTimer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    update();
}

void FormTimer::onTimeout()
{
    ++m_ticks;
    emit tick();
}

bool FormTimer::wait(int ms)
{
    if (quitting())
        return false;
    if (ms <= 0)
        return true;
    setInterval(ms);
    setEnabled(true);
    const quint64 ticksBefore = m_ticks;
    while (m_enabled && m_ticks == ticksBefore && !quitting()) {
        // Block until something happens instead of spinning: the tick itself is an event, and
        // so is every click or key that could disable the timer.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    setEnabled(false);
    return !quitting();
}

} // namespace forms
