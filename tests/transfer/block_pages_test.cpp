#include "core/transfer/block_pages.h"
#include "core/transfer/page_header.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

TEST(BlockPages, PagesPerBlockBySignAndBoard)
{
    const struct {
        int board;
        double length, height, font;
        int pages;
    } cases[] = {
        { 0, 256, 32, 16, 61 }, // 2048 bytes a page: (128575 \ 2048) - 1
        { 0, 256, 32, 32, 61 }, // (128256 \ 2048) - 1
        { 1, 256, 32, 16, 124 },
        { 10, 256, 32, 16, 40 },
        { -1, 256, 32, 16, 124 }, // no board type: one plane
        { 0, 255.5, 32, 16, 61 }, // the length rounded half to even
        { 0, 260, 32, 16, 61 }, // the dots past the last whole byte count for nothing
        { 0, 2048, 64, 16, 2 },
        { 0, 4096, 64, 16, 1 }, // one page a block would give none: counts as one
        { 0, 8192, 64, 16, 1 },
        { 0, 4, 16, 16, 1 }, // no whole byte in a row: no division by zero
        { 1, 64, 0, 16, 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(transfer::blockPages(c.board, c.length, c.height, c.font), c.pages)
            << c.board << " " << c.length << "x" << c.height << " font " << c.font;
}

TEST(BlockPages, BlockEndPages)
{
    const struct {
        int count, block;
        QList<int> ends;
    } cases[] = {
        { 40, 61, { 40 } },
        { 61, 61, { 61 } },
        { 122, 61, { 61, 122 } },
        { 130, 61, { 61, 122, 130 } },
        { 183, 61, { 61, 122, 183 } },
        { 250, 61, { 61, 122, 183, 244 } }, // no wait after the rest beyond 4B
        { 244, 61, { 61, 122, 183, 244 } },
        { 255, 50, { 255 } }, // five blocks or more: the last page only
        { 3, 1, { 1, 2, 3 } },
        { 4, 0, { 1, 2, 3, 4 } }, // a block size of 0 counts as 1
        { 5, -3, { 5 } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(transfer::blockEndPages(c.count, c.block), c.ends) << c.count << "/" << c.block;
}

pagerec::PageRecord record(const char *firstBytes)
{
    return pagerec::PageRecord::fromBytes(QByteArray(firstBytes));
}

TEST(PageHeader, ModeBytes)
{
    const struct {
        std::optional<pagerec::PageRecord> record;
        quint8 substitute;
        quint8 byte;
    } cases[] = {
        { record("21"), 0x10, 0x12 },
        { record("5F"), 0x10, 0x10 }, // speed "F" is 22: (22 * 16 + 5) is no byte
        { record("0?"), 0x10, 0xF0 }, { pagerec::PageRecord(), 0x10, 0x11 }, // never written
        { std::nullopt, 0x10, 0x10 }, // cannot be read
        { std::nullopt, 0x1F, 0x1F },
        { record("2@"), 0x1F, 0x1F }, // (0x40 - 0x30) * 16 + 2 does not fit
    };
    for (const auto &c : cases)
        EXPECT_EQ(transfer::headerModeByte(c.record, c.substitute), c.byte)
            << (c.record ? c.record->bytes().left(2).toHex().toStdString() : "none");
}

TEST(PageHeader, CountThenModesOneWriteEach)
{
    const QByteArray header = transfer::pageHeader(QByteArray::fromHex("1211"));
    EXPECT_EQ(header, QByteArray::fromHex("021211"));
    sim::FakePort port;
    ASSERT_TRUE(port.open(1, QString()).ok());
    ASSERT_TRUE(transfer::sendPageHeader(port, header).ok());
    ASSERT_EQ(port.writes().size(), 3);
    EXPECT_EQ(port.writes()[2].bytes, QByteArray::fromHex("11"));
    port.failWritesFrom(4);
    EXPECT_FALSE(transfer::sendPageHeader(port, header).ok());
    EXPECT_EQ(port.writeCount(), 4);
}

} // namespace
