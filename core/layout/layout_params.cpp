/*
 * Converts box and record texts to layout numbers, with records going through the same conversion
 * as boxes, so equal texts give equal geometry.
 */
#include "core/layout/layout_params.h"

#include "core/lang/numbers.h"
#include "core/pagerec/page_record.h"

namespace layout
{

PageGeometry PageGeometry::fromTexts(
    const QString &xorg, const QString &yorg, const QString &xgap, const QString &ygap)
{
    return { lang::val(xorg), lang::val(yorg), lang::val(xgap), lang::val(ygap) };
}

PageGeometry PageGeometry::fromRecord(const pagerec::PageRecord &record)
{
    return fromTexts(record.xorg(), record.yorg(), record.xgap(), record.ygap());
}

LayoutArea LayoutArea::fromTexts(
    const QString &length, const QString &height, const QString &addX, const QString &addY)
{
    // Each text becomes a number before the sum: "64" and "8" give 72, not "648".
    return { lang::val(length) + lang::val(addX), lang::val(height) + lang::val(addY) };
}

} // namespace layout
