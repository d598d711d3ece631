/*
 * Checks the text that tells how many pages a sign's memory holds for its zones. flipPagesQuestion
 * first decides whether the number of page-flip pages must be asked for, and capacityText then
 * takes the answer as typed, empty if cancelled. Cases start from example() and change boxes, and
 * the resulting text is compared whole.
 */
#include "core/blocks/capacity.h"
#include "tests/blocks/block_test_support.h"

#include <functional>

namespace
{

using blocks::CapacityInputs;

// Board type 0, sign 240 x 32, page-flip zone 1,17 to 8,32, main zone 9,17 to 30,32, font 16.
CapacityInputs example()
{
    // Columns count 8 dots, so 30 is the right edge of 240, and both ends belong to a zone: the
    // main zone is 30 - 9 + 1 = 22 columns by 16 rows.
    CapacityInputs in;
    in.boardType = 0;
    in.zones.FYQX0 = "001";
    in.zones.FYQY0 = "017";
    in.zones.FYQX1 = "008";
    in.zones.FYQY1 = "032";
    in.zones.ZXQX0 = "009";
    in.zones.ZXQY0 = "017";
    in.zones.ZXQX1 = "030";
    in.zones.ZXQY1 = "032";
    in.zones.LEDX = "240";
    in.zones.LEDY = "032";
    in.ZKLX = "16";
    return in;
}

TEST(Capacity, APageFlipZoneAsksForItsPagesFirst)
{
    const auto q = blocks::flipPagesQuestion(example());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->prompt, QStringLiteral("翻頁區最大幕:1~ 256"));
    EXPECT_EQ(q->title, QStringLiteral("輸入翻頁區的實際幕數"));
    EXPECT_EQ(q->defaultAnswer, QStringLiteral("1"));
}

struct CapacityCase {
    const char *what;
    std::function<void(CapacityInputs &)> change;
    bool asks;
    const char *answer;
    const char *text; // UTF-8
};

// GoogleTest finds this through the argument's namespace and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const CapacityCase &c, std::ostream *os)
{
    *os << c.what;
}

class CapacityTexts : public ::testing::TestWithParam<CapacityCase>
{
};

TEST_P(CapacityTexts, OfText1)
{
    CapacityInputs in = example();
    // A nullptr in the table means the example unchanged, and calling an empty std::function would
    // throw.
    if (GetParam().change)
        GetParam().change(in);
    EXPECT_EQ(blocks::flipPagesQuestion(in).has_value(), GetParam().asks);
    EXPECT_EQ(blocks::capacityText(in, QString::fromUtf8(GetParam().answer)),
        QString::fromUtf8(GetParam().text));
}

const char *const kFlipOnePage = "大卡最大幕:\r\n大卡1RAM= 179PAGES,2RAM= 362幕\r\n翻頁幕= 1幕\r\n";
const char *const kNoFlip
    = "系統卡最大幕:\r\n大卡1RAM= 179幕,2RAM= 362幕\r\n小卡RAM256= 44幕,RAM1024=4*RAM256";

// An empty or blank answer counts as one page, but x counts as 0. Three pages lower the 2RAM
// figure from 362 to 361 and leave 1RAM at 179. A zone has no size when its end is one before its
// start, as in 8 - 9 + 1 = 0; then nothing is asked and the text names that zone.
INSTANTIATE_TEST_SUITE_P(Table, CapacityTexts,
    ::testing::Values(CapacityCase { "one page-flip page", nullptr, true, "1", kFlipOnePage },
        CapacityCase { "cancelled counts one", nullptr, true, "", kFlipOnePage },
        CapacityCase { "blank counts one", nullptr, true, "  ", kFlipOnePage },
        CapacityCase { "three page-flip pages", nullptr, true, "3",
            "大卡最大幕:\r\n大卡1RAM= 179PAGES,2RAM= 361幕\r\n翻頁幕= 3幕\r\n" },
        CapacityCase { "an answer without a number", nullptr, true, "x",
            "大卡最大幕:\r\n大卡1RAM= 179PAGES,2RAM= 362幕\r\n翻頁幕= 0幕\r\n" },
        CapacityCase { "font 32", [](auto &in) { in.ZKLX = " 32 "; }, true, "1", kFlipOnePage },
        CapacityCase {
            "no page-flip zone", [](auto &in) { in.zones.FYQX0 = "0"; }, false, "", kNoFlip },
        CapacityCase { "page-flip zone without its first row",
            [](auto &in) { in.zones.FYQY0 = "000"; }, false, "", kNoFlip },
        CapacityCase { "one plane, no board type",
            [](auto &in) {
                // A page then needs one plane, so the 1RAM figure goes from 179 to 362.
                in.boardType = -1;
                in.zones.FYQX0 = "0";
            },
            false, "",
            "系統卡最大幕:\r\n大卡1RAM= 362幕,2RAM= 731幕\r\n小卡RAM256= 90幕,RAM1024=4*RAM256" },
        // Zones of no size gave a division by zero that ended the program.
        CapacityCase { "main zone of no size", [](auto &in) { in.zones.ZXQX1 = "8"; }, false, "1",
            "主顯區大小為0,不能計算存儲量!" },
        CapacityCase { "main zone of no size, no page-flip zone",
            [](auto &in) {
                in.zones.FYQX0 = "0";
                in.zones.ZXQY1 = "16";
            },
            false, "", "主顯區大小為0,不能計算存儲量!" },
        CapacityCase { "page-flip zone of no size", [](auto &in) { in.zones.FYQX1 = "0"; }, false,
            "1", "翻頁區大小為0,不能計算存儲量!" },
        CapacityCase {
            "an answer beyond 32 bits", nullptr, true, "1E12", "數值超出範圍,不能計算存儲量!" }));

} // namespace
