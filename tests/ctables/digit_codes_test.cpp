/*
 * Covers the digit text sent as codes, the text shown for bytes read back, and the address range
 * with the sweep that steps through it. The payload tests run under the CP950 fixture because
 * whether a character is a single byte depends on the code page. The other tests use no fixture.
 * An answer is first parsed into a range, and a sweep built on a range then hands out addresses
 * one at a time.
 */
#include "core/ctables/digit_codes.h"

#include "tests/ctables/code_page_fixture.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

using ctables::AddressRange;
using ctables::AddressSweep;
using ctables::CodeOption;
using ctables::RangeAnswer;

class DigitCodePayload : public CodePageTest
{
};

TEST_F(DigitCodePayload, EachCharacterGivesOneByteByTheOption)
{
    struct Case {
        const char *text;
        CodeOption option;
        const char *bytes;
    };
    // Number takes 0x30 off codes from '0' upwards, so ':' (0x3a) gives 0x0a and 'A' (0x41) gives
    // 0x11. Codes below '0' stay as they are: a space remains 0x20. Ascii sends every code in the
    // table unchanged.
    const Case cases[] = {
        { "0123", CodeOption::Number, "00010203" },
        { "0123", CodeOption::Ascii, "30313233" },
        { ":;A", CodeOption::Number, "0a0b11" },
        { ":;A", CodeOption::Ascii, "3a3b41" },
        { " ,/", CodeOption::Number, "202c2f" },
        { "az~", CodeOption::Number, "314a4e" },
        { "", CodeOption::Number, "" },
        { "", CodeOption::Ascii, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = ctables::digitCodePayload(QString::fromUtf8(c.text), c.option);
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p.bytes, hexBytes(c.bytes));
    }
}

TEST_F(DigitCodePayload, OnlyTheFirst255CharactersGo)
{
    // Character 255 is the 8; the 9 and 中 come after it. The cut is made before the check,
    // otherwise 中 would refuse the text.
    const QString text = QString(254, QLatin1Char('7')) + QStringLiteral("89中");
    const auto p = ctables::digitCodePayload(text, CodeOption::Number);
    ASSERT_TRUE(p.ok()) << p.fault->text.toStdString();
    EXPECT_EQ(p.bytes, QByteArray(254, 7) + QByteArray(1, 8));
}

TEST_F(DigitCodePayload, ACharacterOfNoSingleByteIsRefusedWithItsPosition)
{
    struct Case {
        const char *text;
        int position;
    };
    // Positions count characters from 1, not bytes: ten digits put the Thai letter at 11 although
    // it takes three bytes in UTF-8. The character outside the BMP is two QChars in a QString, and
    // the position is that of the first.
    const Case cases[] = {
        { "12中3", 3 }, // double-byte in CP950
        { "中", 1 }, { "0123456789\xe0\xb8\x81", 11 }, // Thai, not in the code page
        { "1\xf0\x9f\x98\x80", 2 }, // outside the BMP
    };
    for (const Case &c : cases) {
        for (const CodeOption option : { CodeOption::Number, CodeOption::Ascii }) {
            SCOPED_TRACE(c.text);
            const auto p = ctables::digitCodePayload(QString::fromUtf8(c.text), option);
            ASSERT_FALSE(p.ok());
            // A refusal must not leave the bytes of the characters before the bad one.
            EXPECT_TRUE(p.bytes.isEmpty());
            EXPECT_EQ(p.fault->line, 1);
            EXPECT_EQ(p.fault->column, c.position);
            EXPECT_EQ(p.fault->text,
                QStringLiteral("第%1個字符不是單字節字符,不能發送!").arg(c.position));
        }
    }
}

TEST_F(DigitCodePayload, AQuestionMarkTypedIsACharacterLikeAnyOther)
{
    // Conversions commonly put '?' in place of a character the code page lacks. A check that
    // looked for '?' in the result would refuse this valid text.
    const auto p = ctables::digitCodePayload(QStringLiteral("?"), CodeOption::Ascii);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.bytes, hexBytes("3f"));
}

