/*
 * Connects the rich text document to the interface the layout walks use: reads pass straight
 * through, selections are clamped first.
 */
#include "core/layout/page_text.h"

#include "core/richtext/richtext.h"

#include <algorithm>

namespace layout
{

int RichPageText::length() const
{
    return m_text.length();
}

QChar RichPageText::charAt(int pos) const
{
    return m_text.charAt(pos);
}

richtext::CharAttributes RichPageText::attributesAt(int pos) const
{
    return m_text.attributesAt(pos);
}

void RichPageText::select(int start, int length)
{
    const int len = m_text.length();
    start = std::clamp(start, 0, len);
    // The limit depends on the clamped start: in a text of 10, select(8, 5) selects 2.
    m_text.setSelection(start, std::clamp(length, 0, len - start));
}

QString glyphAt(const PageText &text, int pos, int *span)
{
    *span = 1;
    const QChar c = text.charAt(pos);
    // A null character inside the text still counts as a glyph.
    if (c.isNull() && (pos < 1 || pos > text.length()))
        return QString();
    if (c.isHighSurrogate()) {
        const QChar low = text.charAt(pos + 1);
        if (low.isLowSurrogate()) {
            *span = 2;
            QString pair(c);
            pair.append(low);
            return pair;
        }
    }
    return QString(c);
}

} // namespace layout
