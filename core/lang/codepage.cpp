/*
 * Converts between Unicode text and a legacy multi-byte encoding through iconv, and picks that
 * encoding once per process. The first request for the system code page derives it from the locale
 * variables, unless it was set before. Both encode and decode hand their bytes to one shared loop,
 * which borrows a cached converter for the thread and puts a replacement where the input cannot be
 * converted. The width functions count the bytes of that same encoding, with a shortcut for ASCII.
 */
#include "core/lang/codepage.h"

#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace cp
{
namespace
{

// Function-local, so the string exists at the first call, even when that call comes from the
// initialiser of another static.
QString &currentName()
{
    static QString name;
    return name;
}

std::once_flag &initFlag()
{
    static std::once_flag flag;
    return flag;
}

QString localeFromEnvironment()
{
    // The order is the POSIX precedence: the first variable that is not empty decides, and an
    // empty one counts as unset.
    for (const char *var : { "LC_ALL", "LC_CTYPE", "LANG" }) {
        const QByteArray v = qgetenv(var);
        if (!v.isEmpty())
            return QString::fromLatin1(v);
    }
    return QString();
}

// A UTF-16LE high surrogate followed by a low one.
bool isSurrogatePair(const char *p)
{
    // Bytes 1 and 3 are the high bytes of two little-endian units, so the caller must have four
    // bytes left.
    const auto hi = static_cast<unsigned char>(p[1]);
    const auto lo = static_cast<unsigned char>(p[3]);
    return (hi & 0xFC) == 0xD8 && (lo & 0xFC) == 0xDC;
}

// Opening a converter costs far more than converting one character, and layout asks for the
// width of every character: keep one converter per direction and thread, reset before each use,
// closed when the thread ends.
iconv_t converter(const char *to, const char *from)
{
    struct Cached {
        QByteArray to, from;
        iconv_t cd;
    };
    struct Cache {
        std::vector<Cached> entries;
        ~Cache()
        {
            for (const Cached &c : entries)
                iconv_close(c.cd);
        }
    };
    // An iconv descriptor carries conversion state, so threads must not share one.
    thread_local Cache converters;
    std::vector<Cached> &cache = converters.entries;
    for (const Cached &c : cache) {
        if (c.to == to && c.from == from) {
            // Null arguments return the converter to its initial state, so nothing left by an
            // earlier text affects this one.
            iconv(c.cd, nullptr, nullptr, nullptr, nullptr);
            return c.cd;
        }
    }
    iconv_t cd = iconv_open(to, from);
    // A failed open is not cached: the caller gets the -1 and the next call tries again.
    if (cd != reinterpret_cast<iconv_t>(-1))
        cache.push_back({ QByteArray(to), QByteArray(from), cd });
    return cd;
}

// Runs iconv over the whole input; an unconvertible input unit is replaced by `bad` and skipped.
QByteArray convert(
    const QByteArray &in, const char *to, const char *from, size_t unit, const QByteArray &bad)
{
    QByteArray out;
    iconv_t cd = converter(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    out.reserve(in.size() * 2 + 8);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char buf[4096];
    while (srcLeft > 0) {
        char *dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<int>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            // The buffer was full, but iconv has already moved src and srcLeft past what it
            // converted, so the loop resumes there with an empty buffer.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (truncated sequence): replace one unit and go on.
            out.append(bad);
            // Limited to what is left, so a truncated last unit cannot make srcLeft wrap around.
            size_t step = srcLeft < unit ? srcLeft : unit;
            if (unit == 2 && srcLeft >= 4 && isSurrogatePair(src))
                step = 4; // one character, one replacement
            src += step;
            srcLeft -= step;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char *dst = buf;
    size_t dstLeft = sizeof buf;
    // With no input, iconv writes out whatever it still holds for the end of the text.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, static_cast<int>(dst - buf));
    return out;
}

} // namespace

QString codePageForLocale(const QString &localeName)
{
    // Drops the encoding and the modifier: "zh_CN.UTF-8" is compared as "zh_CN".
    const QString l = localeName.section('.', 0, 0).section('@', 0, 0);
    if (l.compare("zh_CN", Qt::CaseInsensitive) == 0
        || l.compare("zh_SG", Qt::CaseInsensitive) == 0)
        return QStringLiteral("GBK");
    return QStringLiteral("CP950");
}

QString systemCodePage()
{
    std::call_once(initFlag(), [] {
        if (currentName().isEmpty())
            currentName() = codePageForLocale(localeFromEnvironment());
    });
    return currentName();
}

void setSystemCodePage(const QString &iconvName)
{
    // Spends the flag first, so a later systemCodePage() cannot run the locale lookup.
    std::call_once(initFlag(), [] {});
    currentName() = iconvName;
}

QByteArray encode(const QString &text, const QString &codePage)
{
    if (text.isEmpty())
        return QByteArray();
    const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return convert(utf16, codePage.toLatin1().constData(), "UTF-16LE", 2, QByteArray("?"));
}

QString decode(const QByteArray &bytes, const QString &codePage)
{
    if (bytes.isEmpty())
        return QString();
    // The unit is one byte, so decoding resumes right after each bad byte; the replacement is
    // U+FFFD in UTF-8.
    const QByteArray utf8
        = convert(bytes, "UTF-8", codePage.toLatin1().constData(), 1, QByteArray("\xEF\xBF\xBD"));
    return QString::fromUtf8(utf8);
}

QByteArray encode(const QString &text)
{
    return encode(text, systemCodePage());
}
QString decode(const QByteArray &bytes)
{
    return decode(bytes, systemCodePage());
}

int byteWidth(const QString &character)
{
    if (character.isEmpty())
        return 0;
    if (character.size() == 1 && character.at(0).unicode() < 0x80)
        return 1;
    return static_cast<int>(encode(character).size());
}

int byteLength(const QString &text)
{
    // Counts the ASCII units; if that is the whole text, no conversion is needed. "A" plus one
    // double-byte character gives 1 against a size of 2, so the text is encoded and yields 3.
    int n = 0;
    for (const QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 0;
    if (n == text.size())
        return n;
    return static_cast<int>(encode(text).size());
}

} // namespace cp
