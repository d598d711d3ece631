/*
 * Pins the fixed text tables and the lookups keyed by board type to literal values. The sizes are
 * checked first, then chosen texts, then the mode list and plane count per board type, and last
 * the positions at which the two mode lists differ. The tests share no state, and the expected
 * values are written out here, so a deliberate change to a table needs the same change in this
 * code.
 */
#include "core/tables/tables.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using tables::ModeList;

TEST(Tables, ListSizes)
{
    // The board type list has 11 entries, for types 0 to 10, while the sender's has 10 and ends at
    // type 9.
    EXPECT_EQ(tables::boardTypes().size(), 11);
    EXPECT_EQ(tables::modeListA().size(), 16);
    EXPECT_EQ(tables::modeListB().size(), 16);
    EXPECT_EQ(tables::speeds().size(), 16);
    EXPECT_EQ(tables::scanBoards().size(), 22);
    EXPECT_EQ(tables::senderBoardTypes().size(), 10);
    EXPECT_EQ(tables::senderSpeeds().size(), 16);
    EXPECT_EQ(tables::senderModeListA().size(), 16);
    EXPECT_EQ(tables::senderModeListB().size(), 16);
}

// Spot checks at the ends and at the entries that are easy to mistype.
TEST(Tables, Texts)
{
    // Texts are compared character for character, including spaces and variant characters. Entry
    // 10 is 時鐘顯示 in list A but 時鍾顯示 in list B, and the sender's list A has a trailing space in
    // \"TIME \" that list B lacks. Do not even these out.
    struct Case {
        QStringList list;
        int index;
        const char *text;
    };
    const Case cases[] = {
        { tables::boardTypes(), 0, "彩色多行 /0" },
        { tables::boardTypes(), 1, "單色多行 /1" },
        { tables::boardTypes(), 4, "單色類2行/4" },
        { tables::boardTypes(), 6, "單色24點陣6" },
        { tables::boardTypes(), 10, "全彩RBG/10" },
        { tables::modeListA(), 0, "左進顯示" },
        { tables::modeListA(), 6, "帶標体上滾/反白" },
        { tables::modeListA(), 10, "時鐘顯示" },
        { tables::modeListA(), 15, "上左移/FLASH動畫" },
        { tables::modeListB(), 3, "3色閃動/左移" },
        { tables::modeListB(), 10, "時鍾顯示" },
        { tables::modeListB(), 11, "靜止(長延時)" },
        { tables::modeListB(), 15, "動畫效果" },
        { tables::speeds(), 0, "1速0秒(快)" },
        { tables::speeds(), 7, "2速16秒" },
        { tables::speeds(), 11, "3速32秒" },
        { tables::speeds(), 12, "4速0秒(慢)" },
        { tables::speeds(), 14, "4速4秒/3色2s" },
        { tables::speeds(), 15, "4速64秒/寬体2S" },
        { tables::scanBoards(), 0, "S16" },
        { tables::scanBoards(), 5, "S4U2*2" },
        { tables::scanBoards(), 16, "S4NO138U" },
        { tables::scanBoards(), 21, "LED_B5" },
        { tables::senderBoardTypes(), 0, "COLOR  ROWS /0" },
        { tables::senderBoardTypes(), 6, "RED   24DOT /6" },
        { tables::senderBoardTypes(), 9, "COLOR 32DOT /9" },
        { tables::senderSpeeds(), 0, "1SPEED/0S(FAST)0" },
        { tables::senderSpeeds(), 15, "4SPEED/8S/F/BIG" },
        { tables::senderModeListA(), 10, "TIME " },
        { tables::senderModeListB(), 10, "TIME" },
        { tables::senderModeListA(), 6, "REVERSE_FLASH/STOP&UP" },
        { tables::senderModeListB(), 15, "ANIMATION" },
    };
    // The source literals are UTF-8, hence the explicit conversion before comparing.
    for (const Case &c : cases)
        EXPECT_EQ(c.list.at(c.index), QString::fromUtf8(c.text)) << "index " << c.index;
}

TEST(Tables, ModeListAndPlanesByBoardType)
{
    struct Case {
        int boardType;
        std::optional<ModeList> list;
        std::optional<int> planes;
    };
    // Types -1 and 11 lie just outside the valid range and must give no value at all, which is
    // different from a plane count of 0.
    const Case cases[] = {
        { -1, std::nullopt, std::nullopt },
        { 0, ModeList::A, 2 },
        { 1, ModeList::A, 1 },
        { 2, ModeList::B, 2 },
        { 3, ModeList::B, 1 },
        { 4, ModeList::B, 1 },
        { 5, ModeList::B, 2 },
        { 6, ModeList::B, 1 },
        { 7, ModeList::B, 2 },
        { 8, ModeList::B, 1 },
        { 9, ModeList::B, 2 },
        { 10, ModeList::A, 3 },
        { 11, std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tables::modeListForBoardType(c.boardType), c.list) << "type " << c.boardType;
        EXPECT_EQ(tables::colourPlanes(c.boardType), c.planes) << "type " << c.boardType;
    }
    // The lookup by ModeList value must lead to the same texts as the direct functions, so swapped
    // lists would show up here.
    EXPECT_EQ(tables::modeTexts(ModeList::A), tables::modeListA());
    EXPECT_EQ(tables::modeTexts(ModeList::B), tables::modeListB());
    EXPECT_EQ(tables::senderModeTexts(ModeList::B), tables::senderModeListB());
}

// The two lists share most texts; the entries that differ are the ones a copy gets wrong.
TEST(Tables, ModeListsDifferWhereTheyShould)
{
    // Both lists are indexed up to 15, which relies on the 16 entries checked in ListSizes.
    const QStringList a = tables::modeListA(), b = tables::modeListB();
    QList<int> differ;
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            differ << i;
    // The other seven positions, 2, 4, 5, 7, 8, 9 and 12, must hold equal texts. An entry copied
    // from one list to the other drops out of this result, and a typing slip in a shared text adds
    // one.
    EXPECT_EQ(differ, (QList<int> { 0, 1, 3, 6, 10, 11, 13, 14, 15 }));
}

} // namespace
