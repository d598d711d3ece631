#include "core/session/session.h"

#include "core/lang/numbers.h"

namespace session
{

BoxText::BoxText(const QString &text)
    : m_text(text)
    , m_value(lang::val(text))
{
}

void Link::setCOMSET(const QString &text)
{
    m_COMSET = text;
    parse();
}

void Link::setCHECK(const QString &text)
{
    m_CHECK = text;
    parse();
}

void Link::setDRUX(const QString &text)
{
    m_DRUX = text;
    parse();
}

void Link::parse()
{
    m_line = frame::lineSettings(texts());
}

frame::Link Link::controllerLink(const QString &programFolder, int port, bool forcePreamble) const
{
    return frame::controllerLink(m_line, port, programFolder, COD, forcePreamble || XY);
}

encode::EncodeParams Session::encodeParams() const
{
    encode::EncodeParams p;
    p.boardType = sign.boardType;
    p.scrlen = sign.scrlen;
    p.scrwid = sign.scrwid;
    p.minR = thresholds.min_r.value();
    p.minG = thresholds.min_g.value();
    p.minB = thresholds.min_b.value();
    p.inverse = options.inv_flag == 1;
    p.swap = options.swap_flag == 1;
    return p;
}

} // namespace session
