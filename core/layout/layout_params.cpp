/*
 * Turns box texts and record fields into the layouts' numbers, both by the same conversion, so
 * equal texts give equal geometry.
 */
#include "core/layout/layout_params.h"

#include "core/lang/numbers.h"
#include "core/pagerec/page_record.h"

namespace layout
{

PageGeometry PageGeometry::fromTexts(
    const QString &xorg, const QString &yorg, const QString &xgap, const QString &ygap)
{
    return { vb::val(xorg), vb::val(yorg), vb::val(xgap), vb::val(ygap) };
}

PageGeometry PageGeometry::fromRecord(const pagerec::PageRecord &record)
{
    return fromTexts(record.xorg(), record.yorg(), record.xgap(), record.ygap());
}

LayoutArea LayoutArea::fromTexts(
    const QString &length, const QString &height, const QString &addX, const QString &addY)
{
    // Each text is converted before the sum: "64" and "8" give 72, not 648.
    return { vb::val(length) + vb::val(addX), vb::val(height) + vb::val(addY) };
}

} // namespace layout
