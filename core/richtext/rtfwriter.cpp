#include "core/richtext/rtfwriter.h"

#include "core/lang/codepage.h"
#include "core/richtext/rtfcodepage.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

namespace richtext
{
namespace
{

// One font table entry; its place in m_fonts is its \f number. The reader decodes \'hh bytes by
// the charset, so codePage and charset must be set as a pair, as chooseCharset does.
struct Font {
    QString name;
    QString codePage;
    int charset = 0;
    QSet<QString> characters; // the non-ASCII characters written in it, to choose its charset
};

// Adds the non-ASCII characters of a text (a surrogate pair as one) to a set.
void addCharacters(QSet<QString> &to, const QString &s)
{
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i).unicode() < 0x80)
            continue;
        const int n = s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
        to.insert(s.mid(i, n));
        i += n - 1;
    }
}

// The charset Windows gives the Chinese faces: a traditional face is a Big5 font and a
// simplified one a GB2312 font, whichever code page the system uses (GBK also holds traditional
// characters, and Big5 holds the characters of some simplified names).
QString nativeCodePage(const QString &face)
{
    static const char *const big5[] = { "新細明體", "細明體", "新細明體-ExtB", "標楷體",
        "微軟正黑體", "PMingLiU", "MingLiU", "DFKai-SB", "Microsoft JhengHei" };
    static const char *const gb[]
        = { "宋体", "新宋体", "黑体", "楷体", "楷体_GB2312", "仿宋", "仿宋_GB2312", "微软雅黑",
              "SimSun", "NSimSun", "SimHei", "KaiTi", "FangSong", "Microsoft YaHei" };
    for (const char *n : big5)
        if (face.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return QStringLiteral("CP950");
    for (const char *n : gb)
        if (face.compare(QString::fromUtf8(n), Qt::CaseInsensitive) == 0)
            return QStringLiteral("GBK");
    return QString();
}

int langFor(int codePage)
{
    switch (codePage) {
    case 950:
        return 1028;
    case 936:
        return 2052;
    case 932:
        return 1041;
    case 949:
        return 1042;
    default:
        return 1033;
    }
}

// One Writer makes one file: write() adds to m_out and the tables without clearing them. It keeps
// a reference to the content, which has to outlive it.
class Writer
{
public:
    Writer(const RichContent &content, const QString &systemCodePage)
        : m_content(content)
        , m_systemCodePage(systemCodePage)
    {
        m_codePageNumber = codePageNumber(systemCodePage);
        if (m_codePageNumber <= 0)
            m_codePageNumber = 1252;
    }

    QByteArray write()
    {
        collect();
        const int lang = langFor(m_codePageNumber);
        m_out += "{\\rtf1\\ansi\\ansicpg" + QByteArray::number(m_codePageNumber)
            + "\\deff0\\deflang1033\\deflangfe" + QByteArray::number(lang) + "{\\fonttbl";
        for (size_t i = 0; i < m_fonts.size(); ++i) {
            m_out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset"
                + QByteArray::number(m_fonts[i].charset) + ' ';
            writeFontName(m_fonts[i]);
            m_out += ";}";
        }
        m_out += "}\r\n";
        if (!m_colours.empty()) {
            // The empty first entry takes index 0, the automatic colour, so the colours count from
            // 1 as in colourIndex.
            m_out += "{\\colortbl ;";
            for (int c : m_colours)
                m_out += "\\red" + QByteArray::number(c & 0xFF) + "\\green"
                    + QByteArray::number((c >> 8) & 0xFF) + "\\blue"
                    + QByteArray::number((c >> 16) & 0xFF) + ';';
            m_out += "}\r\n";
        }
        m_out += "\\viewkind4\\uc1\\pard\\lang" + QByteArray::number(lang) + "\\f0\\fs24";
        m_needDelimiter = true;
        // Has to describe what the line above set up, since switchTo writes only what differs from
        // m_current. Font 0 is the default font because collect() registers it first.
        m_current = defaultAttributes();
        m_currentFont = 0;
        for (const RichParagraph &p : m_content.paragraphs) {
            for (const RichRun &r : p.runs) {
                switchTo(r.attributes);
                writeText(r.text, m_fonts[static_cast<size_t>(m_currentFont)].codePage);
            }
            // The formatting of the paragraph mark must be in force at the \par, for that is where
            // the reader takes it from.
            switchTo(p.mark);
            m_out += "\\par\r\n";
            // The line end already separates \par from the text; a space here would be read as
            // text.
            m_needDelimiter = false;
        }
        m_out += "}\r\n";
        return m_out;
    }

private:
    // Adds the name if it is new. Once the font table is written this must not happen any more, as
    // the table would lack the number; collect() therefore notes the fonts of runs and marks
    // alike.
    int fontIndex(const QString &name)
    {
        for (size_t i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i].name == name)
                return static_cast<int>(i);
        Font f;
        f.name = name;
        m_fonts.push_back(f);
        return static_cast<int>(m_fonts.size() - 1);
    }

    int colourIndex(int colour) const
    {
        if (colour == 0)
            return 0; // the automatic colour, which the control shows black
        for (size_t i = 0; i < m_colours.size(); ++i)
            if (m_colours[i] == colour)
                return static_cast<int>(i) + 1;
        return 0;
    }

    void collect()
    {
        fontIndex(defaultFontName());
        auto note = [this](const CharAttributes &a, const QString &text) {
            Font &f = m_fonts[static_cast<size_t>(fontIndex(a.fontName))];
            addCharacters(f.characters, text);
            if (a.colour != 0 && colourIndex(a.colour) == 0)
                m_colours.push_back(a.colour);
        };
        for (const RichParagraph &p : m_content.paragraphs) {
            for (const RichRun &r : p.runs)
                note(r.attributes, r.text);
            note(p.mark, QString());
        }
        // Code pages to try, the system's first. Comparing numbers instead of names keeps a system
        // page called BIG5 from being listed again as CP950, both being 950.
        QStringList cjk { m_systemCodePage };
        for (const QString &other : { QStringLiteral("CP950"), QStringLiteral("GBK") })
            if (codePageNumber(other) != m_codePageNumber)
                cjk << other;
        for (Font &f : m_fonts)
            chooseCharset(f, cjk);
    }

    bool holds(const QString &codePage, const QSet<QString> &characters)
    {
        for (const QString &c : characters)
            if (encoded(c, codePage).isNull())
                return false;
        return true;
    }

    // Picks the first code page that holds both the name and the text of a font. A known Chinese
    // face starts with its own page and an ASCII name with CP1252; the pages in cjk follow. Arial
    // with only é gets CP1252 and charset 0; with only 中, on a CP950 system, it gets CP950 and
    // charset 136.
    void chooseCharset(Font &f, const QStringList &cjk)
    {
        QSet<QString> name;
        addCharacters(name, f.name);
        QSet<QString> all = f.characters;
        all.unite(name);
        const QString latin = QStringLiteral("CP1252");
        QStringList order;
        const QString native = nativeCodePage(f.name);
        if (!native.isEmpty())
            order << native;
        else if (name.isEmpty())
            order << latin;
        for (const QString &c : cjk)
            if (!order.contains(c))
                order << c;
        QString chosen;
        if (native.isEmpty() && all.isEmpty()) {
            chosen = latin;
        } else {
            for (const QString &c : order)
                if (holds(c, all)) {
                    chosen = c;
                    break;
                }
        }
        if (chosen.isEmpty()) {
            // No code page holds everything: the one that holds the name, the rest goes as \u.
            if (!order.contains(latin))
                order << latin;
            for (const QString &c : order)
                if (holds(c, name)) {
                    chosen = c;
                    break;
                }
        }
        if (chosen.isEmpty())
            chosen = m_systemCodePage;
        f.codePage = chosen;
        f.charset = charsetForCodePage(codePageNumber(chosen));
        f.characters.clear();
    }

    void word(const QByteArray &w)
    {
        m_out += w;
        m_needDelimiter = true;
    }

    void switchTo(const CharAttributes &a)
    {
        const int font = fontIndex(a.fontName);
        if (font != m_currentFont)
            word("\\f" + QByteArray::number(font));
        // 10.5 points become \fs21; the limits are those the reader clamps to.
        const int halfPoints = std::clamp(qRound(a.size * 2), 2, 3276);
        if (halfPoints != qRound(m_current.size * 2))
            word("\\fs" + QByteArray::number(halfPoints));
        if (colourIndex(a.colour) != colourIndex(m_current.colour))
            word("\\cf" + QByteArray::number(colourIndex(a.colour)));
        if (a.bold != m_current.bold)
            word(a.bold ? "\\b" : "\\b0");
        if (a.italic != m_current.italic)
            word(a.italic ? "\\i" : "\\i0");
        if (a.underline != m_current.underline)
            word(a.underline ? "\\ul" : "\\ulnone");
        if (a.strikeThrough != m_current.strikeThrough)
            word(a.strikeThrough ? "\\strike" : "\\strike0");
        m_current = a;
        m_currentFont = font;
    }

    void hexBytes(const QByteArray &bytes)
    {
        static const char digits[] = "0123456789abcdef";
        if (m_needDelimiter)
            m_out += ' ';
        for (const char b : bytes) {
            const auto v = static_cast<unsigned char>(b);
            m_out += "\\'";
            m_out += digits[v >> 4];
            m_out += digits[v & 0xF];
        }
        // \'hh has a fixed length, so a space after it would already be text.
        m_needDelimiter = false;
    }

    void unicodeUnits(const QString &s)
    {
        if (m_needDelimiter)
            m_out += ' ';
        for (const QChar c : s) {
            const int v = c.unicode();
            m_out += "\\u" + QByteArray::number(v > 32767 ? v - 65536 : v) + '?';
        }
        m_needDelimiter = false;
    }

    // The bytes of one character in a code page; null when the code page lacks it. Each
    // character is converted once per code page, however often it occurs.
    QByteArray encoded(const QString &character, const QString &codePage)
    {
        QHash<QString, QByteArray> &known = m_encoded[codePage];
        auto it = known.constFind(character);
        if (it != known.constEnd())
            return *it;
        QByteArray b = cp::encode(character, codePage);
        if (cp::decode(b, codePage) != character)
            b = QByteArray();
        known.insert(character, b);
        return b;
    }

    // Non-ASCII text in the font's code page, as \'hh for every byte (a trail byte of a
    // double-byte character may look like "\" or "{"); what the code page lacks as \u.
    void writeNonAscii(const QString &s, const QString &codePage)
    {
        for (int i = 0; i < s.size(); ++i) {
            int n = 1;
            // A surrogate pair is looked up as one character; a half on its own goes alone.
            if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                n = 2;
            const QString one = s.mid(i, n);
            const QByteArray b = encoded(one, codePage);
            if (!b.isNull())
                hexBytes(b);
            else
                unicodeUnits(one);
            i += n - 1;
        }
    }

    void writeText(const QString &text, const QString &codePage)
    {
        int i = 0;
        while (i < text.size()) {
            const char16_t c = text.at(i).unicode();
            if (c >= 0x80) {
                int j = i;
                while (j < text.size() && text.at(j).unicode() >= 0x80)
                    ++j;
                writeNonAscii(text.mid(i, j - i), codePage);
                i = j;
                continue;
            }
            ++i;
            if (c == u'\t') {
                word("\\tab");
            } else if (c == u'\\' || c == u'{' || c == u'}') {
                m_out += '\\';
                m_out += static_cast<char>(c);
                m_needDelimiter = false;
            } else if (c < 0x20) {
                // The reader drops raw line ends and NUL bytes, so control characters go as \'hh.
                hexBytes(QByteArray(1, static_cast<char>(c)));
            } else {
                // A text that starts with a space after a control word gives two spaces: the
                // reader takes the first as the delimiter.
                if (m_needDelimiter)
                    m_out += ' ';
                m_needDelimiter = false;
                m_out += static_cast<char>(c);
            }
        }
    }

    // Relies on m_needDelimiter being false while the tables are written: write() has put the
    // space after \fcharset already, and another one from hexBytes would be read as part of the
    // name.
    void writeFontName(const Font &f)
    {
        QString name = f.name;
        // A semicolon ends the entry for the reader.
        name.remove(QLatin1Char(';'));
        for (int i = 0; i < name.size(); ++i) {
            const char16_t c = name.at(i).unicode();
            if (c >= 0x80) {
                int j = i;
                while (j < name.size() && name.at(j).unicode() >= 0x80)
                    ++j;
                writeNonAscii(name.mid(i, j - i), f.codePage);
                i = j - 1;
            } else if (c == u'\\' || c == u'{' || c == u'}' || c < 0x20) {
                hexBytes(QByteArray(1, static_cast<char>(c)));
            } else {
                m_out += static_cast<char>(c);
            }
        }
    }

    const RichContent &m_content;
    QString m_systemCodePage;
    int m_codePageNumber = 0;
    std::vector<Font> m_fonts;
    std::vector<int> m_colours;
    std::map<QString, QHash<QString, QByteArray>> m_encoded;
    QByteArray m_out;
    bool m_needDelimiter = false;
    CharAttributes m_current;
    int m_currentFont = 0;
};

} // namespace

QByteArray writeRtf(const RichContent &content, const QString &systemCodePage)
{
    return Writer(content, systemCodePage).write();
}

} // namespace richtext
