/*
 * Supplies the fallback face, which the struct's own initialisers leave empty.
 */
#include "core/richtext/charattributes.h"

namespace richtext
{

QString defaultFontName()
{
    return QStringLiteral("新細明體");
}

CharAttributes defaultAttributes()
{
    CharAttributes a;
    a.fontName = defaultFontName();
    return a;
}

} // namespace richtext
