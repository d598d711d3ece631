/*
 * Checks the conversion between text and code page bytes, the byte widths derived from it, and the
 * choice of a code page from a locale name. The conversions take a code page by name or fall back
 * on the system code page, which is state shared by the whole process. Tests that change it
 * therefore use the CodePage fixture, which puts it back; the locale test only calls a function
 * with a name and needs no fixture.
 */
#include "core/lang/codepage.h"
#include "tests/support/print_qstring.h"

#include <gtest/gtest.h>

namespace
{

// Restores the system code page a test changes.
class CodePage : public ::testing::Test
{
protected:
    // TearDown also runs after a failed ASSERT, so a test that breaks off cannot leave its code
    // page to the next one.
    void TearDown() override { cp::setSystemCodePage(m_saved); }
    // Read while the fixture is built, which happens anew for each test and before its body can
    // change the setting.
    QString m_saved = cp::systemCodePage();
};

TEST_F(CodePage, EncodeAndDecode)
{
    struct Case {
        const char *codePage;
        const char *text;
        QByteArray bytes;
        // False where encoding loses the character: "?" decodes as "?" and not as the text it came
        // from.
        bool roundTrip;
    };
    // The second byte of a CP950 character may lie in the ASCII range, as in "\xA4\x66", so bytes
    // cannot be judged one at a time. The character outside the BMP takes two QChars in the string
    // but must give a single "?".
    const Case cases[] = {
        { "CP950", "CONFIG.RGY", "CONFIG.RGY", true },
        { "CP950", "中文", "\xA4\xA4\xA4\xE5", true },
        { "CP950", "串口被占用!", "\xA6\xEA\xA4\x66\xB3\x51\xA5\x65\xA5\xCE!", true },
        { "CP950", "Ａ", "\xA2\xCF", true },
        { "CP950", "\u3000", "\xA1\x40", true },
        { "CP950", "€", "\xA3\xE1", true },
        { "CP950", "简", "?", false }, // simplified only: not in Big5
        { "CP950", "a\xF0\x9F\x98\x80z", "a?z", false }, // outside the BMP
        { "CP950", "", "", true },
        { "GBK", "中文", "\xD6\xD0\xCE\xC4", true },
        { "GBK", "简", "\xBC\xF2", true },
        { "GBK", "Ａ", "\xA3\xC1", true },
        { "GBK", "\u3000", "\xA1\xA1", true },
        { "GBK", "A\r\nB", "A\r\nB", true },
    };
    for (const Case &c : cases) {
        const QString cpName = QString::fromLatin1(c.codePage);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cp::encode(text, cpName), c.bytes) << c.codePage << " " << c.text;
        if (c.roundTrip) {
            EXPECT_EQ(cp::decode(c.bytes, cpName), text) << c.codePage << " " << c.text;
        }
        // The same text again through the overload without a name, which has to follow the system
        // code page just set.
        cp::setSystemCodePage(cpName);
        EXPECT_EQ(cp::encode(text), c.bytes) << "system " << c.codePage << " " << c.text;
    }
}

TEST_F(CodePage, BytesThatAreNoCharacterDecodeAsReplacement)
{
    struct Case {
        const char *codePage;
        QByteArray bytes;
        const char *text;
    };
    // The "\xFF" and "B" literals are split because a hex escape would otherwise take the B as
    // another digit. That case also shows that only the bad byte is replaced and the B after it
    // survives.
    const Case cases[] = {
        { "CP950", "\xA4", "\xEF\xBF\xBD" }, // lead byte at the end
        { "CP950", "A\xA4", "A\xEF\xBF\xBD" },
        { "CP950",
            "\xFF"
            "B",
            "\xEF\xBF\xBD"
            "B" }, // no lead byte
        { "GBK", "\xD6", "\xEF\xBF\xBD" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp::decode(c.bytes, QString::fromLatin1(c.codePage)), QString::fromUtf8(c.text))
            << c.codePage << " " << c.bytes.toHex().constData();
}

// Widths follow the encoded bytes, so the answer depends on the system code page: "中文AB" is 2 + 2
// + 1 + 1 = 6, and "简" is 2 in GBK but 1 in CP950, where it turns into "?". Empty text has width 0
// rather than failing.
TEST_F(CodePage, ByteWidthAndLength)
{
    struct Case {
        const char *codePage;
        const char *text;
        int width; // of the first character
        int length;
    };
    const Case cases[] = {
        { "CP950", "A", 1, 1 }, { "CP950", " ", 1, 1 }, { "CP950", "中", 2, 2 },
        { "CP950", "Ａ", 2, 2 }, { "CP950", "，", 2, 2 }, { "CP950", "中文AB", 2, 6 },
        { "CP950", "简", 1, 1 }, // becomes "?"
        { "CP950", "", 0, 0 }, { "GBK", "中", 2, 2 }, { "GBK", "简体ab", 2, 6 },
        { "GBK", "€", 1, 1 }, // a single byte, 0x80, in GBK
    };
    for (const Case &c : cases) {
        cp::setSystemCodePage(QString::fromLatin1(c.codePage));
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(cp::byteWidth(text.left(1)), c.width) << c.codePage << " " << c.text;
        EXPECT_EQ(cp::byteLength(text), c.length) << c.codePage << " " << c.text;
    }
}

// Language and region decide, without regard to case, and what follows the dot does not:
// "zh_cn.utf8" gives GBK while "zh_HK.Big5" gives CP950. A bare "zh", an empty name and other
// languages fall back to CP950.
TEST(CodePageForLocale, ChoosesGbkOnlyForMainlandAndSingapore)
{
    struct Case {
        const char *locale;
        const char *codePage;
    };
    const Case cases[] = {
        { "zh_CN.UTF-8", "GBK" },
        { "zh_CN", "GBK" },
        { "zh_SG.GBK", "GBK" },
        { "zh_cn.utf8", "GBK" },
        { "zh_CN.GB18030@x", "GBK" },
        { "zh_TW.UTF-8", "CP950" },
        { "zh_HK.Big5", "CP950" },
        { "en_US.UTF-8", "CP950" },
        { "C", "CP950" },
        { "POSIX", "CP950" },
        { "", "CP950" },
        { "zh", "CP950" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            cp::codePageForLocale(QString::fromLatin1(c.locale)), QString::fromLatin1(c.codePage))
            << c.locale;
}

} // namespace
