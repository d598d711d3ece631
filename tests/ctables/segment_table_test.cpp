/*
 * Tests the segment table from its text to the bytes sent. A table line such as "01:001-005" holds
 * a start and an end page, and the payload has one entry for each segment asked for, in two bytes
 * or four. Lines that are short in number are filled from the line before, while a page that
 * cannot be coded refuses the whole table. The segment count is worked out separately and handed
 * to the payload builder.
 */
#include "core/ctables/segment_table.h"

#include "core/ctables/table_file.h"
#include "tests/ctables/code_page_fixture.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

// Each number is cut to one byte, so expected pages must lie in 0 to 255.
QByteArray oneBytePages(std::initializer_list<int> pages)
{
    QByteArray out;
    for (int p : pages)
        out.append(char(p));
    return out;
}

QByteArray repeated(const QByteArray &entry, int n)
{
    return entry.repeated(n);
}

class SegmentPayload : public CodePageTest
{
};

TEST(DesignSegmentTable, TwoHundredLinesNumberedModulo100)
{
    const QStringList lines = ctables::tableLines(ctables::designSegmentTable());
    ASSERT_EQ(lines.size(), 200);
    EXPECT_EQ(lines.at(0), QStringLiteral("01:001-001"));
    EXPECT_EQ(lines.at(8), QStringLiteral("09:009-009"));
    EXPECT_EQ(lines.at(98), QStringLiteral("99:099-099"));
    EXPECT_EQ(lines.at(99), QStringLiteral("00:100-100"));
    EXPECT_EQ(lines.at(100), QStringLiteral("01:101-101"));
    EXPECT_EQ(lines.at(199), QStringLiteral("00:200-200"));
    EXPECT_TRUE(ctables::designSegmentTable().endsWith(QStringLiteral("00:200-200\r\n")));
    // Ten characters and CR LF make 12 for each line.
    EXPECT_EQ(ctables::designSegmentTable().size(), 200 * 12);
}

TEST_F(SegmentPayload, DesignTableHundredSegmentsOneBytePages)
{
    // The table has 200 lines, but a count of 100 takes just the first half, at two bytes a
    // segment.
    const auto p = ctables::segmentPayload(ctables::designSegmentTable(), 100, false);
    ASSERT_TRUE(p.ok());
    QByteArray expected;
    for (int k = 1; k <= 100; ++k)
        expected += oneBytePages({ k, k });
    EXPECT_EQ(p.bytes, expected);
    EXPECT_EQ(p.bytes.size(), 200);
}

TEST_F(SegmentPayload, DesignTable256SegmentsOfFourBytes)
{
    const auto p = ctables::segmentPayload(ctables::designSegmentTable(), 256, true);
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.bytes.size(), 1024);
    for (int k = 1; k <= 200; ++k) {
        SCOPED_TRACE(k);
        // Each entry is start then end, high byte first. Entry k begins at 4 * (k - 1), so k = 200
        // covers bytes 796 to 799.
        EXPECT_EQ(p.bytes.mid(4 * (k - 1), 4), oneBytePages({ 0, k, 0, k }));
    }
    // Segments 201 to 256 have no line and repeat page 200 (0xc8): 56 entries of 4 bytes fill the
    // payload from 800 to 1024.
    EXPECT_EQ(p.bytes.mid(800), repeated(hexBytes("00c800c8"), 56));
}

TEST_F(SegmentPayload, FourByteFormSplitsPagesAbove255)
{
    const auto p = ctables::segmentPayload(QStringLiteral("01:300-999\r\n"), 1, true);
    ASSERT_TRUE(p.ok());
    // 300 is 0x012c and 999 is 0x03e7.
    EXPECT_EQ(p.bytes, hexBytes("012c03e7"));
}

