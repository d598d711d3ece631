/*
 * Turns the bytes of an RTF file, or of a plain text file, into paragraphs of formatted runs. For
 * RTF one loop walks the bytes and sorts them into group braces, control sequences and plain
 * bytes; control words change the state of the current group, and that state decides whether what
 * follows is text, font table, colour table or nothing. Text bytes are collected and decoded late,
 * when the formatting or code page changes or a Unicode character or paragraph end comes. Whatever
 * alters state that affects text must set m_formatDirty, since attributes are worked out lazily.
 */
#include "core/richtext/rtfreader.h"

#include "core/lang/codepage.h"
#include "core/richtext/rtfcodepage.h"

#include <QByteArrayView>
#include <algorithm>
#include <climits>
#include <map>

namespace richtext
{
namespace
{

// Where the characters of the current group go. It is part of the group state, so a nested group
// inherits it and the closing brace brings back the outer one; that is how a skipped group ends.
enum class Destination { Text, FontTable, ColourTable, Skip };

// What an opening brace saves and a closing brace restores. The tables, \deff and \ansicpg are
// kept in Reader instead, because they hold for the whole document whichever group sets them.
struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // -1: the \deff font
    int halfPoints = 24;
    int colour = 0; // colour table index; 0 is the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int unicodeSkip = 1; // \uc
};

// One font table entry. A charset of -1 means no \fcharset was seen and a code page of 0 no \cpg;
// codePageForCharset finds no match for -1 and so gives the document's code page.
struct FontEntry {
    QString name;
    int charset = -1;
    int codePage = 0; // \cpg
};

// Destinations whose text is no part of the document, also when they come without \*.
bool isSkippedDestination(QByteArrayView w)
{
    static const char *const names[] = {
        "author",
        "buptim",
        "colorschememapping",
        "comment",
        "creatim",
        "datastore",
        "doccomm",
        "falt",
        "file",
        "filetbl",
        "fldinst",
        "footer",
        "footerf",
        "footerl",
        "footerr",
        "footnote",
        "ftncn",
        "ftnsep",
        "ftnsepc",
        "generator",
        "header",
        "headerf",
        "headerl",
        "headerr",
        "info",
        "keywords",
        "latentstyles",
        "listtable",
        "listoverridetable",
        "listtext",
        "object",
        "operator",
        "panose",
        "pict",
        "pn",
        "pntext",
        "pntxta",
        "pntxtb",
        "printim",
        "private",
        "revtbl",
        "revtim",
        "rsidtbl",
        "stylesheet",
        "subject",
        "themedata",
        "title",
        "txe",
        "xe",
        "xmlnstbl",
        "tc",
        "bkmkstart",
        "bkmkend",
        "nonshppict",
        "mmathPr",
        "userprops",
        "background",
        "shp",
        "shpinst",
    };
    for (const char *n : names)
        if (w == QByteArrayView(n))
            return true;
    return false;
}

bool isUnderlineWord(QByteArrayView w)
{
    static const char *const names[] = {
        "ul",
        "uld",
        "uldash",
        "uldashd",
        "uldashdd",
        "uldb",
        "ulhwave",
        "ulldash",
        "ulth",
        "ulthd",
        "ulthdash",
        "ulthdashd",
        "ulthdashdd",
        "ulthldash",
        "ululdbwave",
        "ulw",
        "ulwave",
    };
    for (const char *n : names)
        if (w == QByteArrayView(n))
            return true;
    return false;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Groups deeper than this share their parent's state; no real file comes near it, and a file
// of nothing but braces must not grow the stack without bound.
constexpr size_t kMaxSavedGroups = 1000;

// Reads one input in a single pass. m_in is a reference, so the caller's bytes must outlive the
// Reader, and since position and tables are not reset an object serves for one read() only.
class Reader
{
public:
    Reader(const QByteArray &in, const QString &systemCodePage)
        : m_in(in)
        , m_ansiCodePage(systemCodePage)
        , m_systemCodePage(systemCodePage)
    {
    }

    RtfReadResult read()
    {
        const int n = static_cast<int>(m_in.size());
        bool closed = false;
        // A brace, backslash or other byte is consumed here before its handler runs, so handlers
        // start at the byte after it. The loop ends at the brace that closes the outer group;
        // bytes behind it are ignored.
        while (m_pos < n && !closed) {
            const char c = m_in.at(m_pos);
            if (c == '{') {
                ++m_pos;
                openGroup();
            } else if (c == '}') {
                ++m_pos;
                closed = closeGroup();
            } else if (c == '\\') {
                ++m_pos;
                controlSequence();
            } else {
                ++m_pos;
                if (c == '\r' || c == '\n' || c == 0)
                    continue;
                // unit() does not look at the fallback count while byte() does, so the tab has to
                // check it first.
                if (c != '\t')
                    byte(c);
                else if (!skipFallback())
                    unit(u'\t');
            }
        }
        // Bytes still waiting must reach the content before finish(), which could otherwise see a
        // last paragraph without runs and drop it.
        decodePending();
        RtfReadResult result;
        result.complete = closed;
        finish();
        result.content = std::move(m_content);
        return result;
    }

private:
    // --- groups -------------------------------------------------------------------------------

    void openGroup()
    {
        m_fallback = 0;
        m_star = false;
        ++m_depth;
        // With 1003 open groups, 1000 states are saved and m_unsaved is 3. The first three closing
        // braces then only count m_unsaved down, and the fourth restores a state again, so braces
        // and states stay paired.
        if (m_saved.size() < kMaxSavedGroups)
            m_saved.push_back(m_state);
        else
            ++m_unsaved;
    }

    // True when the outer group closed: the document ends there.
    bool closeGroup()
    {
        m_fallback = 0;
        m_star = false;
        // A closing brace with no group open also ends the document, and read() then reports it as
        // complete.
        if (m_depth == 0)
            return true;
        --m_depth;
        // Has to run before the outer state comes back, for an entry in a group of its own may end
        // without a semicolon. A nested skipped group, such as \falt, has destination Skip here
        // and leaves the entry open.
        if (m_state.destination == Destination::FontTable)
            commitFont();
        if (m_unsaved > 0) {
            --m_unsaved;
        } else if (!m_saved.empty()) {
            m_state = m_saved.back();
            m_saved.pop_back();
        }
        m_formatDirty = true;
        return m_depth == 0;
    }

    // --- control words and symbols ------------------------------------------------------------

    void controlSequence()
    {
        const int n = static_cast<int>(m_in.size());
        if (m_pos >= n)
            return;
        const char c = m_in.at(m_pos);
        if (isLetter(c)) {
            const int start = m_pos;
            while (m_pos < n && isLetter(m_in.at(m_pos)))
                ++m_pos;
            // Control words are at most 32 letters; a longer run is still one (unknown) word.
            const QByteArrayView word(m_in.constData() + start, std::min(m_pos - start, 32));
            bool hasParam = false;
            long long value = 0;
            bool negative = false;
            // A minus belongs to the word only if a digit follows; in \b-x it stays in the text as
            // a hyphen.
            if (m_pos < n && m_in.at(m_pos) == '-' && m_pos + 1 < n
                && isDigit(m_in.at(m_pos + 1))) {
                negative = true;
                ++m_pos;
            }
            while (m_pos < n && isDigit(m_in.at(m_pos))) {
                hasParam = true;
                // Saturates: a parameter of any length stays within int.
                value = std::min<long long>(value * 10 + (m_in.at(m_pos) - '0'), INT_MAX);
                ++m_pos;
            }
            if (m_pos < n && m_in.at(m_pos) == ' ')
                ++m_pos;
            const int param = static_cast<int>(negative ? -value : value);
            word_(word, hasParam, param);
            return;
        }
        ++m_pos;
        if (c == '*') {
            // Only remembered here: the next word other than \bin turns the group into a skipped
            // one. Another symbol or a brace in between cancels it.
            m_star = true;
            return;
        }
        m_star = false;
        switch (c) {
        case '\'': {
            int v = 0;
            int digits = 0;
            // Takes one or two digits: \'e9 gives 14 * 16 + 9 = 233, \'4 before a non-digit gives
            // 4, and no digit at all gives nothing.
            while (digits < 2 && m_pos < n && hexValue(m_in.at(m_pos)) >= 0) {
                v = v * 16 + hexValue(m_in.at(m_pos));
                ++m_pos;
                ++digits;
            }
            if (digits > 0)
                byte(static_cast<char>(v));
            break;
        }
        case '\\':
        case '{':
        case '}':
            // Goes through byte() and not unit(), so an escaped symbol can be the trail byte of a
            // pending double-byte character.
            byte(c);
            break;
        case '~':
            if (!skipFallback())
                unit(0x00A0);
            break;
        case '_':
            if (!skipFallback())
                unit(u'-');
            break;
        case '\r':
        case '\n':
            // A backslash before a line end counts as \par. Of a CR LF pair only the CR is taken
            // here; the LF is then passed over by read().
            if (!skipFallback())
                paragraph();
            break;
        case '\t':
            if (!skipFallback())
                unit(u'\t');
            break;
        default: // \- optional hyphen, \| \: index marks, anything unknown
            break;
        }
    }

    void word_(QByteArrayView w, bool hasParam, int param)
    {
        // The bytes after \bin are raw and may contain braces or backslashes, so they are jumped
        // over in skipped groups too, which is why this test comes first. The count is held
        // between 0 and the bytes left; the whole item uses up one fallback character.
        if (w == "bin") {
            m_star = false;
            skipFallback();
            const long long left = m_in.size() - m_pos;
            m_pos += static_cast<int>(std::clamp<long long>(hasParam ? param : 0, 0, left));
            return;
        }
        if (m_state.destination == Destination::Skip) {
            m_star = false;
            return;
        }
        if (m_star) {
            // An ignorable destination: none of them carries document text.
            m_star = false;
            m_state.destination = Destination::Skip;
            return;
        }
        // A control word counts as one character of the fallback text and is dropped without
        // effect.
        if (skipFallback())
            return;
        if (isSkippedDestination(w)) {
            m_state.destination = Destination::Skip;
            return;
        }
        // Document-wide words may stand anywhere.
        if (w == "ansicpg") {
            // An unknown or missing number leaves the code page as it was. Fonts without a code
            // page of their own follow the change, because fontEntryCodePage looks at
            // m_ansiCodePage at each use.
            const QString name = codePageForNumber(param);
            if (!name.isEmpty())
                m_ansiCodePage = name;
            m_formatDirty = true;
            return;
        }
        if (w == "ansi") {
            return;
        }
        if (w == "mac" || w == "pc" || w == "pca") {
            const QString name = codePageForNumber(w == "mac" ? 10000 : w == "pc" ? 437 : 850);
            if (!name.isEmpty())
                m_ansiCodePage = name;
            m_formatDirty = true;
            return;
        }
        if (w == "deff") {
            m_defaultFont = param;
            m_formatDirty = true;
            return;
        }
        if (w == "fonttbl") {
            m_state.destination = Destination::FontTable;
            m_fontIndex = INT_MIN;
            return;
        }
        if (w == "colortbl") {
            m_state.destination = Destination::ColourTable;
            m_colours.clear();
            resetColourEntry();
            return;
        }
        if (w == "uc") {
            m_state.unicodeSkip = std::clamp(param, 0, 255);
            return;
        }
        if (w == "u") {
            if (!hasParam || param < -32768 || param > 65535)
                return; // not a character: its fallback text stands in for it
            unit(static_cast<char16_t>(param < 0 ? param + 65536 : param));
            m_fallback = m_state.unicodeSkip;
            return;
        }
        switch (m_state.destination) {
        case Destination::FontTable:
            fontTableWord(w, hasParam, param);
            break;
        case Destination::ColourTable:
            colourTableWord(w, param);
            break;
        case Destination::Text:
            textWord(w, hasParam, param);
            break;
        case Destination::Skip:
            break;
        }
    }

    void textWord(QByteArrayView w, bool hasParam, int param)
    {
        const bool on = !hasParam || param != 0;
        if (w == "par" || w == "line" || w == "sect" || w == "page") {
            // The control's text holds no soft line break: a line ends with CR LF either way.
            paragraph();
        } else if (w == "tab") {
            unit(u'\t');
        } else if (w == "plain") {
            // -1 rather than the number of the default font, so a later \deff still takes effect.
            m_state.font = -1;
            m_state.halfPoints = 24;
            m_state.colour = 0;
            m_state.bold = m_state.italic = m_state.underline = m_state.strike = false;
            m_formatDirty = true;
        } else if (w == "f") {
            m_state.font = hasParam ? param : 0;
            m_formatDirty = true;
        } else if (w == "fs") {
            // Half points; the control's sizes run from 1 to 1638 points.
            m_state.halfPoints = param > 0 ? std::clamp(param, 2, 3276) : 24;
            m_formatDirty = true;
        } else if (w == "cf") {
            m_state.colour = param;
            m_formatDirty = true;
        } else if (w == "b") {
            m_state.bold = on;
            m_formatDirty = true;
        } else if (w == "i") {
            m_state.italic = on;
            m_formatDirty = true;
        } else if (w == "strike" || w == "striked") {
            m_state.strike = on;
            m_formatDirty = true;
        } else if (w == "ulnone") {
            m_state.underline = false;
            m_formatDirty = true;
        } else if (isUnderlineWord(w)) {
            m_state.underline = on;
            m_formatDirty = true;
        } else if (w == "emdash") {
            unit(0x2014);
        } else if (w == "endash") {
            unit(0x2013);
        } else if (w == "bullet") {
            unit(0x2022);
        } else if (w == "lquote") {
            unit(0x2018);
        } else if (w == "rquote") {
            unit(0x2019);
        } else if (w == "ldblquote") {
            unit(0x201C);
        } else if (w == "rdblquote") {
            unit(0x201D);
        } else if (w == "emspace") {
            unit(0x2003);
        } else if (w == "enspace") {
            unit(0x2002);
        }
    }

    // --- font table ---------------------------------------------------------------------------

    void fontTableWord(QByteArrayView w, bool hasParam, int param)
    {
        if (w == "f") {
            // Entries may stand one after another without groups, so a new \f first closes the one
            // before; after a semicolon there is none open and this does nothing.
            commitFont();
            m_fontIndex = hasParam ? param : 0;
            m_fontEntry = FontEntry();
            m_fontName.clear();
            m_fontBytes.clear();
        } else if (w == "fcharset") {
            m_fontEntry.charset = param;
        } else if (w == "cpg") {
            m_fontEntry.codePage = param;
        }
    }

    QString fontEntryCodePage(const FontEntry &e) const
    {
        if (e.codePage > 0) {
            const QString name = codePageForNumber(e.codePage);
            if (!name.isEmpty())
                return name;
        }
        return codePageForCharset(e.charset, m_ansiCodePage);
    }

    // Decodes with the charset known so far. Name bytes are held back until the entry ends or a
    // Unicode character comes, so an \fcharset that follows part of the name still counts for it.
    void fontNameFlushBytes()
    {
        if (!m_fontBytes.isEmpty()) {
            m_fontName += decodeSafely(m_fontBytes, fontEntryCodePage(m_fontEntry));
            m_fontBytes.clear();
        }
    }

    void fontTableByte(char c)
    {
        if (m_fontIndex == INT_MIN)
            return;
        if (c == ';') {
            commitFont();
            return;
        }
        m_fontBytes.append(c);
    }

    void commitFont()
    {
        if (m_fontIndex == INT_MIN)
            return;
        fontNameFlushBytes();
        m_fontEntry.name = m_fontName.trimmed();
        // A number that comes twice keeps its last definition. Setting m_fontIndex back to INT_MIN
        // makes the second call, from the brace after a semicolon, do nothing.
        m_fonts[m_fontIndex] = m_fontEntry;
        m_fontIndex = INT_MIN;
        m_fontName.clear();
        m_formatDirty = true;
    }

    // --- colour table -------------------------------------------------------------------------

    void resetColourEntry()
    {
        m_red = m_green = m_blue = 0;
        m_colourSet = false;
    }

    void colourTableWord(QByteArrayView w, int param)
    {
        const int v = std::clamp(param, 0, 255);
        if (w == "red") {
            m_red = v;
            m_colourSet = true;
        } else if (w == "green") {
            m_green = v;
            m_colourSet = true;
        } else if (w == "blue") {
            m_blue = v;
            m_colourSet = true;
        }
    }

    void colourTableByte(char c)
    {
        // The semicolon ends an entry, and red sits in the lowest byte: red 255, green 128, blue 0
        // gives 255 + 128 * 256 = 33023. In {\colortbl ;\red255\green128\blue0;} that is entry 1,
        // since the first semicolon alone makes entry 0.
        if (c != ';')
            return;
        // An entry without components is the automatic colour, black in the control's text.
        m_colours.push_back(m_colourSet ? (m_red | (m_green << 8) | (m_blue << 16)) : 0);
        resetColourEntry();
        m_formatDirty = true;
    }

    // --- text ---------------------------------------------------------------------------------

    // True when the character is part of the fallback text after \u and is to be passed over.
    bool skipFallback()
    {
        if (m_fallback <= 0)
            return false;
        --m_fallback;
        return true;
    }

    void byte(char c)
    {
        if (skipFallback())
            return;
        switch (m_state.destination) {
        case Destination::Text:
            updateFormat();
            if (m_pendingCodePage != m_codePage)
                decodePending();
            m_pendingCodePage = m_codePage;
            m_pending.append(c);
            break;
        case Destination::FontTable:
            fontTableByte(c);
            break;
        case Destination::ColourTable:
            colourTableByte(c);
            break;
        case Destination::Skip:
            break;
        }
    }

    // Adds one UTF-16 unit, bypassing the code page. Callers test skipFallback() themselves; calls
    // that come through word_ have done so already.
    void unit(char16_t u)
    {
        switch (m_state.destination) {
        case Destination::Text:
            updateFormat();
            decodePending();
            m_content.append(QString(QChar(u)), m_attributes);
            break;
        case Destination::FontTable:
            if (m_fontIndex != INT_MIN) {
                fontNameFlushBytes();
                m_fontName += QChar(u);
            }
            break;
        default:
            break;
        }
    }

    void paragraph()
    {
        if (m_state.destination != Destination::Text)
            return;
        updateFormat();
        decodePending();
        m_content.breakParagraph(m_attributes);
    }

    // Bytes of one code page are decoded together, so the two bytes of a double-byte character
    // (\'hh\'hh, or \'hh and a plain trail byte) make one character.
    void decodePending()
    {
        if (m_pending.isEmpty())
            return;
        const QString text = decodeSafely(m_pending, m_pendingCodePage);
        m_pending.clear();
        m_content.append(text, m_pendingAttributes);
    }

    QString decodeSafely(const QByteArray &bytes, const QString &codePage) const
    {
        QString s = cp::decode(bytes, codePage);
        // The bytes passed in are not empty, so an empty result means the conversion failed and
        // the system code page is tried.
        if (s.isEmpty())
            s = cp::decode(bytes, m_systemCodePage);
        return s;
    }

    // Turns the group state into run attributes and a code page, but only when output is due. If
    // the words in between cancel out, as \b\b0 does, the pending bytes stay together, even the
    // two halves of a double-byte character.
    void updateFormat()
    {
        if (!m_formatDirty)
            return;
        m_formatDirty = false;
        CharAttributes a;
        QString codePage = m_ansiCodePage;
        // Unknown font numbers fall back to the \deff font, and without that to the default name
        // and the document's code page.
        const FontEntry *font = findFont(m_state.font >= 0 ? m_state.font : m_defaultFont);
        if (!font)
            font = findFont(m_defaultFont);
        a.fontName = font && !font->name.isEmpty() ? font->name : defaultFontName();
        if (font)
            codePage = fontEntryCodePage(*font);
        a.size = m_state.halfPoints / 2.0;
        if (m_state.colour > 0 && m_state.colour < static_cast<int>(m_colours.size()))
            a.colour = m_colours[static_cast<size_t>(m_state.colour)];
        a.bold = m_state.bold;
        a.italic = m_state.italic;
        a.underline = m_state.underline;
        a.strikeThrough = m_state.strike;
        // The flush must come before the assignments below, as it still needs the old
        // m_pendingAttributes.
        if (a != m_attributes || codePage != m_codePage)
            decodePending();
        m_attributes = a;
        m_codePage = codePage;
        m_pendingAttributes = a;
    }

    const FontEntry *findFont(int index) const
    {
        auto it = m_fonts.find(index);
        return it == m_fonts.end() ? nullptr : &it->second;
    }

    // The control keeps no empty paragraph after the last \par: it is the document's own end.
    // An empty paragraph left last keeps the formatting in force at its \par, which text typed
    // into it takes.
    void finish()
    {
        updateFormat();
        std::vector<RichParagraph> &ps = m_content.paragraphs;
        // The text a\par\par gives a, an empty paragraph and another empty one; only the last is
        // dropped. A document with no \par keeps its one paragraph even if empty.
        if (ps.size() > 1 && ps.back().runs.empty())
            ps.pop_back();
        RichParagraph &last = ps.back();
        if (!last.runs.empty())
            last.mark = last.runs.back().attributes;
    }

    const QByteArray &m_in;
    int m_pos = 0;
    int m_depth = 0;
    int m_unsaved = 0;
    std::vector<GroupState> m_saved;
    GroupState m_state;
    bool m_star = false;
    int m_fallback = 0;

    QString m_ansiCodePage;
    QString m_systemCodePage;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_fontIndex = INT_MIN; // the entry being read, INT_MIN: none
    FontEntry m_fontEntry;
    QString m_fontName;
    QByteArray m_fontBytes;

    std::vector<int> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;

    // Starts true, so the first character works out its font and code page.
    bool m_formatDirty = true;
    CharAttributes m_attributes = defaultAttributes();
    QString m_codePage;
    QByteArray m_pending;
    QString m_pendingCodePage;
    CharAttributes m_pendingAttributes = defaultAttributes();

    RichContent m_content;
};

} // namespace

bool isRtf(const QByteArray &bytes)
{
    return bytes.startsWith("{\\rtf");
}

RtfReadResult readRtf(const QByteArray &bytes, const QString &systemCodePage)
{
    return Reader(bytes, systemCodePage).read();
}

RichContent readPlainText(
    const QByteArray &bytes, const QString &codePage, const CharAttributes &attributes)
{
    RichContent c;
    c.paragraphs.front().mark = attributes;
    c.append(cp::decode(bytes, codePage), attributes);
    // Text that ends with a line end leaves an empty last paragraph, which takes the mark of the
    // one before it.
    RichParagraph &last = c.paragraphs.back();
    if (last.runs.empty() && c.paragraphs.size() > 1)
        last.mark = c.paragraphs[c.paragraphs.size() - 2].mark;
    return c;
}

} // namespace richtext
