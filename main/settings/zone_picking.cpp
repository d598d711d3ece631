#include "core/drawing/drawing_texts.h"
#include "main/settings/form2.h"

namespace
{

struct ZoneBoxes {
    forms::TextBox *x;
    forms::TextBox *y;
};

} // namespace

// Each write runs the zone box's own change handler, as typing into it would.
bool Form2::setPickedZoneStart(const QString &mode, const QString &column, const QString &row)
{
    ZoneBoxes boxes { nullptr, nullptr };
    if (mode == texts::previewModePageFlipZone)
        boxes = { &FYQX0, &FYQY0 };
    else if (mode == texts::previewModeMainZone)
        boxes = { &ZXQX0, &ZXQY0 };
    else
        return false;
    boxes.x->setText(column);
    boxes.y->setText(row);
    return true;
}

bool Form2::setPickedZoneEnd(const QString &mode, const QString &column, const QString &row)
{
    ZoneBoxes boxes { nullptr, nullptr };
    if (mode == texts::previewModePageFlipZone)
        boxes = { &FYQX1, &FYQY1 };
    else if (mode == texts::previewModeMainZone)
        boxes = { &ZXQX1, &ZXQY1 };
    else
        return false;
    boxes.x->setText(column);
    boxes.y->setText(row);
    return true;
}
