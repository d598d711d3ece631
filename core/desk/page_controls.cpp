/*
 * Works out, on plain values, what the page controls and the record become when a record is shown
 * in them. showInControls passes the record through the two lists, then the four number boxes and
 * the bands, collecting controls, record and the written flag in one result; withControls then
 * carries the boxes into the drawing parameters.
 */
#include "core/desk/page_controls.h"

#include "core/lang/strings.h"

#include <functional>

namespace desk
{

namespace
{

// A list's click handler: the entry selected goes into the record, nothing for no entry.
void selectEntry(
    int index, int count, int &selected, bool &written, const std::function<void(int)> &store)
{
    // Index -1 passes and clears the selection without storing anything; with an empty list it is
    // the only index accepted.
    if (index < -1 || index >= count)
        return;
    selected = index;
    if (index < 0)
        return;
    store(index);
    written = true;
}

void setBox(const QString &text, QString &box, pagerec::Field field, RecordInControls &r)
{
    if (text == box)
        return;
    box = text;
    // An emptied box writes nothing: the stored value stays.
    if (text.isEmpty())
        return;
    r.record.setText(field, text);
    r.written = true;
}

} // namespace

RecordInControls showInControls(const PageControls &before, const pagerec::PageRecord &record)
{
    RecordInControls r;
    r.controls = before;
    r.record = record;
    PageControls &c = r.controls;
    // Values are read from `record` while the handlers store into r.record, so what one handler
    // stores cannot alter what a later control is shown.
    selectEntry(record.modeIndex(), c.modeCount, c.modeIndex, r.written,
        [&r](int index) { r.record.setModeIndex(index); });
    selectEntry(record.speedIndex(), c.speedCount, c.speedIndex, r.written,
        [&r](int index) { r.record.setSpeedIndex(index); });
    setBox(record.xorg(), c.xorg, pagerec::kXorg, r);
    setBox(record.yorg(), c.yorg, pagerec::kYorg, r);
    setBox(record.xgap(), c.xgap, pagerec::kXgap, r);
    setBox(record.ygap(), c.ygap, pagerec::kYgap, r);
    const QString bands = record.bands();
    if (bands != c.bands) {
        // The comparison above uses the raw text, so a blank record against a box showing "00"
        // still stores "00" and sets `written`.
        c.bands = lang::trim(bands).isEmpty() ? QStringLiteral("00") : bands;
        r.record.setBands(c.bands);
        r.written = true;
    }
    return r;
}

PageParams withControls(PageParams params, const PageControls &controls)
{
    // Only the geometry and the band text are replaced; the layout mode, the bands' sign and forms
    // and the other drawing settings stay as passed in.
    params.draw.geometry = layout::PageGeometry::fromTexts(
        controls.xorg, controls.yorg, controls.xgap, controls.ygap);
    params.bands.text = controls.bands;
    return params;
}

} // namespace desk
