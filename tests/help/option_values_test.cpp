/*
 * Checks how the typed answers of two dialogs, extra dots and minimum colours, become field
 * values. Both parsers cut the answer at fixed character positions and ignore the separators, and
 * both give no value for an answer that is empty or all blanks. The way back is covered too:
 * stored values are formatted into the default answer, and accepted dots into a caption.
 */
#include "core/help/help_texts.h"
#include "core/help/option_values.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace help
{
// GoogleTest finds PrintTo by argument-dependent lookup, so both overloads must stay in the
// namespace of their types. The bars keep neighbouring fields apart in a failure message, where
// blanks and empty fields matter.
void PrintTo(const ExtraDots &v, std::ostream *os)
{
    *os << '{' << v.x.toStdString() << '|' << v.y.toStdString() << '}';
}
void PrintTo(const MinColours &v, std::ostream *os)
{
    *os << '{' << v.r.toStdString() << '|' << v.g.toStdString() << '|' << v.b.toStdString() << '}';
}
} // namespace help

namespace
{

using help::ExtraDots;
using help::MinColours;

TEST(ExtraDotsDialog, TextsOfTheDialog)
{
    EXPECT_EQ(texts::extraDotsPrompt,
        QString::fromUtf8(
            "如字體大點,須增加預覽框的點數[長(X),高(Y)]點;  如[01,02] 01=長+1點,02=高+2點;"));
    EXPECT_EQ(texts::extraDotsTitle, QString::fromUtf8("加點數(X,Y)"));
    // An empty field becomes "00" before the dialog opens while a filled one is kept, so the
    // default answer has its full five characters.
    const ExtraDots start = help::extraDotsBeforeAsking({ QString(), QStringLiteral("03") });
    EXPECT_EQ(start, (ExtraDots { QStringLiteral("00"), QStringLiteral("03") }));
    EXPECT_EQ(help::extraDotsDefaultAnswer(start), QStringLiteral("00,03"));
    EXPECT_EQ(
        help::extraDotsDefaultAnswer(help::extraDotsBeforeAsking({})), QStringLiteral("00,00"));
}

TEST(ExtraDotsDialog, AnswersGiveThePlayFileLinesAndTheCaption)
{
    // Characters 1-2 are x and characters 4-5 are y, whatever stands at 3. So "1,2" gives x "1,"
    // and an empty y, and "ab,cdef" loses its "ef". Nothing is trimmed or checked for digits.
    const struct {
        const char *answer;
        bool taken;
        const char *x;
        const char *y;
        const char *caption;
    } cases[] = {
        { "01,02", true, "01", "02", "增加預覽框的點數[長(X),高(Y)]點{01,02}" },
        { "1,2", true, "1,", "", "增加預覽框的點數[長(X),高(Y)]點{1,,}" },
        { "ab,cdef", true, "ab", "cd", "增加預覽框的點數[長(X),高(Y)]點{ab,cd}" },
        { " 5", true, " 5", "", "增加預覽框的點數[長(X),高(Y)]點{ 5,}" },
        { "", false, "", "", "" },
        { "   ", false, "", "", "" },
    };
    for (const auto &c : cases) {
        const auto v = help::extraDotsFromAnswer(QString::fromUtf8(c.answer));
        ASSERT_EQ(v.has_value(), c.taken) << c.answer;
        // A refused answer has no value to look into; reading it would be undefined.
        if (!v)
            continue;
        EXPECT_EQ(v->x, QString::fromUtf8(c.x)) << c.answer;
        EXPECT_EQ(v->y, QString::fromUtf8(c.y)) << c.answer;
        EXPECT_EQ(help::extraDotsCaption(*v), QString::fromUtf8(c.caption)) << c.answer;
    }
}

TEST(MinColourDialog, TextsOfTheDialog)
{
    EXPECT_EQ(
        texts::minColourPrompt, QString::fromUtf8("輸入可顯示的顏色值(R/G/B)(3位):(001~255)):"));
    EXPECT_EQ(texts::minColourTitle, QString::fromUtf8("最小顏色值"));
    EXPECT_EQ(help::minColoursDefaultAnswer(
                  { QStringLiteral("040"), QStringLiteral("041"), QStringLiteral("042") }),
        QStringLiteral("R=040/G=041/B=042"));
}

TEST(MinColourDialog, FixedPositionsAndAFieldWithoutANumberKeepsTheOldValue)
{
    // Three different old values, so a field that falls back to the wrong colour shows up.
    const MinColours old { QStringLiteral("040"), QStringLiteral("050"), QStringLiteral("060") };
    // The fields are characters 3-5, 9-11 and 15-17. In "R=1/G=2/B=3" they are "1/G", "B=3" and
    // nothing: the first starts with a number and is taken as it stands, the other two keep 050
    // and 060. A field of "000" is still a number, so it replaces the old value.
    const struct {
        const char *answer;
        bool taken;
        const char *r;
        const char *g;
        const char *b;
    } cases[] = {
        { "R=001/G=001/B=001", true, "001", "001", "001" },
        { "R=255/G=128/B=000", true, "255", "128", "000" },
        // No frame: the positions are read all the same.
        { "xx123xxx456xxx789", true, "123", "456", "789" },
        { "R=1/G=2/B=3", true, "1/G", "050", "060" },
        { "R=abc/G= 12/B=-5x", true, "040", " 12", "-5x" },
        { "R=.5x/G=+7 /B=.x1", true, ".5x", "+7 ", "060" },
        { "R=040", true, "040", "050", "060" },
        { "R=", true, "040", "050", "060" },
        { "", false, "", "", "" },
        { "    ", false, "", "", "" },
    };
    for (const auto &c : cases) {
        const auto v = help::minColoursFromAnswer(QString::fromUtf8(c.answer), old);
        ASSERT_EQ(v.has_value(), c.taken) << c.answer;
        if (v) {
            EXPECT_EQ(*v,
                (MinColours {
                    QString::fromUtf8(c.r), QString::fromUtf8(c.g), QString::fromUtf8(c.b) }))
                << c.answer;
        }
    }
}

} // namespace
