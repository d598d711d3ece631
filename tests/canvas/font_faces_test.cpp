/*
 * Checks how a requested face name becomes an installed family, and the yes-or-no questions asked
 * about names and characters. The tests walk lists of samples and stream the sample into the
 * failure message, so a broken row can be found. Two of them ask familyInstalled first and skip
 * when a font is absent, because their result depends on the machine.
 */
#include "core/canvas/font_faces.h"
#include "tests/canvas/canvas_test_support.h"
#include "tests/support/print_qstring.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace
{

struct FaceCase {
    const char *name; // UTF-8, as a message names it
    const char *installed;
};

TEST(FontFaces, WindowsFacesMapToTheirStandIns)
{
    const FaceCase cases[] = {
        { "新細明體", "AR PL UMing TW" },
        { "細明體", "AR PL UMing TW" },
        { "宋体", "AR PL UMing CN" },
        { "新宋体", "AR PL UMing CN" },
        { "標楷體", "AR PL UKai TW" },
        { "楷体", "AR PL UKai CN" },
        { "黑体", "WenQuanYi Zen Hei" },
        { "微軟正黑體", "WenQuanYi Zen Hei" },
        { "Arial", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
        { "times new roman", "Liberation Serif" },
        { "PMingLiU", "AR PL UMing TW" },
        { "SimSun", "AR PL UMing CN" },
        { "@新細明體", "AR PL UMing TW" },
        { "@Arial", "Liberation Sans" },
    };
    for (const FaceCase &fc : cases)
        EXPECT_EQ(installedFace(QString::fromUtf8(fc.name)), QString::fromUtf8(fc.installed))
            << fc.name;
}

TEST(FontFaces, StandInsAreInstalledFamilies)
{
    for (const char *family :
        { "AR PL UMing TW", "AR PL UMing CN", "AR PL UKai TW", "AR PL UKai CN", "WenQuanYi Zen Hei",
            "Liberation Sans", "Liberation Serif", "Liberation Mono" }) {
        // The skip returns from the whole test, so families after the first absent one are not
        // looked at.
        if (!familyInstalled(QString::fromUtf8(family)))
            GTEST_SKIP() << "font " << family << " is not installed";
        QFont f = qtFont(CanvasFont { QString::fromUtf8(family), 12 });
        // QFontInfo tells which family was really matched. QFont::family() would just repeat the
        // request and hide a substitution.
        EXPECT_EQ(QFontInfo(f).family(), QString::fromUtf8(family));
    }
}

TEST(FontFaces, InstalledFamiliesPassInTheirOwnSpelling)
{
    if (!familyInstalled(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "font DejaVu Sans is not installed";
    EXPECT_EQ(installedFace(QStringLiteral("dejavu sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(installedFace(QStringLiteral("@DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

TEST(FontFaces, UnknownNamesHaveNoFace)
{
    // The last name starts with a known face, so a lookup by prefix would wrongly find one.
    for (const char *name :
        { "", "@", "No Such Face 123", "@No Such Face 123", "Arial Black Extra" })
        EXPECT_TRUE(installedFace(QString::fromUtf8(name)).isEmpty()) << name;
}

TEST(FontFaces, VerticalMarkAndFullWidthCharacters)
{
    EXPECT_TRUE(isVerticalFace(QStringLiteral("@Arial")));
    EXPECT_FALSE(isVerticalFace(QStringLiteral("Arial@")));
    for (char32_t ch : { U'中', U'國', U'，', U'。', U'Ａ', U'あ', U'한', U'\U00020000' })
        EXPECT_TRUE(isFullWidth(ch)) << unsigned(ch);
    // Half-width katakana and the em dash count as narrow, although both turn up in East Asian
    // text.
    for (char32_t ch : { U'A', U'1', U' ', U'é', U'ｱ', U'\u2014' })
        EXPECT_FALSE(isFullWidth(ch)) << unsigned(ch);
}

TEST(FontFaces, WindowsChineseFacesHaveEmCells)
{
    for (const char *name :
        { "新細明體", "細明體", "宋体", "新宋体", "標楷體", "楷体", "黑体", "PMingLiU", "mingliu",
            "SimSun", "NSimSun", "DFKai-SB", "KaiTi", "SimHei", "@新細明體", "@SimHei" })
        EXPECT_TRUE(hasEmCell(QString::fromUtf8(name))) << name;
    for (const char *name : { "微軟正黑體", "Microsoft JhengHei", "Arial", "Times New Roman",
             "Courier New", "@Arial", "@@新細明體", "AR PL UMing TW", "" })
        EXPECT_FALSE(hasEmCell(QString::fromUtf8(name))) << name;
}

} // namespace
