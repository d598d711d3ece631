/*
 * Checks the text functions of the vb namespace, the search with instr, and the way from a
 * character to its code and back. Positions count from 1 and lengths count characters, not bytes,
 * so Chinese text is cut between characters. Only the character codes depend on the system code
 * page, which that test switches and restores itself.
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
    const QString zh = QString::fromUtf8("中文ab");
    struct Case {
        // Names the case in a failure message, since texts such as "" or blanks alone would not
        // tell which call went wrong.
        const char *what;
        QString actual;
        QString expected;
    };
    // The calls run while this table is built; the loop below only compares. Starts and lengths
    // out of range give an empty or shortened text instead of an error: mid from 8 with length 10
    // gives the last two characters, mid from 0 gives nothing. The trimming functions remove plain
    // blanks only and leave tabs and the full-width blank.
    const Case cases[] = {
        { "left within", vb::left(s, 4), "FILE" },
        { "left past end", vb::left(s, 20), s },
        { "left zero", vb::left(s, 0), "" },
        { "left negative", vb::left(s, -1), "" },
        { "left counts characters", vb::left(zh, 1), QString::fromUtf8("中") },
        { "right within", vb::right(s, 4), "SEND" },
        { "right past end", vb::right(s, 20), s },
        { "right zero", vb::right(s, 0), "" },
        { "mid from 6 on", vb::mid(s, 6), "SEND" },
        { "mid with length", vb::mid(s, 1, 4), "FILE" },
        { "mid length past end", vb::mid(s, 8, 10), "ND" },
        { "mid at last", vb::mid(s, 9, 1), "D" },
        { "mid start past end", vb::mid(s, 10, 1), "" },
        { "mid start 0", vb::mid(s, 0, 2), "" },
        { "mid length 0", vb::mid(s, 2, 0), "" },
        { "mid of Chinese", vb::mid(zh, 2, 2), QString::fromUtf8("文a") },
        { "trim blanks", vb::trim("  SEND    "), "SEND" },
        { "trim keeps inner blanks", vb::trim(" A B "), "A B" },
        { "trim keeps tabs", vb::trim("\tA\t"), "\tA\t" },
        { "trim keeps full-width blank", vb::trim(QString::fromUtf8("\u3000A ")),
            QString::fromUtf8("\u3000A") },
        { "trim all blanks", vb::trim("    "), "" },
        { "ltrim", vb::ltrim("  A  "), "A  " },
        { "rtrim", vb::rtrim("  A  "), "  A" },
        { "ucase", vb::ucase("config.rgy"), "CONFIG.RGY" },
        { "lcase", vb::lcase("CLR.BMP"), "clr.bmp" },
        { "ucase leaves Chinese", vb::ucase(zh), QString::fromUtf8("中文AB") },
        { "space", vb::space(3), "   " },
        { "space zero", vb::space(0), "" },
        { "space negative", vb::space(-2), "" },
        { "stringOf", vb::stringOf(4, '0'), "0000" },
        { "pad short field", vb::padOrCut("CLR", 8), "CLR     " },
        { "cut long field", vb::padOrCut("ABCDEFGHIJK", 8), "ABCDEFGH" },
        { "exact field", vb::padOrCut("ABCDEFGH", 8), "ABCDEFGH" },
        { "empty into field", vb::padOrCut("", 2), "  " },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The result counts from the start of the text and not from the start position: searching from 21
// finds the slash at 29. 0 means not found, and a start of 0 gives the same. An empty needle is
// found at the start position while that lies inside the text, so 3 in "abc" gives 3 and 4 gives
// 0. Upper and lower case differ.
TEST(Strings, Instr)
{
    struct Case {
        int start;
        const char *haystack;
        const char *needle;
        int position;
    };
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
        EXPECT_EQ(vb::instr(c.start, QString::fromUtf8(c.haystack), QString::fromUtf8(c.needle)),
            c.position)
            << c.start << " '" << c.haystack << "' '" << c.needle << "'";
    // The form without a start position searches from the first character.
    EXPECT_EQ(vb::instr("CONFIG.RGY", ".RGY"), 7);
}

TEST(Strings, CharacterCodesInTheSystemCodePage)
{
    struct Case {
        const char *codePage;
        const char *character;
        std::optional<int> code;
    };
    // A two-byte character has its bytes joined, high byte first, and read as a signed 16-bit
    // number: 0xA4A4 is 42148, less 65536 gives -23388. Only the first character of a longer text
    // counts, and empty text has no code.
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
    // There is no fixture here, so the code page is restored by hand on the last line. The checks
    // in between are EXPECTs, which carry on after a failure; an ASSERT would leave the test
    // before the restore.
    const QString saved = cp::systemCodePage();
    for (const Case &c : cases) {
        cp::setSystemCodePage(QString::fromLatin1(c.codePage));
        const QString ch = QString::fromUtf8(c.character);
        EXPECT_EQ(vb::asc(ch), c.code) << c.codePage << " " << c.character;
        // Every code asc gives names its character again (the unknown character excepted).
        if (c.code && *c.code != 63) {
            EXPECT_EQ(vb::chr(*c.code), ch.left(1)) << c.codePage << " " << c.character;
        }
    }
    cp::setSystemCodePage(QStringLiteral("CP950"));
    EXPECT_EQ(vb::chr(48 + 2), QStringLiteral("2"));
    // The unsigned form of the code is accepted as well as the negative one that asc returns.
    EXPECT_EQ(vb::chr(0xA4A4), QString::fromUtf8("中"));
    // A text of one NUL character, not an empty one.
    EXPECT_EQ(vb::chr(0), QString(QChar(0)));
    // Rounded half to even this is 65536, one more than 16 bits can hold.
    EXPECT_EQ(vb::chr(65535.5), std::nullopt);
    EXPECT_EQ(vb::chr(-32769), std::nullopt);
    EXPECT_EQ(vb::chr(0xA4), QString(QChar(0xFFFD))); // a lone lead byte
    cp::setSystemCodePage(saved);
}

} // namespace
