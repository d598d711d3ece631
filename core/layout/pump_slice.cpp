/*
 * Times the event pauses of a loop: due() is asked before a step, and stays true until pumped()
 * has been called once.
 */
#include "core/layout/pump_slice.h"

#include <QElapsedTimer>
#include <memory>

namespace layout
{

PumpSlice::PumpSlice(int sliceMs, Clock clock)
    : m_sliceMs(sliceMs)
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        // Shared, because copies of the clock function must all read the one started timer.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer] { return timer->elapsed(); };
    }
}

bool PumpSlice::due() const
{
    return m_first || m_sliceMs <= 0 || m_clock() - m_sliceStart >= m_sliceMs;
}

void PumpSlice::pumped()
{
    m_first = false;
    if (m_sliceMs > 0)
        m_sliceStart = m_clock();
}

} // namespace layout
