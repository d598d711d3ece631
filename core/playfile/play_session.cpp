/*
 * Moves the settings between the numbered lines of a play file and the session. Reading goes
 * through readSession, which hands each line that is present to readLine, where a switch on the
 * line number applies that line's rule. Writing goes through sessionLines, which appends the lines
 * strictly in order, because a line is known only by its position. Both directions find the plain
 * text boxes of the settings block through one table, so a box cannot be read from one line and
 * written to another.
 */
#include "core/playfile/play_session.h"

#include "core/lang/numbers.h"
#include "core/playfile/line_rules.h"
#include "core/tables/tables.h"

namespace playfile
{

namespace
{

using session::BoxText;
using session::Settings;

// Pairs a line number with a pointer to a member of Settings, so the same row serves to assign the
// box in any session and to read it.
struct SettingsBox {
    int line;
    BoxText Settings::*box;
};

const SettingsBox kSettingsBoxes[] = {
    { line::CSYS, &Settings::CSYS },
    { line::HCYS, &Settings::HCYS },
    { line::Text3, &Settings::Text3 },
    { line::ZKLX, &Settings::ZKLX },
    { line::ZKYS, &Settings::ZKYS },
    { line::XQD, &Settings::XQD },
    { line::N20X, &Settings::N20X },
    { line::N20Y, &Settings::N20Y },
    { line::N09X, &Settings::N09X },
    { line::N09Y, &Settings::N09Y },
    { line::YUEX, &Settings::YUEX },
    { line::YUEY, &Settings::YUEY },
    { line::RIX, &Settings::RIX },
    { line::RIY, &Settings::RIY },
    { line::XQX, &Settings::XQX },
    { line::XQY, &Settings::XQY },
    { line::SFX, &Settings::SFX },
    { line::SFY, &Settings::SFY },
    { line::MIAOX, &Settings::MIAOX },
    { line::MIAOY, &Settings::MIAOY },
    { line::XZY, &Settings::XZY },
    { line::GDSG, &Settings::GDSG },
    { line::ZYYS, &Settings::ZYYS },
    { line::XSYS, &Settings::XSYS },
    { line::D0D7, &Settings::D0D7 },
    { line::JZCPU, &Settings::JZCPU },
    { line::bak1, &Settings::bak1 },
    { line::bak2, &Settings::bak2 },
    { line::FYQX0, &Settings::FYQX0 },
    { line::FYQY0, &Settings::FYQY0 },
    { line::FYQX1, &Settings::FYQX1 },
    { line::FYQY1, &Settings::FYQY1 },
    { line::ZXQX0, &Settings::ZXQX0 },
    { line::ZXQY0, &Settings::ZXQY0 },
    { line::ZXQX1, &Settings::ZXQX1 },
    { line::ZXQY1, &Settings::ZXQY1 },
    { line::LEDX, &Settings::LEDX },
    { line::LEDY, &Settings::LEDY },
};
// sessionLines uses the result of settingsBox without a null test, so each of these lines needs
// its row. The count catches a row left out, but not a line number entered twice or paired with
// the wrong box.
static_assert(std::size(kSettingsBoxes) == 38, "lines 23-62 but 25 and 44 are boxes");

// One line into the session, by its rule.
void readLine(session::Session &s, int n, const QString &v)
{
    switch (n) {
    case line::BoardType:
        if (const auto index = listIndexFromLine(v, tables::kBoardTypeCount - 1))
            s.sign.boardType = *index;
        return;
    case line::SignLength:
        s.sign.TextLEN = v;
        // Only the length is divided by eight: "64" gives scrlen 8, while a height of "64" gives
        // scrwid 64. The texts are kept unchanged for writing back.
        s.sign.scrlen = lang::val(v) / 8;
        return;
    case line::SignHeight:
        s.sign.TextWID = v;
        s.sign.scrwid = lang::val(v);
        return;
    case line::PortNumber: {
        const PortLine port = portFromLine(v);
        s.link.COMK = port.comk;
        if (port.portNumber)
            s.link.portNumber = *port.portNumber;
        return;
    }
    case line::CurrentPage:
        s.page = v;
        return;
    case line::Address:
        s.link.PH = v;
        s.link.COD = lang::val(v);
        return;
    case line::ClockLanguage:
        s.options.clocklang = lang::val(v);
        return;
    case line::ClockHours:
        s.options.clock12 = lang::val(v);
        return;
    case line::TextFile:
        s.PLAY = v;
        // PLAY takes the line in any case, so after a line that is too short PLAY and textname no
        // longer name the same text.
        if (const auto stem = stemFromLine(v))
            s.textname = *stem;
        return;
    case line::PortSettings:
        if (const auto port = portTextFromLine(v)) {
            s.link.setDRUX(port->drux);
            s.link.setCHECK(port->check);
            s.link.setCOMSET(port->comset);
        }
        return;
    case line::MinRed:
        s.thresholds.min_r = v;
        return;
    case line::MinGreen:
        s.thresholds.min_g = v;
        return;
    case line::MinBlue:
        s.thresholds.min_b = v;
        return;
    case line::TimingTable:
        s.options.timingTableOffered = timingTableOffered(v);
        return;
    case line::SharePath:
        s.sharepath = v;
        return;
    case line::AutoConnect:
        s.options.autoConnect = autoConnect(v);
        return;
    case line::ExtraX:
        s.options.add_x = v;
        return;
    case line::ExtraY:
        s.options.add_y = v;
        return;
    case line::RedGreenSwap:
        s.options.swap_flag = swapFlag(v);
        return;
    case line::InverseColours:
        s.options.inv_flag = swapFlag(v);
        return;
    case line::Protocol:
        s.link.XY = protocolFlag(v) == QLatin1String("1");
        return;
    case line::ClockValue:
        s.options.Text2 = v;
        return;
    case line::LinkType:
        // The test is for the other word, so any text but "YTCK", even an empty one, selects dnck.
        s.settings.dnck = !linkTypeIsYtck(v);
        return;
    case line::ScanBoard:
        if (const auto index = listIndexFromLine(v, tables::kScanBoardCount - 1))
            s.sign.scanBoard = *index;
        return;
    case line::HP:
        s.sign.HP = v;
        return;
    default:
        // The remaining lines are plain boxes. The null test matters because assigning through a
        // null member pointer is undefined.
        if (const auto box = settingsBox(n))
            s.settings.*box = v;
        return;
    }
}

// A flag without a character becomes an empty line rather than no line, since a skipped entry
// would move every later line up by one.
QString flagLine(double flag)
{
    return flagText(flag).value_or(QString());
}

} // namespace

BoxText Settings::*settingsBox(int lineNumber)
{
    for (const SettingsBox &b : kSettingsBoxes)
        if (b.line == lineNumber)
            return b.box;
    return nullptr;
}

session::Session readSession(const Lines &values, session::Session before)
{
    // `before` is a copy, so the caller's session is untouched. A line that is present but empty
    // is still applied; only an absent one is passed over.
    for (int n = 1; n <= kLineCount; ++n)
        if (const std::optional<QString> &v = values[size_t(n - 1)])
            readLine(before, n, *v);
    return before;
}

QStringList sessionLines(const session::Session &s)
{
    QStringList lines;
    lines << decimalText(s.sign.boardType) << s.sign.TextLEN << s.sign.TextWID
          << portDigits(s.link.COMK) << s.page << lang::cstr(s.link.COD)
          << flagLine(s.options.clocklang) << flagLine(s.options.clock12) << s.PLAY
          << s.link.COMSET() << s.thresholds.min_r.text() << s.thresholds.min_g.text()
          << s.thresholds.min_b.text() << timingTableText(s.options.timingTableOffered)
          << s.sharepath << autoConnectText(s.options.autoConnect) << s.options.add_x.text()
          << s.options.add_y.text() << flagLine(s.options.swap_flag) << flagLine(s.options.inv_flag)
          << (s.link.XY ? QStringLiteral("1") : QStringLiteral("0")) << s.options.Text2.text();
    for (int n = line::CSYS; n < line::HP; ++n) {
        if (n == line::LinkType)
            lines << linkTypeText(s.settings.dnck);
        else if (n == line::ScanBoard)
            lines << decimalText(s.sign.scanBoard);
        else
            lines << (s.settings.*settingsBox(n)).text();
    }
    lines << s.sign.HP.text();
    return lines;
}

} // namespace playfile
