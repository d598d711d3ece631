#include "core/richtext/richtext.h"

#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"
#include "core/lang/codepage.h"
#include "core/richtext/rtfreader.h"
#include "core/richtext/rtfwriter.h"

#include <QTextDocument>
#include <algorithm>

namespace richtext
{
namespace
{

// Every property is set, even when it is off, so that resolve reads these values back and does not
// fall through to the document's default font.
QTextCharFormat toFormat(const CharAttributes &a)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList { a.fontName });
    f.setFontPointSize(a.size);
    f.setForeground(QBrush(colourOf(a.colour)));
    f.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(a.italic);
    f.setFontUnderline(a.underline);
    f.setFontStrikeOut(a.strikeThrough);
    return f;
}

// Collects the attributes of a range, noting each one that is not the same throughout.
struct Accumulator {
    bool any = false;
    CharAttributes first;
    // Each flag turns true once a value differs from the first one added. Comparing with the first
    // is enough: sizes 12, 12, 14 set `size`, and result() then leaves the size absent.
    bool colour = false, font = false, size = false, bold = false, italic = false,
         underline = false, strike = false;

    void add(const CharAttributes &a)
    {
        if (!any) {
            any = true;
            first = a;
            return;
        }
        colour |= a.colour != first.colour;
        font |= a.fontName != first.fontName;
        size |= a.size != first.size;
        bold |= a.bold != first.bold;
        italic |= a.italic != first.italic;
        underline |= a.underline != first.underline;
        strike |= a.strikeThrough != first.strikeThrough;
    }

    SelectionAttributes result() const
    {
        SelectionAttributes s = SelectionAttributes::of(first);
        if (colour)
            s.colour.reset();
        if (font)
            s.fontName.reset();
        if (size)
            s.size.reset();
        if (bold)
            s.bold.reset();
        if (italic)
            s.italic.reset();
        if (underline)
            s.underline.reset();
        if (strike)
            s.strikeThrough.reset();
        return s;
    }
};

// The last paragraph has no line end of its own: its mark is that of the text it ends with, or,
// when it is empty, the formatting typed into it.
void settleLastMark(RichContent &c)
{
    RichParagraph &last = c.paragraphs.back();
    if (!last.runs.empty())
        last.mark = last.runs.back().attributes;
}

// Text typed into an empty block takes the formatting of the paragraph separator before it, so
// that separator carries the empty paragraph's own mark. When the line end of the text before
// differs, the block after the separator keeps it, together with the separator's formatting it
// was stored with: an edit of that separator makes the stored one void. It is the block's own
// data, not a property of its format, because a new block takes the format of the block it is
// split from and would carry the line end to a separator it never belonged to; and it stays when
// text is typed into the block, as the line end before it does not change then.
class LineEndBefore : public QTextBlockUserData
{
public:
    LineEndBefore(const CharAttributes &lineEnd, const CharAttributes &separator)
        : lineEnd(lineEnd)
        , separator(separator)
    {
    }

    const CharAttributes lineEnd;
    const CharAttributes separator;
};

} // namespace

RichText::RichText()
    : m_owned(std::make_unique<QTextDocument>())
    , m_doc(m_owned.get())
{
    init();
}

RichText::RichText(QTextDocument *document)
    : m_doc(document)
{
    init();
}

// Defined here because the header only forward-declares QTextDocument, and the owning pointer
// needs the complete type to delete it.
RichText::~RichText() = default;

void RichText::init()
{
    m_doc->setDefaultFont(QFont(defaultFontName(), static_cast<int>(kDefaultFontSize)));
    m_cursor = QTextCursor(m_doc);
    // The context object of the connection below: it dies with this object and takes the
    // connection along, so a shared document that lives longer does not call into a destroyed
    // RichText.
    m_watch = std::make_unique<QObject>();
    // contentsChanged, not contentsChange: the latter comes only once the document has a layout.
    QObject::connect(
        m_doc, &QTextDocument::contentsChanged, m_watch.get(), [this] { invalidate(); });
}

// Both slots go, since an edit shifts the positions of the blocks behind it. Const because reads
// fill these mutable caches; m_mru may stay, as either index is valid for two empty slots.
void RichText::invalidate() const
{
    m_blocks[0] = BlockInfo();
    m_blocks[1] = BlockInfo();
    m_haveText = false;
    m_text.clear();
}