TEST(ReadBackText, FourOrMoreBytesAreShownAsDecimalsEachWithAComma)
{
    struct Case {
        const char *bytes;
        const char *text;
    };
    // Bytes are read as unsigned, so ff shows as 255 and not -1. Three bytes are still too few and
    // give the no-reply message.
    const Case cases[] = {
        { "55aa0105", "85,170,1,5," },
        { "00ff7f8009", "0,255,127,128,9," },
        { "55aa01", "無返回!" },
        { "55aa", "無返回!" },
        { "", "無返回!" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ctables::readBackText(hexBytes(c.bytes)), QString::fromUtf8(c.text));
    }
}

TEST(AddressRangeAnswer, ThreeDigitsASeparatorAndThreeDigits)
{
    struct Case {
        const char *answer;
        int first;
        int last;
    };
    // The answer is read by fixed columns: three for the first address, one skipped, three for the
    // last, and the rest ignored. A leading blank in a number is allowed, so " 01" is 1.
    const Case cases[] = {
        { "001~004", 1, 4 },
        { "005~005", 5, 5 },
        { "000~255", 0, 255 },
        { "010-020", 10, 20 }, // the separator is not looked at
        { "001~004junk", 1, 4 },
        { " 01~004", 1, 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        const RangeAnswer r = ctables::parseAddressRange(QString::fromUtf8(c.answer));
        ASSERT_EQ(r.kind, RangeAnswer::Kind::Range);
        // The parentheses keep the macro from splitting its arguments at the comma inside the
        // braces.
        EXPECT_EQ(r.range, (AddressRange { c.first, c.last }));
    }
}

TEST(AddressRangeAnswer, BlanksOrCancelEndTheCommand)
{
    // A blank answer counts as leaving the command, so it must not bring up the refusal message.
    for (const char *answer : { "", "   " }) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(ctables::parseAddressRange(QString::fromUtf8(answer)).kind,
            RangeAnswer::Kind::Cancelled);
    }
}

TEST(AddressRangeAnswer, ARangeWithoutAnEndIsRefused)
{
    // Fixed columns explain "1~4": its first three characters are not a number. The other rows
    // break the order, leave 0 to 255, hold no whole number or lack the end.
    for (const char *answer :
        { "004~001", "1~4", "250~300", "256~256", "-01~003", "1.5~003", "abc~def", "001~" }) {
        SCOPED_TRACE(answer);
        const RangeAnswer r = ctables::parseAddressRange(QString::fromUtf8(answer));
        EXPECT_EQ(r.kind, RangeAnswer::Kind::Refused);
        EXPECT_EQ(r.refusal, QStringLiteral("屏號範圍應為000~255,開始號不大於結束號!"));
    }
}

// Takes n steps from a single sweep, so the position carries over from one call to the next.
std::vector<AddressSweep::Step> steps(AddressRange range, int n)
{
    AddressSweep sweep(range);
    std::vector<AddressSweep::Step> out;
    for (int i = 0; i < n; ++i)
        out.push_back(sweep.next());
    return out;
}

TEST(AddressSweepOrder, FirstToLastThenFromTheFirstAgain)
{
    using S = AddressSweep::Step;
    // The flag marks the first address of each pass, including the very first step. A range of one
    // address therefore sets it on every step, and 254 to 255 wraps back to 254 rather than
    // running past 255.
    EXPECT_EQ(steps({ 1, 3 }, 7),
        (std::vector<S> { { 1, true }, { 2, false }, { 3, false }, { 1, true }, { 2, false },
            { 3, false }, { 1, true } }));
    EXPECT_EQ(steps({ 5, 5 }, 3), (std::vector<S> { { 5, true }, { 5, true }, { 5, true } }));
    EXPECT_EQ(
        steps({ 254, 255 }, 3), (std::vector<S> { { 254, true }, { 255, false }, { 254, true } }));
}

} // namespace
