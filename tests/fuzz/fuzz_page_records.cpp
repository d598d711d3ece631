// The page-settings file: its records, their fields, and what a page takes from them (origin
// and gaps of the drawing, the colour bands, the page header's byte).
#include "core/canvas/canvas.h"
#include "core/layout/colour_bands.h"
#include "core/layout/layout_params.h"
#include "core/layout/manual_layout.h"
#include "core/layout/page_text.h"
#include "core/pagerec/page_settings_file.h"
#include "core/richtext/richtext.h"
#include "tests/fuzz/fuzz_support.h"

#include <QTextCursor>
#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

namespace
{

// Puts one record through everything a page takes from it: first its single fields, then the
// drawing geometry, then the bands.
void usePage(const pagerec::PageRecord &record)
{
    (void)record.modeIndex();
    (void)record.speedIndex();
    (void)record.headerByte();
    (void)record.pictureFileName();
    (void)pagerec::picturePath(fuzz::folder(), record);

    // Built on the first record and kept for later ones. The length check stops the text from
    // growing with each call.
    static richtext::RichText text;
    if (text.length() == 0)
        QTextCursor(text.document()).insertText(QStringLiteral("AB漢\nCD\n\nE"));
    layout::RichPageText page(text);
    layout::DrawParams params;
    params.geometry = layout::PageGeometry::fromRecord(record);
    Canvas canvas(24, 16);
    layout::drawPage(page, canvas, params, 1);
    // Covers all 24 by 16 dots, so the bands have yellow to work on whatever the page drew.
    canvas.filledBox(0, 0, 23, 15, layout::kBandYellow);
    layout::applyColourBands(
        canvas, record.bands(), layout::BandSign::of(24, 16), layout::BandForms::BandsAndCycles);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("SEND.SET"), fuzz::bytes(data, size));
    pagerec::PageSettingsFile file;
    if (!file.open(path))
        return 0;
    const int records = file.recordCount().value_or(0);
    // Goes one page past the last record to try a read beyond the end, but never past page 8.
    // Three records give pages 1 to 4, twenty give pages 1 to 8, and an unknown count still tries
    // page 1.
    for (int page = 1; page <= std::min(records + 1, 8); ++page)
        if (const std::optional<pagerec::PageRecord> record = file.read(page))
            usePage(*record);
    return 0;
}
