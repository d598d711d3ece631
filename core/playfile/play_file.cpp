#include "core/playfile/play_file.h"

#include "core/fileread/bounded_read.h"

#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/lang/codepage.h"
#include "core/lang/textfile.h"
#include "core/playfile/line_rules.h"

namespace playfile
{

namespace
{

// The defaults of lines 1..63; nullptr where a line has none.
constexpr const char *kDefaults[kLineCount] = {
    nullptr, // 1 board type
    nullptr, // 2 sign length
    nullptr, // 3 sign height
    nullptr, // 4 port number
    nullptr, // 5 current page
    nullptr, // 6 address
    nullptr, // 7 clock language
    nullptr, // 8 clock hours
    nullptr, // 9 text file
    nullptr, // 10 port settings
    "040", // 11 minimum red
    "040", // 12 minimum green
    "040", // 13 minimum blue
    "YES", // 14 timing-table download
    nullptr, // 15 share folder
    nullptr, // 16 connect at start
    "00", // 17 extra dots X
    "00", // 18 extra dots Y
    "0", // 19 red/green swap
    "0", // 20 inverse colours
    "0", // 21 protocol
    "0", // 22 Text2
    "100", // 23 CSYS
    "400", // 24 HCYS
    "DNCK", // 25 link type
    "MUST LOAD [J_Q.BIN]FILE", // 26 Text3
    "16", // 27 ZKLX
    "5", // 28 ZKYS
    "000", // 29 XQD
    "000", // 30 N20X
    "000", // 31 N20Y
    "000", // 32 N09X
    "000", // 33 N09Y
    "000", // 34 YUEX
    "000", // 35 YUEY
    "000", // 36 RIX
    "000", // 37 RIY
    "000", // 38 XQX
    "000", // 39 XQY
    "000", // 40 SFX
    "000", // 41 SFY
    "000", // 42 MIAOX
    "000", // 43 MIAOY
    "000", // 44 scan board
    "016", // 45 XZY
    "016", // 46 GDSG
    "010", // 47 ZYYS
    "001", // 48 XSYS
    "0", // 49 D0D7
    "2*33", // 50 JZCPU
    "", // 51 bak1
    "", // 52 bak2
    "001", // 53 FYQX0
    "017", // 54 FYQY0
    "008", // 55 FYQX1
    "032", // 56 FYQY1
    "009", // 57 ZXQX0
    "017", // 58 ZXQY0
    "020", // 59 ZXQX1
    "032", // 60 ZXQY1
    "0160", // 61 LEDX
    "032", // 62 LEDY
    "0", // 63 HP
};

} // namespace

std::optional<QString> lineDefault(int lineNumber)
{
    if (lineNumber < 1 || lineNumber > kLineCount || !kDefaults[lineNumber - 1])
        return std::nullopt;
    return QString::fromLatin1(kDefaults[lineNumber - 1]);
}

Lines parseLines(const QByteArray &bytes)
{
    Lines lines;
    const QStringList all = textfile::splitLines(cp::decode(bytes));
    for (int i = 0; i < kLineCount && i < all.size(); ++i)
        lines[i] = all.at(i);
    return lines;
}

ReadResult readLines(const QString &path)
{
    ReadResult result;
    const files::ReadOutcome read = files::readBounded(path, files::bound::kPlayFile);
    if (!read.ok()) {
        result.error = read.error;
        return result;
    }
    result.opened = true;
    result.lines = parseLines(read.bytes);
    return result;
}

Lines readerValues(const Lines &lines)
{
    Lines values;
    for (int i = 0; i < kLineCount; ++i)
        values[i] = lines[i] ? lines[i] : lineDefault(i + 1);
    // A size no box would hold is left out, so the box keeps its text; its picture would be
    // allocated at once.
    for (const int n : { line::SignLength, line::SignHeight })
        if (values[n - 1] && !signSizeReadable(n, *values[n - 1]))
            values[n - 1].reset();
    QString &hp = *(values[line::HP - 1]);
    if (hp.isEmpty())
        hp = QStringLiteral("0");
    return values;
}

Lines readPlayFile(const QString &path)
{
    return readerValues(readLines(path).lines);
}

QString blockText(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return text;
}

QString mainBlockAfterRead(const Lines &values, const QStringList &current)
{
    QStringList lines;
    for (int i = 0; i < kMainBlockLines; ++i)
        lines << values[i].value_or(current.value(i));
    return blockText(lines);
}

QString settingsBlockAfterRead(const Lines &values)
{
    QStringList lines;
    for (int i = kMainBlockLines; i < kLineCount; ++i)
        lines << values[i].value_or(QString());
    return blockText(lines);
}

QStringList blockLines(const QString &block)
{
    return textfile::splitLines(block);
}

QByteArray playFileBytes(const QString &config1, const QString &config2)
{
    return cp::encode(config1 + config2 + QLatin1String("\r\n"));
}

bool savePlayFile(
    const QString &path, const QString &config1, const QString &config2, QString *error)
{
    return files::writeFileAtomically(path, playFileBytes(config1, config2), error);
}

QString playFilePath(const QString &folder, const QString &config)
{
    return files::resolve(folder, config);
}

} // namespace playfile
