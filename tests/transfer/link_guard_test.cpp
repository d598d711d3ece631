/*
 * Checks that a LinkGuard gives the line to one Hold at a time and gets it back on release,
 * destruction or reassignment.
 */
#include "core/transfer/link_guard.h"

#include <gtest/gtest.h>

namespace
{

using transfer::LinkGuard;

TEST(LinkGuard, OneSenderAtATime)
{
    LinkGuard guard;
    EXPECT_FALSE(guard.busy());
    {
        LinkGuard::Hold first = guard.take();
        EXPECT_TRUE(first);
        EXPECT_TRUE(guard.busy());
        const LinkGuard::Hold second = guard.take();
        EXPECT_FALSE(second);
        EXPECT_TRUE(guard.busy()); // the refused take leaves the first hold alone

        LinkGuard::Hold moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_TRUE(guard.busy());
        moved.release();
        EXPECT_FALSE(guard.busy());
        // A second release has to be harmless.
        moved.release();
    }
    // The emptied holds destroyed above must not disturb the guard, so the line can be taken
    // again.
    const LinkGuard::Hold line = guard.take();
    EXPECT_TRUE(guard.busy());
}

TEST(LinkGuard, ReleasedWhenTheHoldEnds)
{
    LinkGuard guard;
    {
        const LinkGuard::Hold h = guard.take();
    }
    EXPECT_FALSE(guard.busy());
    LinkGuard::Hold a = guard.take();
    LinkGuard::Hold b;
    b = std::move(a);
    EXPECT_TRUE(guard.busy());
    // Assigning an empty Hold releases the one b had.
    b = LinkGuard::Hold();
    EXPECT_FALSE(guard.busy());
}

} // namespace