// Turns a possibly sparse format into a full set: a property that is missing comes from the
// document's default font, and a missing colour is black. Formats are compared in this resolved
// form, so two that differ only in what they leave unsaid count as equal.
CharAttributes RichText::resolve(const QTextCharFormat &format) const
{
    const QFont def = m_doc->defaultFont();
    CharAttributes a;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    a.fontName = families.isEmpty() ? def.family() : families.first();
    if (format.hasProperty(QTextFormat::FontPointSize))
        a.size = format.fontPointSize();
    else
        a.size = def.pointSizeF() > 0 ? def.pointSizeF() : kDefaultFontSize;
    // Weights from DemiBold upwards count as bold, the lighter ones as normal; an intermediate
    // weight is therefore not kept through content() and setContent().
    a.bold = (format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : def.weight())
        >= QFont::DemiBold;
    a.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : def.italic();
    // Either property can record an underline, so the default font decides only when both are
    // missing.
    a.underline = format.hasProperty(QTextFormat::TextUnderlineStyle)
            || format.hasProperty(QTextFormat::FontUnderline)
        ? format.fontUnderline()
        : def.underline();
    a.strikeThrough
        = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : def.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush b = format.foreground();
        a.colour = b.style() == Qt::NoBrush ? 0 : colourValue(b.color());
    }
    return a;
}

// --- reading ------------------------------------------------------------------------------------

void RichText::enter(BlockInfo &info, const QTextBlock &block) const
{
    // Clears the slot first, otherwise the text, mark, fragment and index of the block it held
    // before would be taken for this one's.
    info = BlockInfo();
    info.block = block;
    info.docStart = block.position();
    // Each earlier separator is one position in the document but two characters here. With blocks
    // "ab" and "cd" the second has docStart 3 and block number 1, so textStart is 4, just after
    // "ab\r\n".
    info.textStart = info.docStart + block.blockNumber();
    info.textLength = block.length() - 1;
    info.last = !block.next().isValid();
}

