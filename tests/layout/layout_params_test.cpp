/*
 * Checks that layout settings typed as text, or read from a page record, become numbers, with zero
 * where no number can be read.
 */
#include "core/layout/layout_params.h"
#include "core/pagerec/page_record.h"

#include <gtest/gtest.h>

using namespace layout;

namespace
{

TEST(LayoutParams, BoxesGiveTheirLeadingNumbers)
{
    const PageGeometry g = PageGeometry::fromTexts(
        QStringLiteral("5 "), QStringLiteral("-5"), QStringLiteral(""), QStringLiteral("- "));
    EXPECT_EQ(g, (PageGeometry { 5, -5, 0, 0 }));

    pagerec::PageRecord r; // never written: every field reads empty
    EXPECT_EQ(PageGeometry::fromRecord(r), (PageGeometry {}));
    // The two boxes left unset stay zero, which shows that each field lands in its own place.
    r.setXorg(QStringLiteral("12"));
    r.setYgap(QStringLiteral("-9"));
    EXPECT_EQ(PageGeometry::fromRecord(r), (PageGeometry { 12, 0, 0, -9 }));
}

TEST(LayoutParams, AreaIsTheSignSizePlusTheExtraLayoutDots)
{
    // Leading zeros do not mean octal: "032" is 32, and 32 - 4 gives 28.
    const LayoutArea a = LayoutArea::fromTexts(
        QStringLiteral("0256"), QStringLiteral("032"), QStringLiteral("08"), QStringLiteral("-4"));
    EXPECT_EQ(a.width, 264);
    EXPECT_EQ(a.height, 28);
    const LayoutArea empty = LayoutArea::fromTexts({}, {}, QStringLiteral("00"), {});
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
}

} // namespace
