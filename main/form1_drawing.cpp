#include "core/lang/numbers.h"
#include "core/layout/auto_layout.h"
#include "main/form1.h"
#include "main/texts.h"

layout::DrawParams Form1::drawParams() const
{
    layout::DrawParams params;
    params.geometry
        = layout::PageGeometry::fromTexts(xqd.text(), yqd.text(), xxx.text(), yyy.text());
    params.vertical = zdzi.caption() == texts::turned;
    params.area = layout::LayoutArea::fromTexts(TextLEN.text(), TextWID.text(), add_x, add_y);
    return params;
}

layout::Bands Form1::bands() const
{
    return { COLOR3.text(), layout::BandSign::of(vb::val(TextLEN.text()), vb::val(TextWID.text())),
        layout::BandForms::BandsAndCycles };
}

layout::LayoutMode Form1::layoutMode() const
{
    return automaticLayout() ? layout::LayoutMode::Automatic : layout::LayoutMode::Manual;
}

// READPLAY's last step: automatic layout draws the page from the stem's page-start file (from
// the start of the text when there is none); manual layout finds the page the scroll bar shows
// from the start of the text and draws it.
void Form1::DRAWCURRENTPAGE()
{
    layout::RichPageText text(Rich1.doc());
    if (automaticLayout()) {
        if (const auto file = layout::findPageStartFile(PPATH, textname)) {
            starttab.load(*file);
            walk.startpos = starttab.pageStart(recordPage());
        } else {
            walk.startpos = 1;
        }
        FSTXT = layout::drawAutoPage(text, Picture1.canvas(), drawParams(), walk.startpos).drawn;
    } else {
        walk.startpos = layout::findPageStart(text, VScroll2.value());
        layout::drawPage(text, Picture1.canvas(), drawParams(), walk.startpos);
    }
    RGYCOLOR();
}

// The page loader's last step: automatic layout draws the page from the page-start table;
// manual layout steps one page from where the drawing stands when prevpage and curpage differ,
// and draws nothing when they are equal.
void Form1::DRAWMOVEDPAGE()
{
    layout::RichPageText text(Rich1.doc());
    const layout::LoadedPageDrawing drawn
        = layout::drawLoadedPage(text, Picture1.canvas(), drawParams(), layoutMode(), walk,
            starttab, int(vb::roundHalfEven(prevpage)), int(vb::roundHalfEven(curpage)), bands());
    if (drawn.drawnText)
        FSTXT = *drawn.drawnText;
    if (drawn.curpageToFirst)
        curpage = 1;
    Picture1.refresh();
}

// Recolours the drawn page with the current page's red/yellow/green bands.
void Form1::RGYCOLOR()
{
    layout::applyColourBands(Picture1.canvas(), COLOR3.text(), bands().sign, bands().forms);
    Picture1.refresh();
}
