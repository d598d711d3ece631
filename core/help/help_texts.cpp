#include "core/help/help_texts.h"

namespace texts
{

QString helpBoxText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace texts