// Finds the block that holds a 0-based text offset, trying the two cached blocks, then the
// neighbour of the current one, then a binary search. The offset must lie in 0 to length() - 1.
// The reference points into the cache, so a later call for another block may overwrite what it
// refers to.
RichText::BlockInfo &RichText::blockAt(int offset) const
{
    auto holds = [offset](const BlockInfo &b) {
        return b.block.isValid() && offset >= b.textStart && offset < b.textStart + b.span();
    };
    if (holds(m_blocks[m_mru]))
        return m_blocks[m_mru];
    const int other = 1 - m_mru;
    if (holds(m_blocks[other])) {
        m_mru = other;
        return m_blocks[other];
    }
    // The slot not used last is refilled, so the current block stays cached and a reader going
    // back and forth over one line end does not reload.
    BlockInfo &slot = m_blocks[other];
    const BlockInfo &current = m_blocks[m_mru];
    if (current.block.isValid()) {
        const QTextBlock near
            = offset >= current.textStart ? current.block.next() : current.block.previous();
        if (near.isValid()) {
            enter(slot, near);
            if (holds(slot)) {
                m_mru = other;
                return slot;
            }
        }
    }
    int lo = 0;
    int hi = m_doc->blockCount() - 1;
    while (lo < hi) {
        // Looks for the last block whose text start is not beyond the offset. The middle is
        // rounded up because `lo = mid` must advance: with lo 0 and hi 1, rounding down would give
        // 0 again and never end.
        const int mid = (lo + hi + 1) / 2;
        if (m_doc->findBlockByNumber(mid).position() + mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    enter(slot, m_doc->findBlockByNumber(lo));
    m_mru = other;
    return slot;
}

// The position must lie within the block's text, not on its separator. The result refers to the
// slot's own copy, which the next fragment read replaces.
const CharAttributes &RichText::fragmentAttributes(BlockInfo &info, int documentPosition) const
{
    const int d = documentPosition;
    if (info.haveFragment && d >= info.fragmentStart && d < info.fragmentEnd)
        return info.fragmentAttributes;
    auto take = [&](const QTextBlock::iterator &it) -> const CharAttributes & {
        const QTextFragment f = it.fragment();
        info.haveFragment = true;
        info.fragment = it;
        info.fragmentStart = f.position();
        info.fragmentEnd = f.position() + f.length();
        info.fragmentAttributes = resolve(f.charFormat());
        return info.fragmentAttributes;
    };
    auto holds = [d](const QTextBlock::iterator &it) {
        const QTextFragment f = it.fragment();
        return f.isValid() && d >= f.position() && d < f.position() + f.length();
    };
    // A few steps from where the last read was, or from the nearer end of the block, find the
    // fragment of a sequential read; a jump further than that goes through the block's index.
    constexpr int kSteps = 16;
    QTextBlock::iterator it;
    bool forward = true;
    if (info.haveFragment) {
        it = info.fragment;
        forward = d >= info.fragmentEnd;
    } else if (d - info.docStart <= info.textLength / 2) {
        it = info.block.begin();
    } else {
        // Reached only beyond the middle of the text, so the block is not empty and there is a
        // fragment to step back to. In a block of 100 characters, offset 60 starts from here and
        // offset 40 from the front.
        it = info.block.end();
        --it;
        forward = false;
    }
    for (int step = 0; step < kSteps; ++step) {
        if (holds(it))
            return take(it);
        if (forward) {
            ++it;
            if (it.atEnd())
                break;
        } else {
            if (it == info.block.begin())
                break;
            --it;
        }
    }
    if (info.index.empty()) {
        for (QTextBlock::iterator i = info.block.begin(); !i.atEnd(); ++i)
            info.index.emplace_back(i.fragment().position(), i);
    }
    // upper_bound gives the first fragment that starts after the position, so the one before it is
    // the candidate: with starts 0, 5 and 9, position 7 finds 9 and steps back to 5.
    auto found = std::upper_bound(info.index.begin(), info.index.end(), d,
        [](int pos, const auto &entry) { return pos < entry.first; });
    if (found != info.index.begin() && holds(std::prev(found)->second))
        return take(std::prev(found)->second);
    // Not reached for a position inside the block's text; kept safe all the same.
    info.haveFragment = false;
    info.fragmentAttributes = resolve(info.block.charFormat());
    return info.fragmentAttributes;
}

// Cached because CR and LF both ask for the same mark, and markOf may resolve several formats to
// find it.
const CharAttributes &RichText::markAttributes(BlockInfo &info) const
{
    if (!info.haveMark) {
        info.mark = markOf(info.block);
        info.haveMark = true;
    }
    return info.mark;
}

CharAttributes RichText::markOf(const QTextBlock &block) const
{
    // An empty paragraph has one formatting, the one typed into it.
    if (block.length() <= 1)
        return resolve(block.charFormat());
    const QTextBlock next = block.next();
    if (!next.isValid())
        return resolve(block.charFormat());
    const CharAttributes separator = resolve(next.charFormat());
    const auto *kept = dynamic_cast<const LineEndBefore *>(next.userData());
    if (kept && kept->separator == separator)
        return kept->lineEnd;
    return separator;
}

QString RichText::text() const
{
    if (!m_haveText) {
        QString t;
        t.reserve(length());
        for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
            if (b != m_doc->begin())
                t += QLatin1String("\r\n");
            t += b.text();
        }
        m_text = t;
        m_haveText = true;
    }
    return m_text;
}

// characterCount includes a final separator that is no text, hence the first - 1; each of the
// blockCount - 1 real separators then counts once more. For "ab" and "cd" that is 6 - 1 + 2 - 1 =
// 6, the length of "ab\r\ncd".
int RichText::length() const
{
    return m_doc->characterCount() - 1 + m_doc->blockCount() - 1;
}

QChar RichText::charAt(int pos) const
{
    if (pos < 1 || pos > length())
        return QChar();
    BlockInfo &info = blockAt(pos - 1);
    const int local = pos - 1 - info.textStart;
    // Just past the block's text comes CR and after it LF. The last block never gets here, because
    // the range check above ends at its final character.
    if (local == info.textLength)
        return QLatin1Char('\r');
    if (local > info.textLength)
        return QLatin1Char('\n');
    if (!info.haveText) {
        info.text = info.block.text();
        info.haveText = true;
    }
    return info.text.at(local);
}

CharAttributes RichText::attributesAt(int pos) const
{
    const int len = length();
    // This hand-over cannot loop: attributesBefore calls back only with a position from 1 to
    // length().
    if (pos < 1)
        return attributesBefore(0);
    if (pos > len)
        return attributesBefore(len);
    BlockInfo &info = blockAt(pos - 1);
    const int local = pos - 1 - info.textStart;
    if (local < info.textLength)
        return fragmentAttributes(info, info.docStart + local);
    return markAttributes(info);
}

CharAttributes RichText::attributesBefore(int caret) const
{
    const int len = length();
    caret = std::clamp(caret, 0, len);
    if (len == 0)
        return resolve(m_doc->begin().charFormat());
    // The end of the text is handled apart, as no block's span contains that offset. An empty
    // line, there or earlier, reports the formatting typed into it instead of the line end's
    // before it.
    if (caret < len) {
        const BlockInfo &info = blockAt(caret);
        if (caret == info.textStart) {
            if (info.textLength > 0)
                return attributesAt(caret + 1);
            return resolve(info.block.charFormat());
        }
    } else if (m_doc->lastBlock().length() <= 1) {
        return resolve(m_doc->lastBlock().charFormat());
    }
    return attributesAt(caret);
}

// An offset between CR and LF has no counterpart in the document; `roundUp` picks the side. In
// "ab\r\ncd", offset 3 becomes document position 2, or 3 when rounded up.
int RichText::toDocument(int offset, bool roundUp) const
{
    const int len = length();
    offset = std::clamp(offset, 0, len);
    if (offset == len)
        return m_doc->characterCount() - 1;
    const BlockInfo &info = blockAt(offset);
    const int local = offset - info.textStart;
    if (local <= info.textLength)
        return info.docStart + local;
    return info.docStart + info.textLength + (roundUp ? 1 : 0);
}

// The block number is the count of separators before the position, each one character longer here:
// position 3 in "ab", "cd" lies in block 1 and gives 4.
int RichText::fromDocument(int documentPosition) const
{
    const int d = std::clamp(documentPosition, 0, m_doc->characterCount() - 1);
    return d + m_doc->findBlock(d).blockNumber();
}

int RichText::toDocumentPosition(int pos) const
{
    return toDocument(pos - 1, false);
}

int RichText::fromDocumentPosition(int documentPosition) const
{
    return fromDocument(documentPosition) + 1;
}

// --- selection ----------------------------------------------------------------------------------

void RichText::setSelectionSource(
    std::function<QTextCursor()> get, std::function<void(const QTextCursor &)> set)
{
    // Give both functions or neither. They are tested separately, so with `get` alone a changed
    // selection would be written to m_cursor, which cursor() then does not read.
    m_getCursor = std::move(get);
    m_setCursor = std::move(set);
}

// Returns a copy; a move or format change made on it reaches the selection only through setCursor.
QTextCursor RichText::cursor() const
{
    return m_getCursor ? m_getCursor() : m_cursor;
}

void RichText::setCursor(const QTextCursor &c)
{
    if (m_setCursor)
        m_setCursor(c);
    else
        m_cursor = c;
}

int RichText::selStart() const
{
    return fromDocument(cursor().selectionStart());
}

// Both ends are converted before subtracting, so a selected separator counts two: document
// positions 1 to 4 in "ab", "cd" give 5 - 1 = 4, for "b\r\nc".
int RichText::selLength() const
{
    const QTextCursor c = cursor();
    return fromDocument(c.selectionEnd()) - fromDocument(c.selectionStart());
}

void RichText::setSelection(int start, int length)
{
    const int len = this->length();
    start = std::clamp(start, 0, len);
    // Limited by what is left after `start`, so that start + length stays within the text and
    // cannot overflow.
    length = std::clamp(length, 0, len - start);
    QTextCursor c = cursor();
    c.setPosition(toDocument(start, false));
    const int end = toDocument(start + length, true);
    // Without a length the caret stays where the start went. Start 3 in "ab\r\ncd" moves to
    // document position 2, and the rounded-up end, 3, would otherwise select the line end.
    c.setPosition(length > 0 ? end : c.position(), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString RichText::selectedText() const
{
    QString s = cursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return s;
}

void RichText::replaceSelection(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        // insertText makes new blocks of CR LF, CR, LF and paragraph separators by itself, but
        // would leave these two characters inside the block.
        if (c == QChar::LineSeparator || c == QLatin1Char('\v'))
            t += QLatin1Char('\n');
        else if (!c.isNull())
            t += c;
    }
    QTextCursor c = cursor();
    c.insertText(t);
    setCursor(c);
    // Drops the caches at once: within an edit block the caller holds open, contentsChanged comes
    // only when that block ends.
    invalidate();
}

void RichText::insertLineEnd()
{
    QTextCursor c = cursor();
    // The formatting typed text would take, read before the selection goes.
    const QTextCharFormat format = c.charFormat();
    c.beginEditBlock();
    c.removeSelectedText();
    const bool atLineStart = c.atBlockStart();
    const QTextBlock above = c.block().previous();
    const CharAttributes lineEndAbove = above.isValid() ? markOf(above) : CharAttributes();
    c.insertBlock(c.blockFormat(), format);
    if (atLineStart)
        formatEmptyLine(c.block().previous(), format, lineEndAbove);
    c.endEditBlock();
    setCursor(c);
    invalidate();
}

void RichText::remove(Removal what)
{
    QTextCursor c = cursor();
    QTextCursor range = c;
    if (what == Removal::EndOfLine) {
        range.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    } else if (!c.hasSelection()) {
        switch (what) {
        case Removal::Selection:
        case Removal::EndOfLine:
            return;
        case Removal::PreviousCharacter: {
            // One character, both halves of a surrogate pair.
            int start = c.position() - 1;
            if (start > 0 && m_doc->characterAt(start).isLowSurrogate()
                && m_doc->characterAt(start - 1).isHighSurrogate())
                --start;
            if (start < 0)
                return;
            range.setPosition(start, QTextCursor::KeepAnchor);
            break;
        }
        case Removal::NextCharacter:
            range.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            break;
        case Removal::PreviousWord:
            range.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
            break;
        case Removal::NextWord:
            range.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
            break;
        }
    }
    const QTextBlock line = m_doc->findBlock(range.selectionStart());
    const QTextBlock last = m_doc->findBlock(range.selectionEnd());
    const bool emptiesLine = line.length() > 1 && range.selectionStart() == line.position()
        && range.selectionEnd() == last.position() + last.length() - 1;
    if (!emptiesLine) {
        // A single character goes as the text edit's own keys take it, so that undo joins the
        // characters deleted one after another.
        if (!c.hasSelection() && what == Removal::PreviousCharacter) {
            c.deletePreviousChar();
        } else if (!c.hasSelection() && what == Removal::NextCharacter) {
            c.deleteChar();
        } else {
            c = range;
            c.removeSelectedText();
        }
        setCursor(c);
        invalidate();
        return;
    }
    // The caret at the start of the line took the formatting of its first character, and the
    // text typed now takes the place of the text removed.
    const QTextCharFormat format = line.begin().fragment().charFormat();
    const QTextBlock above = line.previous();
    const CharAttributes lineEndAbove = above.isValid() ? markOf(above) : CharAttributes();
    range.beginEditBlock();
    range.removeSelectedText();
    formatEmptyLine(range.block(), format, lineEndAbove);
    range.endEditBlock();
    setCursor(range);
    invalidate();
}

void RichText::formatEmptyLine(
    QTextBlock line, const QTextCharFormat &format, const CharAttributes &lineEndAbove)
{
    // An empty line's formatting is that of the separator before it, which is also the line end
    // of the line above: that line end is kept with the block, so it stays as it was.
    const CharAttributes typed = resolve(format);
    if (resolve(line.charFormat()) != typed)
        QTextCursor(line).setBlockCharFormat(format);
    const QTextBlock above = line.previous();
    if (above.isValid() && above.length() > 1 && lineEndAbove != typed)
        line.setUserData(new LineEndBefore(lineEndAbove, typed));
    else
        line.setUserData(nullptr);
}

SelectionAttributes RichText::selectionAttributes() const
{
    const QTextCursor c = cursor();
    if (!c.hasSelection())
        return SelectionAttributes::of(resolve(c.charFormat()));
    const int s = c.selectionStart();
    const int e = c.selectionEnd();
    Accumulator text;
    Accumulator marks;
    for (QTextBlock b = m_doc->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int fs = f.position();
            if (fs >= e)
                break;
            // A fragment counts if any part of it overlaps the selection; the break above has
            // already ruled out those that begin at its end or later.
            if (fs + f.length() > s)
                text.add(resolve(f.charFormat()));
        }
        const QTextBlock next = b.next();
        // A block's separator is its last document position: "ab" at 0 has length 3 and its
        // separator at 2, so the selection 2 to 3 holds a line end and no text.
        const int separator = b.position() + b.length() - 1;
        if (next.isValid() && separator >= s && separator < e)
            marks.add(resolve(next.charFormat()));
    }
    // Line ends count only in a selection of nothing else: the control's paragraph marks keep
    // the formatting they were typed with, and a selection of uniform text is not "mixed" for it.
    return text.any ? text.result() : marks.result();
}

void RichText::setSelectionAttributes(const SelectionAttributes &change)
{
    // Holds just the properties that are to change, because the merge overwrites what is present
    // here and leaves the rest of each character's formatting alone.
    QTextCharFormat f;
    if (change.colour)
        f.setForeground(QBrush(colourOf(*change.colour)));
    if (change.fontName)
        f.setFontFamilies(QStringList { *change.fontName });
    if (change.size && *change.size > 0)
        f.setFontPointSize(*change.size);
    if (change.bold)
        f.setFontWeight(*change.bold ? QFont::Bold : QFont::Normal);
    if (change.italic)
        f.setFontItalic(*change.italic);
    if (change.underline)
        f.setFontUnderline(*change.underline);
    if (change.strikeThrough)
        f.setFontStrikeOut(*change.strikeThrough);
    if (f.properties().isEmpty())
        return;
    QTextCursor c = cursor();
    c.mergeCharFormat(f);
    // With a caret, the merged formatting lives in this cursor copy alone, so it would be lost for
    // the next typed text if the copy were not handed back.
    setCursor(c);
    invalidate();
}

// --- whole document -----------------------------------------------------------------------------

void RichText::setText(const QString &text)
{
    RichContent c;
    const CharAttributes plain = resolve(QTextCharFormat());
    // A new RichContent starts with the built-in default mark. For an empty text append adds
    // nothing, and this mark is then what the document takes.
    c.paragraphs.front().mark = plain;
    c.append(text, plain);
    settleLastMark(c);
    setContent(c);
}

RichContent RichText::content() const
{
    RichContent out;
    out.paragraphs.front().mark = resolve(m_doc->begin().charFormat());
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // append merges neighbouring fragments that resolve alike, and starts a new paragraph
            // at a line separator within a block, so the result can have more paragraphs than the
            // document has blocks.
            out.append(f.text(), resolve(f.charFormat()));
        }
        if (b.next().isValid())
            out.breakParagraph(markOf(b));
        else if (out.paragraphs.back().runs.empty())
            out.paragraphs.back().mark = resolve(b.charFormat());
    }
    settleLastMark(out);
    return out;
}

