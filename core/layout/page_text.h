#pragma once
// The text the layouts walk: the editor's document seen character by character, 1-based
// positions in which a line end is the two characters CR and LF.
#include "core/richtext/charattributes.h"

#include <QChar>
#include <QString>

namespace richtext
{
class RichText;
}

namespace layout
{

class PageText
{
public:
    virtual ~PageText() = default;
    virtual int length() const = 0;
    // A null QChar outside 1..length().
    virtual QChar charAt(int pos) const = 0;
    // The formatting of the character at pos.
    virtual richtext::CharAttributes attributesAt(int pos) const = 0;
    // Where a walk leaves the editor's selection: `length` characters from caret `start`
    // (0..length()). A walk leaves it on the last character it examined, so the editor ends up
    // showing that character.
    virtual void select(int start, int length) = 0;
};

// The editor's document.
class RichPageText : public PageText
{
public:
    explicit RichPageText(richtext::RichText &text)
        : m_text(text)
    {
    }
    int length() const override;
    QChar charAt(int pos) const override;
    richtext::CharAttributes attributesAt(int pos) const override;
    void select(int start, int length) override;

private:
    richtext::RichText &m_text;
};

// The character at pos as it is drawn: one code unit, or both halves of a surrogate pair (then
// *span is 2). Empty outside the text.
QString glyphAt(const PageText &text, int pos, int *span);

} // namespace layout
