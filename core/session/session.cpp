#include "core/session/session.h"

#include "core/lang/numbers.h"

namespace session
{

BoxText::BoxText(const QString &text)
    : m_text(text)
    , m_value(vb::val(text))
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

} // namespace session
