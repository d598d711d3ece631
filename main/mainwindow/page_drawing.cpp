#include "core/lang/numbers.h"
#include "main/mainwindow/form1.h"

layout::DrawParams Form1::drawParams() const
{
    layout::DrawParams params;
    params.geometry
        = layout::PageGeometry::fromTexts(xqd.text(), yqd.text(), xxx.text(), yyy.text());
    params.vertical = session.options.turned;
    const session::Session &s = session;
    params.area = layout::LayoutArea::fromTexts(
        s.sign.TextLEN, s.sign.TextWID, s.options.add_x.text(), s.options.add_y.text());
    return params;
}

layout::Bands Form1::bands() const
{
    // The band rows follow the size boxes; the one-row cycles run over the sign as last set, so
    // a size box being retyped (empty for a moment) does not shrink them to one column.
    layout::BandSign sign
        = layout::BandSign::of(vb::val(session.sign.TextLEN), vb::val(session.sign.TextWID));
    sign.scrlen = session.sign.scrlen;
    sign.scrwid = session.sign.scrwid;
    return { COLOR3.text(), sign, layout::BandForms::BandsAndCycles };
}

desk::PageParams Form1::pageParams() const
{
    return { drawParams(), bands(),
        automaticLayout() ? layout::LayoutMode::Automatic : layout::LayoutMode::Manual };
}

void Form1::showCanvas()
{
    Picture1.refresh();
}

// READPLAY's last step: automatic layout draws the page from the stem's page-start file (from
// the start of the text when there is none); manual layout finds the page the scroll bar shows
// from the start of the text and draws it.
void Form1::DRAWCURRENTPAGE()
{
    desk.drawFromStart(recordPage(), VScroll2.value(), PPATH, session.textname, pageParams());
    Picture1.refresh();
}

// The page loader's last step: automatic layout draws the page from the page-start table;
// manual layout steps one page from where the drawing stands when prevpage and curpage differ,
// and draws nothing when they are equal.
void Form1::DRAWMOVEDPAGE()
{
    const layout::LoadedPageDrawing drawn
        = desk.drawAfterMove(int(vb::roundHalfEven(pageState.prevpage)),
            int(vb::roundHalfEven(pageState.curpage)), pageParams());
    if (drawn.curpageToFirst)
        pageState.curpage = 1;
    Picture1.refresh();
}

// Recolours the drawn page with the current page's red/yellow/green bands.
void Form1::RGYCOLOR()
{
    desk.applyBands(bands());
    Picture1.refresh();
}
