#pragma once
// The main window's page controls as a value: the display-mode and speed lists and the five
// boxes that show the current page record. A page for sending is drawn without them; what they
// would have made of its record is worked out here, so the record ends up as the controls'
// change handlers would have left it and the controls can be shown afterwards in one step.
#include "core/layout/page_render.h"
#include "core/pagerec/page_record.h"

#include <QString>

namespace desk
{

// What the drawing reads of the page controls at the moment it draws.
struct PageParams {
    layout::DrawParams draw;
    layout::Bands bands;
    layout::LayoutMode mode = layout::LayoutMode::Manual;
};

struct PageControls {
    int modeIndex = -1; // the entry selected, -1 for none
    int modeCount = 0; // the entries the list offers
    int speedIndex = -1;
    int speedCount = 0;
    QString xorg, yorg, xgap, ygap, bands;
};

struct RecordInControls {
    PageControls controls; // as the controls then stand
    pagerec::PageRecord record; // the record buffer after their handlers
    bool written = false; // a handler wrote the record back
};

// The record shown in controls that stand as `before`, each control's change handler taking
// its part: a list selects the record's entry (an index outside -1 .. its last entry is
// refused and the selection stays), and its click handler, which runs for every selection,
// stores the entry in the record; a box that changes stores its text unless it is empty; the
// bands box turns a blank text into "00" and stores that. Every handler that stores writes the
// whole record back.
RecordInControls showInControls(const PageControls &before, const pagerec::PageRecord &record);

// `params` with the origin, the gaps and the bands the controls show.
PageParams withControls(PageParams params, const PageControls &controls);

} // namespace desk
