/*
 * Tests the timing table from its text lines to 11-byte records, and the helpers that build a new
 * line from typed answers. A 17-character line gives one byte for column 1, two each for hour and
 * minute, and three each for the start and end page; separators are left out. A payload is a
 * hundred such records, filled up with a default. Unlike the segment table, an empty line between
 * others is refused here rather than filled in.
 */
#include "core/ctables/timing_table.h"

#include "tests/ctables/code_page_fixture.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

// This is the line "0___24:60_001-001", whose time no clock reaches. It fills the places that have
// no line.
const QByteArray kDefaultRecord = QByteArray::fromHex("0002040600000001000001");
// The same unreachable time with pages 000-000.
const QByteArray kOffRecord = QByteArray::fromHex("0002040600000000000000");

class TimingTable : public CodePageTest
{
};

TEST_F(TimingTable, RecordsOfSingleLines)
{
    struct Case {
        const char *line;
        const char *bytes;
    };
    // Sent characters lose 0x30, letters included: 'X' (0x58) gives 0x28 and 'x' (0x78) gives
    // 0x48, so case matters. Hours and pages are not checked for sense, which lets 24:60 through.
    const Case cases[] = {
        { "0___00:30_001-001", "0000000300000001000001" },
        { "1___08:15_010-012", "0100080105000100000102" },
        { "0___24:60_001-001", "0002040600000001000001" },
        { "0___24:60_000-000", "0002040600000000000000" },
        { "7___23:59_XXX-XXX", "0702030509282828282828" },
        { "0___12:00_xxx-001", "0001020000484848000001" },
        // separators are not sent, so they may hold anything
        { "3 中.09#45 200~255", "0300090405020000020505" },
        // columns after the 17th are not sent either
        { "0___00:30_001-001 note", "0000000300000001000001" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto p = ctables::timingRecord(QString::fromUtf8(c.line), 1);
        ASSERT_TRUE(p.ok()) << p.fault->text.toStdString();
        EXPECT_EQ(p.bytes, hexBytes(c.bytes));
    }
}

TEST_F(TimingTable, DesignTableIsItsRecordThen99Defaults)
{
    EXPECT_EQ(ctables::designTimingTable(), QStringLiteral("0___00:30_001-001\r\n"));
    const auto p = ctables::timingPayload(ctables::designTimingTable());
    ASSERT_TRUE(p.ok());
    // The single line fills the first record and the default fills the other 99.
    EXPECT_EQ(p.bytes, hexBytes("0000000300000001000001") + kDefaultRecord.repeated(99));
}

TEST_F(TimingTable, EmptyTableIsAHundredDefaultRecords)
{
    const auto p = ctables::timingPayload(QString());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.bytes, kDefaultRecord.repeated(100));
    // 100 records of 11 bytes.
    EXPECT_EQ(p.bytes.size(), 1100);
}

TEST_F(TimingTable, LinesAfterTheHundredthAreNotSentNorChecked)
{
    QString box;
    QByteArray expected;
    for (int k = 1; k <= 120; ++k) {
        // The minute differs from line to line, so records out of order would show up. It repeats
        // after 60 lines.
        const int minute = k % 60;
        if (k <= 100) {
            box += QStringLiteral("1___10:%1_001-002\r\n").arg(minute, 2, 10, QLatin1Char('0'));
            expected += hexBytes("01010000000000010000") + QByteArray(1, char(2));
            expected[expected.size() - 8] = char(minute / 10);
            expected[expected.size() - 7] = char(minute % 10);
        } else {
            // Too short to be valid, so the payload would be refused if lines past the hundredth
            // were checked.
            box += QStringLiteral("short\r\n");
        }
    }
    const auto p = ctables::timingPayload(box);
    ASSERT_TRUE(p.ok()) << p.fault->text.toStdString();
    EXPECT_EQ(p.bytes, expected);
}

TEST_F(TimingTable, LastLineWithoutCrLfIsSentWhole)
{
    const auto p = ctables::timingPayload(QStringLiteral("1___08:15_010-012"));
    ASSERT_TRUE(p.ok());
    // The last page digit must survive: cutting two characters off the end without looking for CR
    // LF would lose it.
    EXPECT_EQ(p.bytes.left(11), hexBytes("0100080105000100000102"));
    EXPECT_EQ(p.bytes.mid(11), kDefaultRecord.repeated(99));
}

