#include "core/blocks/delay_estimate.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

TEST(DelayEstimate, MillisecondsOfOnePageOnTheLine)
{
    struct {
        int boardType;
        double scrlen, scrwid;
        const char *drux;
        const char *want; // nullptr: CSYS stays
    } const cases[] = {
        { 1, 16, 16, "9600", "266" }, // 128 x 16, one plane
        { 0, 16, 16, "9600", "533" }, // two planes
        { 10, 16, 16, "9600", "800" }, // three planes
        { -1, 16, 16, "9600", "0" }, // no board type
        { 4, 16, 16, "19200", "133" }, { 1, 16.5, 16, "9600", "275" }, // scrlen may be a fraction
        { 1, 16, 16, "9600,M", "266" }, // the number at the start of DRUX
        { 1, 16, 16, "0", nullptr }, { 1, 16, 16, "0.5", nullptr }, // rounds to 0
        { 1, 16, 16, "", nullptr }, { 10, 256, 256, "9600", "204800" },
        { 10, 300, 256, "9600", nullptr }, // 2,304,000,000 is beyond 32 bits
        { 1, 16, 16, "1E10", nullptr }, // so is the baud rate
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drux);
        SCOPED_TRACE(c.boardType);
        const std::optional<QString> got
            = blocks::delayEstimate(c.boardType, c.scrlen, c.scrwid, QString::fromLatin1(c.drux));
        if (c.want) {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, QString::fromLatin1(c.want));
        } else {
            EXPECT_FALSE(got) << got->toStdString();
        }
    }
}

} // namespace
