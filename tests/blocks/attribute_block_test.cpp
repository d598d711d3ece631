/*
 * Checks the twelve-byte attribute block of a sign, which attributePayload builds from the text of
 * the form's boxes. Tests start from example(), which gives a valid block, change boxes and
 * compare either the bytes or the refusal, which names a box and carries the text to show. Numbers
 * are rounded with halves to even before they become bytes, and one value without a byte stops the
 * whole block.
 */
#include "core/blocks/attribute_block.h"
#include "tests/blocks/block_test_support.h"

#include <functional>

namespace
{

using blocks::AttributeBoxes;

// Sign 240 x 32, board type 0, scan board "S4U2", the attributes as preset.
AttributeBoxes example()
{
    AttributeBoxes b;
    b.textLen = QStringLiteral("240");
    b.textWid = QStringLiteral("32");
    b.boardType = 0;
    b.scanBoard = 2;
    b.XZY = QStringLiteral("016");
    b.GDSG = QStringLiteral("016");
    b.ZYYS = QStringLiteral("010");
    b.XSYS = QStringLiteral("001");
    b.D0D7 = QStringLiteral("0");
    b.JZCPU = QStringLiteral("2*33");
    return b;
}

TEST(AttributeBlock, TheSignOf240By32WithPresetAttributes)
{
    // 240 / 8 = 30 is 1e and height 32 is 20; then come board type 0, scan board 2, the four boxes
    // 016, 016, 010 and 001 as 10 10 0a 01, D0D7 as 0 and the 2 before the star in 2*33. bak1 and
    // bak2, not set in example(), give the two zeros at the end.
    EXPECT_TRUE(isPayload(blocks::attributePayload(example()), hex("1e2000021010 0a01000200 00")));
}

struct ValueCase {
    const char *what;
    std::function<void(AttributeBoxes &)> change;
    int byte; // 1-based
    int want;
};

class AttributeValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(AttributeValues, GiveTheirByte)
{
    AttributeBoxes b = example();
    GetParam().change(b);
    const blocks::Payload p = blocks::attributePayload(b);
    ASSERT_TRUE(p.ok()) << p.refusal().text.toStdString();
    ASSERT_EQ(p.value().size(), 12);
    // QByteArray holds char, which may be signed; without quint8 an expected 255 could compare as
    // -1.
    EXPECT_EQ(quint8(p.value()[GetParam().byte - 1]), GetParam().want);
}

// 2040 / 8 = 255 still fits. 2048 and 5000 give 0, not the low byte of the quotient, which for
// 5000 / 8 = 625 would be 113. 15 / 8 drops its fraction and gives 1, but 15.5 first rounds to 16
// and gives 2.
INSTANTIATE_TEST_SUITE_P(Rules, AttributeValues,
    ::testing::Values(ValueCase { "length 2040", [](auto &b) { b.textLen = "2040"; }, 1, 255 },
        ValueCase { "length 2048", [](auto &b) { b.textLen = "2048"; }, 1, 0 },
        ValueCase { "length 5000", [](auto &b) { b.textLen = "5000"; }, 1, 0 },
        ValueCase { "length 15", [](auto &b) { b.textLen = "15"; }, 1, 1 },
        ValueCase { "length 15.5", [](auto &b) { b.textLen = "15.5"; }, 1, 2 },
        ValueCase { "height 255", [](auto &b) { b.textWid = "255"; }, 2, 255 },
        ValueCase { "height 256", [](auto &b) { b.textWid = "256"; }, 2, 0 },
        ValueCase { "board type 10", [](auto &b) { b.boardType = 10; }, 3, 10 },
        ValueCase { "scan board 21", [](auto &b) { b.scanBoard = 21; }, 4, 21 },
        ValueCase { "empty D0D7", [](auto &b) { b.D0D7 = ""; }, 9, 0 },
        ValueCase { "ZYYS 2.5", [](auto &b) { b.ZYYS = "2.5"; }, 7, 2 },
        ValueCase { "ZYYS 3.5", [](auto &b) { b.ZYYS = "3.5"; }, 7, 4 },
        ValueCase { "JZCPU 2*33", [](auto &b) { b.JZCPU = "2*33"; }, 10, 2 },
        ValueCase { "bak1 2", [](auto &b) { b.bak1 = "2"; }, 11, 2 },
        ValueCase { "bak2 4", [](auto &b) { b.bak2 = " 4"; }, 12, 4 }),
    [](const auto &info) {
        // GoogleTest accepts letters, digits and underscores in these names and needs them
        // distinct: length 15.5 becomes length_15_5, apart from length_15.
        QString name = QString::fromUtf8(info.param.what);
        for (QChar &c : name)
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        return name.toStdString();
    });

// box is the name the refusal must carry. Board type and scan board share Combo3, so there the
// text tells them apart.
struct RefusalCase {
    std::function<void(AttributeBoxes &)> change;
    const char *box;
    const char *text; // UTF-8
};

class AttributeRefusals : public ::testing::TestWithParam<RefusalCase>
{
};

// A value that gives no byte was sent as a repeat of the byte before it; now nothing goes.
TEST_P(AttributeRefusals, NameTheBoxAndItsRange)
{
    AttributeBoxes b = example();
    GetParam().change(b);
    EXPECT_TRUE(isRefusal(blocks::attributePayload(b), QString::fromLatin1(GetParam().box),
        QString::fromUtf8(GetParam().text)));
}

// 2047.5 rounds to 2048, and 2048 / 8 = 256 has no byte; -0.6 rounds to -1 and 255.5 to 256.
INSTANTIATE_TEST_SUITE_P(NoByte, AttributeRefusals,
    ::testing::Values(RefusalCase { [](auto &b) { b.textLen = "-8"; }, "TextLEN",
                          "LED屏長度應為0~2047,不能發送!" },
        RefusalCase {
            [](auto &b) { b.textLen = "2047.5"; }, "TextLEN", "LED屏長度應為0~2047,不能發送!" },
        RefusalCase {
            [](auto &b) { b.textWid = "-1"; }, "TextWID", "LED屏高度應為0~255,不能發送!" },
        RefusalCase { [](auto &b) { b.boardType = -1; }, "Combo3", "未選控制卡類型,不能發送!" },
        RefusalCase { [](auto &b) { b.boardType = 11; }, "Combo3", "控制卡類型應為0~10,不能發送!" },
        RefusalCase { [](auto &b) { b.scanBoard = -1; }, "Combo3", "未選LED掃描板型,不能發送!" },
        RefusalCase {
            [](auto &b) { b.scanBoard = 22; }, "Combo3", "LED掃描板型應為0~21,不能發送!" },
        RefusalCase { [](auto &b) { b.XZY = "300"; }, "XZY", "下左移點數應為0~255,不能發送!" },
        RefusalCase { [](auto &b) { b.GDSG = "-1"; }, "GDSG", "固定上滾點數應為0~255,不能發送!" },
        RefusalCase { [](auto &b) { b.ZYYS = "255.5"; }, "ZYYS", "左移延時應為0~255,不能發送!" },
        RefusalCase { [](auto &b) { b.XSYS = "256"; }, "XSYS", "顯示延時應為0~255,不能發送!" },
        RefusalCase { [](auto &b) { b.D0D7 = "-0.6"; }, "D0D7", "倒列(D0D7)應為0~255,不能發送!" },
        RefusalCase { [](auto &b) { b.JZCPU = "999"; }, "JZCPU", "流水邊框應為0~255,不能發送!" },
        RefusalCase {
            [](auto &b) { b.bak1 = "1000"; }, "bak1", "擦除等待(Erase)應為0~255,不能發送!" },
        RefusalCase {
            [](auto &b) { b.bak2 = "-4"; }, "bak2", "寫入等待(Write)應為0~255,不能發送!" }));

TEST(AttributeBlock, TheFirstValueThatGivesNoByteIsNamed)
{
    AttributeBoxes b = example();
    // XZY fills byte 5, before ZYYS in byte 7 and bak2 in byte 12, so it is the one named,
    // whatever order they are set in here.
    b.ZYYS = "300";
    b.XZY = "300";
    b.bak2 = "300";
    EXPECT_TRUE(isRefusal(blocks::attributePayload(b), QStringLiteral("XZY"),
        QStringLiteral("下左移點數應為0~255,不能發送!")));
}

TEST(AttributeBlock, HalvesOfANegativeValueRoundToZeroAndAreSent)
{
    AttributeBoxes b = example();
    // Halfway between -1 and 0, this goes to the even 0; -0.6 would become -1 and be refused.
    b.XZY = "-0.5";
    b.textLen = "-7"; // rounded, divided by 8 and the fraction dropped: 0
    EXPECT_TRUE(isPayload(blocks::attributePayload(b), hex("002000020010 0a01000200 00")));
}

} // namespace
