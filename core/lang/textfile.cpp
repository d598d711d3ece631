#include "core/lang/textfile.h"

#include "core/fileread/bounded_read.h"
#include "core/lang/codepage.h"

namespace textfile
{

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const int n = static_cast<int>(text.size());
    int begin = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(begin, i - begin));
        // Steps over the LF of a pair, which would otherwise end a second, empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        begin = i + 1;
    }
    // Nothing is left when the text ends with a line end, so no extra empty line appears.
    if (begin < n)
        lines.append(text.mid(begin));
    return lines;
}

std::optional<QString> readAnsiText(const QString &path, qint64 maxBytes, files::Links links)
{
    const files::ReadOutcome read = files::readBounded(path, maxBytes, links);
    if (!read.ok())
        return std::nullopt;
    return cp::decode(read.bytes);
}

std::optional<QStringList> readAnsiLines(const QString &path, qint64 maxBytes, files::Links links)
{
    const auto text = readAnsiText(path, maxBytes, links);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

QByteArray ansiLinesBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += cp::encode(line);
        out += "\r\n";
    }
    return out;
}

} // namespace textfile
