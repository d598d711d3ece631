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
        = layout::BandSign::of(lang::val(session.sign.TextLEN), lang::val(session.sign.TextWID));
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
