#include "core/richtext/rtfcodepage.h"

#include "core/lang/codepage.h"

#include <QHash>
#include <mutex>

namespace richtext
{
namespace
{

struct CharsetCodePage {
    int charset;
    int codePage;
};

// The charsets of the Windows GDI and the code page the rich-text control converts their bytes
// with. ANSI_CHARSET (0) is always 1252, whatever \ansicpg says: the control writes a text it
// cannot express in 1252 under a font of another charset or as \u, never as DBCS bytes under a
// charset-0 font, so decoding charset 0 in the document code page would garble accented Latin.
constexpr CharsetCodePage kCharsets[] = {
    { 0, 1252 },
    { 2, 1252 },
    { 77, 10000 },
    { 128, 932 },
    { 129, 949 },
    { 130, 1361 },
    { 134, 936 },
    { 136, 950 },
    { 161, 1253 },
    { 162, 1254 },
    { 163, 1258 },
    { 177, 1255 },
    { 178, 1256 },
    { 186, 1257 },
    { 204, 1251 },
    { 222, 874 },
    { 238, 1250 },
    { 254, 437 },
    { 255, 437 },
};

bool converts(const QString &name)
{
    static std::mutex lock;
    static QHash<QString, bool> known;
    std::lock_guard<std::mutex> guard(lock);
    auto it = known.constFind(name);
    if (it != known.constEnd())
        return *it;
    // The conversion gives nothing at all for a code page iconv does not know.
    const bool ok = !cp::decode(QByteArray("A"), name).isEmpty();
    known.insert(name, ok);
    return ok;
}

} // namespace

QString codePageForNumber(int codePage)
{
    QString name;
    switch (codePage) {
    case 936:
        name = QStringLiteral("GBK");
        break;
    case 10000:
        name = QStringLiteral("MACINTOSH");
        break;
    case 1361:
        name = QStringLiteral("JOHAB");
        break;
    default:
        if (codePage <= 0 || codePage > 65535)
            return QString();
        name = QStringLiteral("CP%1").arg(codePage);
    }
    return converts(name) ? name : QString();
}

QString codePageForCharset(int charset, const QString &fallback)
{
    for (const CharsetCodePage &c : kCharsets) {
        if (c.charset == charset) {
            const QString name = codePageForNumber(c.codePage);
            return name.isEmpty() ? fallback : name;
        }
    }
    return fallback;
}

int codePageNumber(const QString &iconvName)
{
    const QString n = iconvName.toUpper();
    if (n == QLatin1String("GBK") || n == QLatin1String("GB2312"))
        return 936;
    if (n == QLatin1String("BIG5"))
        return 950;
    if (n.startsWith(QLatin1String("CP"))) {
        bool ok = false;
        const int v = n.mid(2).toInt(&ok);
        if (ok)
            return v;
    }
    return 0;
}

int charsetForCodePage(int codePage)
{
    for (const CharsetCodePage &c : kCharsets)
        if (c.codePage == codePage)
            return c.charset;
    return 1;
}

} // namespace richtext