TEST_F(TimingTable, TimingOffIsAHundredRecordsThatNeverComeDue)
{
    EXPECT_EQ(ctables::timingOffPayload(), kOffRecord.repeated(100));
}

TEST_F(TimingTable, ALineGivingNoByteRefusesTheTable)
{
    struct Case {
        const char *box;
        int line;
        int column;
        const char *text;
    };
    // A short line reports its first missing column: 17 for a line of 16 characters, 1 for an
    // empty one. Otherwise the column is that of the bad character. '/' and '-' have codes below
    // '0' and are refused in a sent column, although '-' is fine as a separator.
    const Case cases[] = {
        { "0___00:30_001-001\r\n0___00:30_001-01\r\n", 2, 17, "第2行不足17個字符,不能發送!" },
        { "0___00:30_001-001\r\n\r\n0___00:30_001-001\r\n", 2, 1, "第2行不足17個字符,不能發送!" },
        { "0___0 :30_001-001\r\n", 1, 6, "第1行第6個字符不對,不能發送!" },
        { "0___00:30_001-00/\r\n", 1, 17, "第1行第17個字符不對,不能發送!" },
        { "0___00:30_00中-001\r\n", 1, 13, "第1行第13個字符不對,不能發送!" },
        { "-___00:30_001-001\r\n", 1, 1, "第1行第1個字符不對,不能發送!" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        const auto p = ctables::timingPayload(QString::fromUtf8(c.box));
        ASSERT_FALSE(p.ok());
        // One bad line drops the whole payload, even when a good record came before it.
        EXPECT_TRUE(p.bytes.isEmpty());
        EXPECT_EQ(p.fault->line, c.line);
        EXPECT_EQ(p.fault->column, c.column);
        EXPECT_EQ(p.fault->text, QString::fromUtf8(c.text));
    }
}

TEST(AddTimingLine, AnswersJoinedEmptyOnesTakingTheirDefaults)
{
    // The empty answers become 0, 24:00 and 001-002, which together give a line of the full
    // length.
    EXPECT_EQ(ctables::timingLineFromAnswers({}, {}, {}), QStringLiteral("0___24:00_001-002"));
    EXPECT_EQ(ctables::timingLineFromAnswers({}, {}, {}).size(), ctables::kTimingLineLength);
    EXPECT_EQ(ctables::timingLineFromAnswers(
                  QStringLiteral("1"), QStringLiteral("08:15"), QStringLiteral("010-012")),
        QStringLiteral("1___08:15_010-012"));
    // taken as typed: no checks of length or digits
    EXPECT_EQ(ctables::timingLineFromAnswers(
                  QStringLiteral("12"), QStringLiteral("8:5"), QStringLiteral("XXX-XXX")),
        QStringLiteral("12___8:5_XXX-XXX"));
}

TEST(AddTimingLine, PageRangeAskedAgainWhileTheStartComesAfterTheEnd)
{
    struct Case {
        const char *answer;
        bool again;
    };
    // In "9-10" the text "9" sorts after "10", so the range is asked again although 9 is less than
    // 10. Equal ends and an empty answer are accepted.
    const Case cases[] = {
        { "010-002", true }, { "002-010", false }, { "005-005", false }, { "001-002", false },
        { "", false }, { "XXX-XXX", false }, { "9-10", true }, // compared as text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(ctables::asksPagesAgain(QString::fromUtf8(c.answer)), c.again);
    }
}

TEST(AddTimingLine, TheLineBecomesTheBoxsLastLine)
{
    const QString line = QStringLiteral("0___24:00_001-002");
    struct Case {
        const char *box;
        const char *result;
    };
    // A box whose last line lacks CR LF gets one before the new line, otherwise the two would run
    // together. When it is already there, no blank line may slip in, because the payload would
    // refuse it.
    const Case cases[] = {
        { "", "0___24:00_001-002\r\n" },
        { "0___00:30_001-001\r\n", "0___00:30_001-001\r\n0___24:00_001-002\r\n" },
        { "0___00:30_001-001", "0___00:30_001-001\r\n0___24:00_001-002\r\n" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(
            ctables::appendTimingLine(QString::fromUtf8(c.box), line), QString::fromUtf8(c.result));
    }
}

} // namespace