TEST_F(SegmentPayload, MissingAndEmptyLinesRepeatTheLineBefore)
{
    struct Case {
        const char *name;
        const char *box;
        int count;
        QByteArray bytes;
    };
    // Place decides the segment, not the typed prefix: in the second row "03:" stands on the
    // fourth line and fills segment 4, while the empty third line repeats 6-10. With nothing
    // before it, an empty line takes 1-1. A count of 0 is a valid, empty payload.
    const Case cases[] = {
        { "three lines", "01:001-005\r\n02:006-010\r\n03:011-020\r\n", 100,
            oneBytePages({ 1, 5, 6, 10 }) + repeated(oneBytePages({ 11, 20 }), 98) },
        { "empty line between 2 and 3", "01:001-005\r\n02:006-010\r\n\r\n03:011-020\r\n", 5,
            oneBytePages({ 1, 5, 6, 10, 6, 10, 11, 20, 11, 20 }) },
        { "empty box takes the built-in first line", "", 3, oneBytePages({ 1, 1, 1, 1, 1, 1 }) },
        { "leading empty line", "\r\n02:007-008\r\n", 2, oneBytePages({ 1, 1, 7, 8 }) },
        { "last line without CR LF is whole", "01:001-001\r\n02:002-123", 2,
            oneBytePages({ 1, 1, 2, 123 }) },
        { "no entries", "01:001-001\r\n", 0, QByteArray() },
        { "000-000 is page 0", "01:000-000\r\n", 1, oneBytePages({ 0, 0 }) },
        { "halves to even", "01:1.5-2.5\r\n", 1, oneBytePages({ 2, 2 }) },
        { "lines after the n-th are not looked at", "01:001-002\r\nrubbish\r\n", 1,
            oneBytePages({ 1, 2 }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = ctables::segmentPayload(QString::fromUtf8(c.box), c.count, false);
        ASSERT_TRUE(p.ok()) << p.fault->text.toStdString();
        EXPECT_EQ(p.bytes, c.bytes);
    }
}

TEST_F(SegmentPayload, APageGivingNoByteRefusesTheTable)
{
    struct Case {
        const char *box;
        bool twoBytePages;
        int line;
        int column;
        const char *text;
    };
    const Case cases[] = {
        { "01:001-001\r\n02:002-300\r\n", false, 2, 8, "第2行結束幕號大於255,請選>256,不能發送!" },
        { "01:256-300\r\n", false, 1, 4, "第1行開始幕號大於255,請選>256,不能發送!" },
        { "01:abc-001\r\n", false, 1, 4, "第1行開始幕號不對,不能發送!" },
        { "01:abc-001\r\n", true, 1, 4, "第1行開始幕號不對,不能發送!" },
        { "01:001\r\n", false, 1, 8, "第1行結束幕號不對,不能發送!" },
        { "01:   -001\r\n", true, 1, 4, "第1行開始幕號不對,不能發送!" },
        { "01:-01-001\r\n", false, 1, 4, "第1行開始幕號不對,不能發送!" },
        { "01:-01-001\r\n", true, 1, 4, "第1行開始幕號不對,不能發送!" },
        { "01:001-001\r\n\r\nsegment\r\n", true, 3, 4, "第3行開始幕號不對,不能發送!" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        const auto p = ctables::segmentPayload(QString::fromUtf8(c.box), 100, c.twoBytePages);
        ASSERT_FALSE(p.ok());
        EXPECT_TRUE(p.bytes.isEmpty());
        EXPECT_EQ(p.fault->line, c.line);
        EXPECT_EQ(p.fault->column, c.column);
        EXPECT_EQ(p.fault->text, QString::fromUtf8(c.text));
    }
}

TEST(SegmentCount, HundredOrTheChosenNumber)
{
    struct Case {
        bool chosen;
        const char *xzfd;
        std::optional<int> count;
    };
    // Without the choice the field is not read, so even "9e9" gives 100. With it, an empty or
    // negative field gives 0, while 9e9 exceeds the range of int and gives no count at all, which
    // callers must tell apart from 0.
    const Case cases[] = {
        { false, "7", 100 },
        { false, "9e9", 100 },
        { true, "256", 256 },
        { true, "7", 7 },
        { true, "0", 0 },
        { true, "-5", 0 },
        { true, "", 0 },
        { true, "2.5", 2 },
        { true, "9e9", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xzfd);
        EXPECT_EQ(ctables::segmentCount(c.chosen, QString::fromUtf8(c.xzfd)), c.count);
    }
}

} // namespace
