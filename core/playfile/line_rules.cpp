/*
 * These functions turn one line's text into a value or a value back into text; they keep no state,
 * so they can be called in any order. An empty optional means the input gives no usable value, and
 * the caller decides what then stands. The numeric lines share roundedIn, while the fixed words
 * are compared as exact text.
 */
#include "core/playfile/line_rules.h"

#include "core/files/programfolder.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/playfile/play_file.h"

#include <cmath>

namespace playfile
{

std::optional<PortText> portTextFromLine(const QString &lineText)
{
    if (lang::trim(lineText).isEmpty())
        return std::nullopt;
    PortText t;
    const int p = lang::instr(lineText, QStringLiteral(","));
    // Positions count from 1 and 0 means no comma: "9600,n,8" has p = 5 and gives "9600" and "n",
    // while ",n" has p = 1 and is taken whole.
    if (p <= 1) {
        t.drux = lineText;
        t.check = QStringLiteral("M");
    } else {
        t.drux = lang::left(lineText, p - 1);
        t.check = lang::mid(lineText, p + 1, 1);
    }
    // Rebuilt from the two parts, so whatever follows the parity letter is dropped: "9600,none"
    // becomes "9600,n".
    t.comset = t.drux + QLatin1Char(',') + t.check;
    return t;
}

std::optional<QString> stemFromLine(const QString &lineText)
{
    if (lineText.size() < 5)
        return std::nullopt;
    // "FILE:\SEND", the label's design caption, names SEND in the program folder: the folder
    // text already ends in a separator, and the doubled separator counts once.
    QString stem = lang::mid(lineText, 6);
    while (stem.startsWith(QLatin1Char('\\')))
        stem.remove(0, 1);
    return stem;
}

namespace
{

std::optional<int> roundedIn(const QString &text, int low, int high)
{
    const double v = lang::roundHalfEven(lang::val(text));
    // The negated test refuses a NaN as well, and it comes before the conversion because int(v) is
    // undefined for a double that int cannot hold.
    if (!(v >= low && v <= high))
        return std::nullopt;
    return int(v);
}

} // namespace

std::optional<int> listIndexFromLine(const QString &lineText, int lastIndex)
{
    // An empty line has the value 0 and so gives index 0, not -1.
    return roundedIn(lineText, -1, lastIndex);
}

PortLine portFromLine(const QString &lineText)
{
    return PortLine { QStringLiteral("COM") + lineText,
        roundedIn(lineText, 1, kHighestPortNumber) };
}

QString portDigits(const QString &comk)
{
    return lang::mid(comk, 4, 2);
}

std::optional<int> pageFromLine(const QString &lineText)
{
    return roundedIn(lineText, 1, 9999);
}

bool signSizeInRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

bool signSizeReadable(int lineNumber, const QString &lineText)
{
    const double most = lineNumber == line::SignLength ? kMostLength
        : lineNumber == line::SignHeight               ? kMostHeight
                                                       : 0;
    if (most == 0)
        return true;
    const double v = lang::val(lineText);
    return std::isfinite(v) && v <= most;
}

std::optional<QString> flagText(double flag)
{
    // 48 is the code of "0", so the flags 0 to 9 give their own digit.
    return lang::chr(48 + flag);
}

bool timingTableOffered(const QString &lineText)
{
    return lineText == QLatin1String("YES");
}

bool autoConnect(const QString &lineText)
{
    return lineText == QLatin1String("ZDQD=TRUE");
}

int swapFlag(const QString &lineText)
{
    // The fallback is 1, so an empty line or "00" sets the flag too; protocolFlag falls back the
    // other way, to "0".
    return lineText == QLatin1String("0") ? 0 : 1;
}

QString protocolFlag(const QString &lineText)
{
    return lineText == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

bool linkTypeIsYtck(const QString &lineText)
{
    return lineText == QLatin1String("YTCK");
}

QString timingTableText(bool offered)
{
    return offered ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString autoConnectText(bool on)
{
    return on ? QStringLiteral("ZDQD=TRUE") : QStringLiteral("ZDQD=FALSE");
}

QString linkTypeText(bool dnck)
{
    return dnck ? QStringLiteral("DNCK") : QStringLiteral("YTCK");
}

QString decimalText(int n)
{
    return QString::number(n);
}

std::optional<QString> stemFilePath(
    const QString &folder, const QString &stem, const QString &extension)
{
    return files::plainNamePath(folder, stem + extension);
}

} // namespace playfile