void RichText::setContent(const RichContent &content)
{
    const bool undo = m_doc->isUndoRedoEnabled();
    // A load is not an edit the user could undo, and recording it would double its cost.
    m_doc->setUndoRedoEnabled(false);
    const QFont font = m_doc->defaultFont();
    m_doc->clear();
    m_doc->setDefaultFont(font);
    QTextCursor c(m_doc);
    c.beginEditBlock();
    const RichParagraph &first = content.paragraphs.front();
    c.setBlockCharFormat(toFormat(first.runs.empty() ? first.mark : first.runs.front().attributes));
    for (size_t i = 0; i < content.paragraphs.size(); ++i) {
        const RichParagraph &p = content.paragraphs[i];
        for (const RichRun &r : p.runs)
            c.insertText(r.text, toFormat(r.attributes));
        if (i + 1 == content.paragraphs.size())
            break;
        const RichParagraph &next = content.paragraphs[i + 1];
        if (!next.runs.empty()) {
            c.insertBlock(QTextBlockFormat(), toFormat(p.mark));
            continue;
        }
        const QTextCharFormat separator = toFormat(next.mark);
        c.insertBlock(QTextBlockFormat(), separator);
        if (!p.runs.empty() && !(p.mark == next.mark))
            c.block().setUserData(new LineEndBefore(p.mark, resolve(separator)));
    }
    c.endEditBlock();
    m_doc->setUndoRedoEnabled(undo);
    invalidate();
    setCursor(QTextCursor(m_doc));
}

bool RichText::loadBytes(const QByteArray &bytes)
{
    if (isRtf(bytes)) {
        const RtfReadResult r = readRtf(bytes, cp::systemCodePage());
        // Whatever could be read replaces the document, even when the result is incomplete; false
        // does not mean that the old text is still there.
        setContent(r.content);
        return r.complete;
    }
    setContent(readPlainText(bytes, cp::systemCodePage(), resolve(QTextCharFormat())));
    return true;
}

QByteArray RichText::toRtf() const
{
    return writeRtf(content(), cp::systemCodePage());
}

LoadResult RichText::loadFile(const QString &path)
{
    LoadResult r;
    const files::ReadOutcome read = files::readBounded(path, files::bound::kText);
    if (!read.ok()) {
        r.ok = false;
        r.error = read.error;
        return r;
    }
    r.complete = loadBytes(read.bytes);
    return r;
}

SaveResult RichText::saveRtf(const QString &path) const
{
    SaveResult r;
    // The RTF is built completely in memory before the write begins; a failure's message arrives
    // through the pointer to `error`.
    r.ok = files::writeFileAtomically(path, toRtf(), &r.error);
    return r;
}

} // namespace richtext
