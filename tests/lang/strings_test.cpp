/*
 * Fixes the rules of the lang text functions: cutting, trimming, padding, searching, and turning
 * characters into codes and back. Positions count from 1 and lengths count characters, not bytes;
 * a position or length out of range gives an empty text or 0 instead of an error. The code tests
 * depend on the system code page, a setting shared by the whole process, so that test saves it,
 * switches it for each case and puts it back.
 */
#include "core/lang/codepage.h"
#include "core/lang/strings.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

TEST(Strings, TextFunctions)
{
    const QString s = QStringLiteral("FILE:SEND");
    // Four characters but eight bytes in UTF-8, so a function that counted bytes would cut inside
    // a character.
    const QString zh = QString::fromUtf8("中文ab");
    // The calls under test run while the table is being built; the loop below compares finished
    // results.
    struct Case {
        const char *what;
        QString actual;
        QString expected;
    };
    // In "FILE:SEND" the S is character 6, so mid from 6 gives "SEND". A start of 0 gives an empty
    // text and is not moved up to 1. Trimming removes ordinary blanks and leaves tabs and the
    // full-width blank in place.
    const Case cases[] = {
        { "left within", lang::left(s, 4), "FILE" },
        { "left past end", lang::left(s, 20), s },
        { "left zero", lang::left(s, 0), "" },
        { "left negative", lang::left(s, -1), "" },
        { "left counts characters", lang::left(zh, 1), QString::fromUtf8("中") },
        { "right within", lang::right(s, 4), "SEND" },
        { "right past end", lang::right(s, 20), s },
        { "right zero", lang::right(s, 0), "" },
        { "mid from 6 on", lang::mid(s, 6), "SEND" },
        { "mid with length", lang::mid(s, 1, 4), "FILE" },
        { "mid length past end", lang::mid(s, 8, 10), "ND" },
        { "mid at last", lang::mid(s, 9, 1), "D" },
        { "mid start past end", lang::mid(s, 10, 1), "" },
        { "mid start 0", lang::mid(s, 0, 2), "" },
        { "mid length 0", lang::mid(s, 2, 0), "" },
        { "mid of Chinese", lang::mid(zh, 2, 2), QString::fromUtf8("文a") },
        { "trim blanks", lang::trim("  SEND    "), "SEND" },
        { "trim keeps inner blanks", lang::trim(" A B "), "A B" },
        { "trim keeps tabs", lang::trim("\tA\t"), "\tA\t" },
        { "trim keeps full-width blank", lang::trim(QString::fromUtf8("\u3000A ")),
            QString::fromUtf8("\u3000A") },
        { "trim all blanks", lang::trim("    "), "" },
        { "ltrim", lang::ltrim("  A  "), "A  " },
        { "rtrim", lang::rtrim("  A  "), "  A" },
        { "ucase", lang::ucase("config.rgy"), "CONFIG.RGY" },
        { "lcase", lang::lcase("CLR.BMP"), "clr.bmp" },
        { "ucase leaves Chinese", lang::ucase(zh), QString::fromUtf8("中文AB") },
        { "space", lang::space(3), "   " },
        { "space zero", lang::space(0), "" },
        { "space negative", lang::space(-2), "" },
        { "stringOf", lang::stringOf(4, '0'), "0000" },
        { "pad short field", lang::padOrCut("CLR", 8), "CLR     " },
        { "cut long field", lang::padOrCut("ABCDEFGHIJK", 8), "ABCDEFGH" },
        { "exact field", lang::padOrCut("ABCDEFGH", 8), "ABCDEFGH" },
        { "empty into field", lang::padOrCut("", 2), "  " },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(Strings, Instr)
{
    struct Case {
        int start;
        const char *haystack;
        const char *needle;
        int position;
    };
    // The result counts from the beginning of the text, not from the start position: searching
    // "a,b,c,d" from 6 finds the comma at 6. Case matters. An empty needle is found at the start
    // position itself as long as that lies within the text, so start 3 in "abc" gives 3 and start
    // 4 gives 0.
    const Case cases[] = {
        { 1, "9600,M", ",", 5 },
        { 1, "9600", ",", 0 },
        { 6, "a,b,c,d", ",", 6 },
        { 7, "a,b,c,d", ",", 0 },
        { 1, "abcABC", "B", 5 },
        { 1, "abc", "", 1 },
        { 3, "abc", "", 3 },
        { 4, "abc", "", 0 },
        { 4, "abc", "c", 0 },
        { 1, "", "", 0 },
        { 1, "", "a", 0 },
        { 0, "abc", "a", 0 },
        { 1, "ab", "abc", 0 },
        { 21, "Y1234567890123456789SEND    /x", "/", 29 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(lang::instr(c.start, QString::fromUtf8(c.haystack), QString::fromUtf8(c.needle)),
            c.position)
            << c.start << " '" << c.haystack << "' '" << c.needle << "'";
    // Without a start position the search begins at the first character.
    EXPECT_EQ(lang::instr("CONFIG.RGY", ".RGY"), 7);
}

TEST(Strings, CharacterCodesInTheSystemCodePage)
{
    struct Case {
        const char *codePage;
        const char *character;
        std::optional<int> code;
    };
    // A two-byte code is given as a signed 16-bit number, hence the subtraction: 0xA4A4 is 42148,
    // and minus 65536 that is -23388. Of a longer text the first character counts, and an empty
    // text has no code.
    const Case cases[] = {
        { "CP950", "0", 48 },
        { "CP950", "A", 65 },
        { "CP950", "Xyz", 88 },
        { "CP950", " ", 32 },
        { "CP950", "中", 0xA4A4 - 0x10000 },
        { "CP950", "文", 0xA4E5 - 0x10000 },
        { "CP950", "，", 0xA141 - 0x10000 },
        { "CP950", "\xf0\x9f\x98\x80", 63 }, // not in the code page: "?"
        { "CP950", "", std::nullopt },
        { "GBK", "中", 0xD6D0 - 0x10000 },
        { "GBK", "A", 65 },
    };
    // The EXPECT checks below do not leave the test when they fail, so the restore at the end is
    // still reached. An ASSERT in between could skip it and leave later tests with the wrong code
    // page.
    const QString saved = cp::systemCodePage();
    for (const Case &c : cases) {
        cp::setSystemCodePage(QString::fromLatin1(c.codePage));
        const QString ch = QString::fromUtf8(c.character);
        EXPECT_EQ(lang::asc(ch), c.code) << c.codePage << " " << c.character;
        // Every code asc gives names its character again (the unknown character excepted).
        if (c.code && *c.code != 63) {
            EXPECT_EQ(lang::chr(*c.code), ch.left(1)) << c.codePage << " " << c.character;
        }
    }
    // The last case left GBK set, and the two-byte codes below are meant for CP950.
    cp::setSystemCodePage(QStringLiteral("CP950"));
    EXPECT_EQ(lang::chr(48 + 2), QStringLiteral("2"));
    // The same character as -23388 in the table: chr takes the unsigned form of a two-byte code as
    // well as the signed one.
    EXPECT_EQ(lang::chr(0xA4A4), QString::fromUtf8("中"));
    // Code 0 gives a text of one character, not an empty text.
    EXPECT_EQ(lang::chr(0), QString(QChar(0)));
    EXPECT_EQ(lang::chr(65535.5), std::nullopt);
    EXPECT_EQ(lang::chr(-32769), std::nullopt);
    EXPECT_EQ(lang::chr(0xA4), QString(QChar(0xFFFD))); // a lone lead byte
    cp::setSystemCodePage(saved);
}

} // namespace
