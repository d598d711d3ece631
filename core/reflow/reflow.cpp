#include "core/reflow/reflow.h"

#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/codepage.h"
#include "core/lang/numbers.h"
#include "core/lang/textfile.h"

#include <QFile>

namespace reflow
{
namespace
{

void removeNoCase(const QString &folder, const QString &name)
{
    // Several spellings may lie side by side on this platform; none may survive.
    while (const auto found = files::findFileNoCase(folder, name)) {
        // Without this return, a file that cannot be removed would be found again and again and
        // the loop would never end.
        if (!QFile::remove(*found))
            return;
    }
}

} // namespace

bool isLeadByte(unsigned char byte, const QString &codePage)
{
    Q_UNUSED(codePage);
    // CP950 and GBK (CP936) share the range; both are the only code pages the system runs in.
    return byte >= 0x81 && byte <= 0xFE;
}

int defaultCount(double total, double measure)
{
    return lang::idiv(total, measure).value_or(0);
}

QString filterLines(const QString &text, bool join)
{
    QString result;
    const QStringList lines = textfile::splitLines(text + textfile::lineEnd);
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        result += line;
        if (!join)
            result += textfile::lineEnd;
    }
    return result;
}

QByteArray bytePass(const QByteArray &source, double lineBytes, const QString &codePage)
{
    QByteArray out;
    out.reserve(source.size() + source.size() / 4 + 8);
    int pos = 0;
    const int size = static_cast<int>(source.size());
    // A read past the end gives 0, which ends the pass.
    auto next = [&]() -> unsigned char {
        // A zero byte inside the source looks the same as the end, so nothing after it is copied.
        return pos < size ? static_cast<unsigned char>(source.at(pos++)) : 0;
    };
    int column = 0;
    unsigned char b = 0;
    bool haveByte = false;
    for (;;) {
        if (!haveByte) {
            b = next();
            ++column;
        }
        haveByte = false;
        if (b == 0)
            break;
        if (b == '\r') {
            out += "\r\n";
            // A CR LF pair and a lone CR both become one CR LF; a lone LF is copied and counted
            // like any other byte.
            if (pos < size && source.at(pos) == '\n')
                ++pos;
            column = 0;
            continue;
        }
        if (isLeadByte(b, codePage)) {
            // A two-byte character may not straddle the break. At width 4, "ABC" and such a
            // character give "ABC", a filling space and a line end; the character then opens the
            // next line, filling columns 1 and 2.
            if (column == lineBytes) {
                out += " \r\n";
                column = 2;
            } else {
                ++column;
            }
            out += static_cast<char>(b);
            const unsigned char trail = next();
            if (trail == 0)
                break;
            out += static_cast<char>(trail);
        } else {
            out += static_cast<char>(b);
        }
        if (column == lineBytes) {
            out += "\r\n";
            column = 0;
            // Reads one byte ahead after a full line. If the source breaks there as well, that
            // break is swallowed, since a second one would make an empty line. Otherwise the byte
            // is kept for the next round as column 1: at width 4, "ABCDE" gives "ABCD" and "E".
            b = next();
            if (b == '\r') {
                if (pos < size && source.at(pos) == '\n')
                    ++pos;
                continue;
            }
            column = 1;
            haveByte = true;
        }
    }
    return out;
}

QString rebuildPages(const QString &passedText, double pageLines)
{
    const QStringList lines = textfile::splitLines(passedText);
    // Fewer than one line a page would never take a line and never end.
    const double perPage = pageLines >= 1 ? pageLines : 1;
    QString result;
    int i = 0;
    for (;;) {
        for (int k = 1; k <= perPage; ++k) {
            if (i >= lines.size())
                return result + textfile::lineEnd;
            const QString &line = lines.at(i++);
            if (line.isEmpty())
                return result;
            result += line + textfile::lineEnd;
        }
        result += textfile::lineEnd;
    }
}

Result reflowText(const QString &folder, const QString &text, const Params &params)
{
    Result r;
    removeNoCase(folder, kSourceFile);
    removeNoCase(folder, kResultFile);
    const QString sourcePath = files::resolve(folder, kSourceFile);
    const QString resultPath = files::resolve(folder, kResultFile);
    if (!files::writeAnsiText(sourcePath, text + textfile::lineEnd, &r.error))
        return r;
    const QString filtered = filterLines(text, params.join);
    const QByteArray source = cp::encode(filtered + textfile::lineEnd);
    if (!files::writeFileAtomically(sourcePath, source, &r.error))
        return r;
    const QByteArray passed = bytePass(source, params.lineBytes, cp::systemCodePage());
    if (!files::writeFileAtomically(resultPath, passed, &r.error))
        return r;
    r.text = rebuildPages(cp::decode(passed), params.pageLines);
    r.ok = true;
    return r;
}

} // namespace reflow
