#pragma once
// A rich text as paragraphs of formatted runs: what the RTF reader produces and the writer takes,
// independent of any document object.
#include "core/richtext/charattributes.h"

#include <QString>
#include <vector>

namespace richtext
{

struct RichRun {
    QString text; // never holds a line break
    CharAttributes attributes;
    bool operator==(const RichRun &o) const { return text == o.text && attributes == o.attributes; }
};

struct RichParagraph {
    std::vector<RichRun> runs;
    // The formatting of the paragraph's end (its CR LF); for an empty paragraph the formatting
    // that text typed into it takes.
    CharAttributes mark;
    bool operator==(const RichParagraph &o) const { return runs == o.runs && mark == o.mark; }
};

struct RichContent {
    // Never empty: an empty text is one empty paragraph.
    std::vector<RichParagraph> paragraphs { RichParagraph { {}, defaultAttributes() } };

    // The paragraphs joined by CR LF.
    QString text() const;
    // Adds text in the given formatting to the last paragraph, joining it to the last run when
    // that has the same formatting. CR LF, CR, LF and the Unicode line and paragraph separators
    // start new paragraphs; NUL characters are dropped.
    void append(const QString &text, const CharAttributes &attributes);
    // Ends the last paragraph with a mark in the given formatting and starts a new one.
    void breakParagraph(const CharAttributes &mark);

    bool operator==(const RichContent &o) const { return paragraphs == o.paragraphs; }
};

} // namespace richtext
