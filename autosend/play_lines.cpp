/*
 * Turns the play file into the values a run works with, in stages that share one PlayLines:
 * readPlayLines fetches the lines, takePlayLines fills the gaps, playSession converts the texts
 * and playProblem judges the same texts on its own. Conversion refuses nothing: an unusable number
 * leaves a field at its earlier value or at -1. The session can therefore hold values that must
 * not be sent, and a caller has to ask playProblem before it uses the port.
 */
#include "autosend/play_lines.h"

#include "autosend/texts.h"
#include "core/files/programfolder.h"
#include "core/lang/numbers.h"
#include "core/playfile/line_rules.h"

namespace autosend
{

namespace
{

bool presetTo128(int line)
{
    return line >= playfile::line::MinRed && line <= playfile::line::MinBlue;
}

// The result passes through 16 bits, so a number such as 40000 gives nothing instead of a wrapped
// value.
std::optional<int> wholeNumber(const QString &text)
{
    const std::optional<int16_t> n = lang::toInteger(lang::val(text));
    if (!n)
        return std::nullopt;
    return int(*n);
}

} // namespace

PlayLines takePlayLines(const playfile::Lines &fileLines, bool opened, const QString &config)
{
    PlayLines result;
    result.opened = opened;
    QString last = config;
    for (int n = 1; n <= kReadLines; ++n) {
        if (presetTo128(n))
            last = QStringLiteral("128");
        const std::optional<QString> &read = fileLines[size_t(n - 1)];
        if (opened && read) {
            last = *read;
            ++result.present;
        }
        result.text[size_t(n - 1)] = last;
    }
    return result;
}

PlayLines readPlayLines(const QString &path, const QString &config)
{
    const playfile::ReadResult read = playfile::readLines(path);
    PlayLines result = takePlayLines(read.lines, read.opened, config);
    result.error = read.error;
    return result;
}

session::Session playSession(const PlayLines &lines, session::Session s)
{
    namespace ln = playfile::line;

    const std::optional<int> board = wholeNumber(lines.line(ln::BoardType));
    s.sign.boardType = board && *board >= 0 && *board <= 9 ? *board : -1;

    s.sign.TextLEN = lines.line(ln::SignLength);
    // The quotient stays a fraction: "100" gives 12.5, and the run multiplies by 8 again to size
    // its picture.
    s.sign.scrlen = lang::val(s.sign.TextLEN) / 8;
    s.sign.TextWID = lines.line(ln::SignHeight);
    s.sign.scrwid = lang::val(s.sign.TextWID);

    const QString &port = lines.line(ln::PortNumber);
    // COMK takes the text whatever it is, while the number below changes only for 1 or more: "0"
    // shows COM0 beside the earlier port number, until playProblem refuses the line.
    s.link.COMK = QStringLiteral("COM") + port;
    if (const std::optional<int> n = wholeNumber(port); n && *n >= 1)
        s.link.portNumber = *n;

    s.page = lines.line(ln::CurrentPage);
    s.link.PH = lines.line(ln::Address);
    s.link.COD = lang::val(s.link.PH);
    s.options.clocklang = lang::val(lines.line(ln::ClockLanguage));
    s.options.clock12 = lang::val(lines.line(ln::ClockHours));

    s.PLAY = lines.line(ln::TextFile);
    if (const std::optional<QString> stem = playfile::stemFromLine(s.PLAY))
        s.textname = *stem;

    // Without a port text the link keeps the baud text it came with, which Form_Load sets to
    // "9600" beforehand.
    if (const std::optional<playfile::PortText> t
        = playfile::portTextFromLine(lines.line(ln::PortSettings)))
        setBaudText(s.link, t->drux);

    s.thresholds.min_r = lines.line(ln::MinRed);
    s.thresholds.min_g = lines.line(ln::MinGreen);
    s.thresholds.min_b = lines.line(ln::MinBlue);
    return s;
}

void setBaudText(session::Link &link, const QString &drux)
{
    link.setDRUX(drux);
    link.setCHECK(QStringLiteral("M"));
    link.setCOMSET(drux + QStringLiteral(",M"));
}

// The bar's range is wider than the sendable one: page 300 still moves the bar, although
// playProblem then refuses it.
std::optional<int> scrollPageOf(const QString &page)
{
    if (const std::optional<int> n = wholeNumber(page); n && *n >= 1 && *n <= kLastScrollPage)
        return n;
    return std::nullopt;
}

std::optional<QString> playProblem(const PlayLines &lines, const QString &config)
{
    namespace ln = playfile::line;
    if (!lines.opened)
        return texts::cannotRead(config);
    // This has to come before the value checks, since a missing line holds borrowed text that
    // could pass them.
    if (lines.present < kNeededLines)
        return texts::playFileShort(config, lines.present, kNeededLines);

    const auto bad = [&](int line, const QString &allowed) {
        return std::optional<QString>(
            texts::playFileBadLine(config, line, lines.line(line), allowed));
    };
    const std::optional<int> board = wholeNumber(lines.line(ln::BoardType));
    if (!board || *board < 0 || *board > 9)
        return bad(ln::BoardType, QStringLiteral("BOARD TYPE 0-9"));
    const double length = lang::val(lines.line(ln::SignLength));
    // The negated form also refuses a NaN, and the unrounded number is compared, so 7.9 fails.
    if (!(length >= 8))
        return bad(ln::SignLength, QStringLiteral("LENGTH 8 DOTS OR MORE"));
    if (!playfile::signSizeInRange(length, 8, playfile::kMostLength))
        return bad(ln::SignLength, QStringLiteral("LENGTH 9999 DOTS OR LESS"));
    const double height = lang::val(lines.line(ln::SignHeight));
    if (!(height >= 1))
        return bad(ln::SignHeight, QStringLiteral("HEIGHT 1 DOT OR MORE"));
    if (!playfile::signSizeInRange(height, 1, playfile::kMostHeight))
        return bad(ln::SignHeight, QStringLiteral("HEIGHT 999 DOTS OR LESS"));
    const std::optional<int> port = wholeNumber(lines.line(ln::PortNumber));
    if (!port || *port < 1)
        return bad(ln::PortNumber, QStringLiteral("COM PORT 1 OR MORE"));
    const std::optional<int> page = wholeNumber(lines.line(ln::CurrentPage));
    if (!page || *page < 1 || *page > kLastPage)
        return bad(ln::CurrentPage, QStringLiteral("PAGE 1-255"));
    if (!lang::toByte(lang::val(lines.line(ln::Address))))
        return bad(ln::Address, QStringLiteral("ADDRESS 0-255"));
    // A stem with a folder in it would send another folder's text, or blank pages.
    if (const std::optional<QString> stem = playfile::stemFromLine(lines.line(ln::TextFile));
        stem && !files::isPlainName(*stem + QStringLiteral(".RTF")))
        return bad(ln::TextFile, QStringLiteral("A PLAIN FILE NAME"));
    // A text line that yields no stem also gets here; playSession then leaves textname as it was.
    return std::nullopt;
}

} // namespace autosend
