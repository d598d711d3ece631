#pragma once
// The rich-text editor's document as the windows read it: plain text with CR LF
// line ends, 1-based positions in which a CR LF counts two, the formatting of one character or of
// a caret, a selection whose attributes are absent where they differ, and RTF load and save.
//
// The document is a QTextDocument: a line end there is one paragraph separator, here the two
// characters CR and LF. A caret offset is the control's SelStart: the number of characters before
// the caret, 0 to length(); the character at 1-based position p lies between carets p - 1 and p.
// Loads, setText and replaceSelection turn every line break into a paragraph; a line separator
// (U+2028) that an editor widget inserts itself stays one character of the text.
#include "core/richtext/charattributes.h"
#include "core/richtext/richcontent.h"

#include <QByteArray>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTextDocument;

namespace richtext
{

struct LoadResult {
    bool ok = true;
    QString error; // why the file could not be read; the document is then unchanged
    bool complete = true; // false: an RTF file ended early and was read as far as it went
};

// What a deletion takes away next to a caret; with a selection, the selection.
enum class Removal {
    Selection, // nothing without a selection
    PreviousCharacter, // Backspace
    NextCharacter, // Delete
    PreviousWord, // to the start of the word before the caret
    NextWord, // to the start of the next word
    // From the caret to the end of its line; a selection's anchor stays where it is (Ctrl+K)
    EndOfLine,
};

struct SaveResult {
    bool ok = true;
    QString error;
};

class RichText
{
public:
    // A document of its own, in the default font.
    RichText();
    // Works on an existing document (the main window's editor shares it); the document must
    // outlive this object. Its default font becomes the default font.
    explicit RichText(QTextDocument *document);
    ~RichText();
    RichText(const RichText &) = delete;
    RichText &operator=(const RichText &) = delete;

    QTextDocument *document() const { return m_doc; }

    // --- text and positions -------------------------------------------------------------------
    QString text() const;
    int length() const;
    // The character at 1-based `pos` (CR and LF for the two halves of a line end); a null QChar
    // outside 1..length().
    QChar charAt(int pos) const;
    // The formatting of the character at 1-based `pos`; a line end reports its own mark's.
    // Outside 1..length() the caret formatting at the nearer end.
    CharAttributes attributesAt(int pos) const;
    // The formatting at a caret (0..length()): that of the character before it, except at the
    // start of a line that holds text, where it is the line's first character's.
    CharAttributes attributesBefore(int caret) const;
    // 1-based text position <-> 0-based document position. Both halves of a CR LF map to the
    // paragraph separator; the separator maps to its CR. Positions outside are clamped.
    int toDocumentPosition(int pos) const;
    int fromDocumentPosition(int documentPosition) const;

    // --- selection ----------------------------------------------------------------------------
    // The selection lives in a cursor of the document, or in the one the source gives (the
    // editor widget's), read through `get` and written back through `set`.
    void setSelectionSource(
        std::function<QTextCursor()> get, std::function<void(const QTextCursor &)> set);
    int selStart() const;
    int selLength() const;
    // Start and length are clamped to the text; an end inside a CR LF takes in the whole pair,
    // a start inside one moves before it.
    void setSelection(int start, int length);
    QString selectedText() const;
    void replaceSelection(const QString &text);
    // Replaces the selection by a line end, as Return does: the new line starts in the
    // formatting at the caret, the one typed text takes there. An empty line left before the
    // new line end takes that formatting too, and the line above it keeps its own line end.
    void insertLineEnd();
    // Removes the selection, or without one what `what` names next to the caret, as the editor's
    // deletion keys do. Typing goes on in the formatting of the text removed: a line left empty
    // takes the formatting of its first character removed, and the line end above it keeps its
    // own. Where text stays on the line the caret takes the formatting of the text before it.
    void remove(Removal what);
    // With a caret, its formatting (including one set on the caret for typing).
    SelectionAttributes selectionAttributes() const;
    // Sets every attribute that `change` holds on the selected characters (with a caret: on the
    // text typed there next).
    void setSelectionAttributes(const SelectionAttributes &change);

    // --- whole document -----------------------------------------------------------------------
    // The text as plain text in the default font, black, without styles; caret at the start.
    void setText(const QString &text);
    RichContent content() const;
    void setContent(const RichContent &content);
    // RTF when the bytes start with "{\rtf", else plain text in the system code page.
    bool loadBytes(const QByteArray &bytes);
    QByteArray toRtf() const;
    LoadResult loadFile(const QString &path);
    // Written to a temporary file and renamed over the old one.
    SaveResult saveRtf(const QString &path) const;

private:
    struct BlockInfo {
        QTextBlock block;
        int docStart = 0;
        int textStart = 0; // 0-based offset of the block's first character in text()
        int textLength = 0; // without the line end
        bool last = false;
        bool haveText = false;
        QString text;
        bool haveMark = false;
        CharAttributes mark;
        bool haveFragment = false;
        QTextBlock::iterator fragment;
        int fragmentStart = 0;
        int fragmentEnd = 0;
        CharAttributes fragmentAttributes;
        // Fragment start -> fragment, built at the first far jump into the block.
        std::vector<std::pair<int, QTextBlock::iterator>> index;

        int span() const { return textLength + (last ? 0 : 2); }
    };

    void init();
    void invalidate() const;
    CharAttributes resolve(const QTextCharFormat &format) const;
    BlockInfo &blockAt(int offset) const;
    void enter(BlockInfo &info, const QTextBlock &block) const;
    const CharAttributes &fragmentAttributes(BlockInfo &info, int documentPosition) const;
    const CharAttributes &markAttributes(BlockInfo &info) const;
    // The formatting of a block's line end; for an empty block the formatting typed into it.
    CharAttributes markOf(const QTextBlock &block) const;
    // Gives an empty line the formatting that text typed there takes; `lineEndAbove` is the line
    // end of the line above as it was before the edit.
    void formatEmptyLine(
        QTextBlock line, const QTextCharFormat &format, const CharAttributes &lineEndAbove);
    int toDocument(int offset, bool roundUp) const;
    int fromDocument(int documentPosition) const;
    QTextCursor cursor() const;
    void setCursor(const QTextCursor &c);

    std::unique_ptr<QTextDocument> m_owned;
    QTextDocument *m_doc = nullptr;
    std::unique_ptr<QObject> m_watch;
    QTextCursor m_cursor;
    std::function<QTextCursor()> m_getCursor;
    std::function<void(const QTextCursor &)> m_setCursor;

    // Sequential reads stay in the block last read or the one read before it, so a walk over the
    // text costs nothing per character beyond stepping to the next fragment.
    mutable BlockInfo m_blocks[2];
    mutable int m_mru = 0;
    mutable bool m_haveText = false;
    mutable QString m_text;
};

} // namespace richtext
