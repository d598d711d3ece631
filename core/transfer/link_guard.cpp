/*
 * Lends the line through a movable token whose destruction frees it, so at most one non-empty hold
 * exists per guard.
 */
#include "core/transfer/link_guard.h"

#include <utility>

namespace transfer
{

LinkGuard::Hold::Hold(Hold &&other) noexcept
    : m_guard(std::exchange(other.m_guard, nullptr))
{
}

LinkGuard::Hold &LinkGuard::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        release();
        m_guard = std::exchange(other.m_guard, nullptr);
    }
    return *this;
}

void LinkGuard::Hold::release()
{
    // The pointer is cleared as the flag drops, so a second release cannot free a line that
    // another sender has since taken.
    if (m_guard)
        std::exchange(m_guard, nullptr)->m_held = false;
}

LinkGuard::Hold LinkGuard::take()
{
    if (m_held)
        return Hold();
    m_held = true;
    return Hold(this);
}

} // namespace transfer
