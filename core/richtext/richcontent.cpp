/*
 * Splits text at its line breaks into paragraphs of runs and joins them again with CR LF.
 * Additions go to the last paragraph, so the list has to hold at least one.
 */
#include "core/richtext/richcontent.h"

namespace richtext
{

QString RichContent::text() const
{
    QString out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += QLatin1String("\r\n");
        for (const RichRun &r : paragraphs[i].runs)
            out += r.text;
    }
    return out;
}

void RichContent::breakParagraph(const CharAttributes &mark)
{
    paragraphs.back().mark = mark;
    paragraphs.push_back(RichParagraph { {}, mark });
}

void RichContent::append(const QString &text, const CharAttributes &attributes)
{
    auto add = [&](const QString &piece) {
        if (piece.isEmpty())
            return;
        std::vector<RichRun> &runs = paragraphs.back().runs;
        if (!runs.empty() && runs.back().attributes == attributes)
            runs.back().text += piece;
        else
            runs.push_back(RichRun { piece, attributes });
        paragraphs.back().mark = attributes;
    };
    QString piece;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\r':
            // CR LF is one break, while LF CR makes two.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            Q_FALLTHROUGH();
        case u'\n':
        case u'\v':
        case 0x2028:
        case 0x2029:
            // The text before a break is flushed first, so that it lands in the paragraph being
            // ended: "a\r\nb" gives "a" and "b", and a final break leaves an empty paragraph.
            add(piece);
            piece.clear();
            breakParagraph(attributes);
            break;
        case 0:
            break;
        default:
            piece += QChar(c);
        }
    }
    add(piece);
}

} // namespace richtext
