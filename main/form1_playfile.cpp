#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_file.h"
#include "core/tables/tables.h"
#include "forms/dialogs.h"
#include "main/form1.h"
#include "main/form2.h"
#include "main/texts.h"

#include <iterator>

using namespace playfile;

// Applies a play file in full: every line in order, each before the next is read, so that the
// change handlers a line runs see the lines before it and not those after. A line that is
// missing takes its default; one without a default leaves its control as it was.
void Form1::READCONFIG()
{
    CONFIG1.clear();
    CONFIG2.clear();
    setWindowTitle(texts::readCaptionPrefix + PPATH + CONFIG + QStringLiteral("  ") + linkState.COMK
        + QStringLiteral(": ") + linkState.COMSET);

    const Lines values = readPlayFile(playFilePath(PPATH, CONFIG));
    for (int n = 1; n <= kLineCount; ++n) {
        if (const std::optional<QString> &v = values[n - 1])
            applyPlayFileLine(n, *v);
        if (n == line::PortSettings) {
            setStatus(texts::baudStatus + linkState.COMSET + texts::portSuffix);
            SHOWCAPTION();
        }
    }
    CONFIG2 = settingsBlockAfterRead(values);

    sizeViewsAfterRead();
    // Without line 1 the reader's buffer is empty, and an empty text is board type 0: a board
    // kept from before stays, but the window never comes up with none and no display modes.
    if (Combo3.listIndex() < 0)
        Combo3.setListIndex(0);
    const int board = Combo3.listIndex();
    if (const auto list = tables::modeListForBoardType(board)) {
        Combo3.setText(Combo3.list(board));
        if (*list == tables::ModeList::A)
            MULTIMODES();
        else
            LINEMODES();
    }
    READPLAY();
    // After READPLAY, so that a line the file lacks takes what its control shows now (the page
    // box reads 1 once the first page is loaded), never a control's design text.
    CONFIG1 = mainBlockAfterRead(values, mainBlockValues());
    TXTCHANGE = 0;
}

namespace
{

// One line of the main block (lines 1-22): how the reader applies its value to the window,
// and the value the writer takes from the window. The two sides of a line sit together, so
// they cannot drift apart.
struct MainLine {
    int line;
    void (*apply)(Form1 &w, const QString &v);
    QString (*value)(const Form1 &w);
};

const MainLine kMainBlock[] = {
    { line::BoardType,
        [](Form1 &w, const QString &v) {
            if (const auto index = listIndexFromLine(v, tables::kBoardTypeCount - 1))
                w.Combo3.setListIndex(*index);
        },
        [](const Form1 &w) { return decimalText(w.Combo3.listIndex()); } },
    { line::SignLength,
        [](Form1 &w, const QString &v) {
            w.TextLEN.setText(v);
            w.display.scrlen = vb::val(v) / 8;
        },
        [](const Form1 &w) { return w.TextLEN.text(); } },
    { line::SignHeight,
        [](Form1 &w, const QString &v) {
            w.TextWID.setText(v);
            w.display.scrwid = vb::val(v);
        },
        [](const Form1 &w) { return w.TextWID.text(); } },
    { line::PortNumber, [](Form1 &w, const QString &v) { w.applyPortLine(v); },
        [](const Form1 &w) { return portDigits(w.linkState.COMK); } },
    { line::CurrentPage,
        [](Form1 &w, const QString &v) {
            if (const auto page = pageFromLine(v))
                w.VScroll2.setValue(*page);
            w.cy.setText(v);
            w.pageState.curpage = vb::val(v);
        },
        [](const Form1 &w) { return w.cy.text(); } },
    { line::Address,
        [](Form1 &w, const QString &v) {
            w.PH.setText(v);
            w.linkState.COD = vb::val(v);
        },
        [](const Form1 &w) { return vb::cstr(w.linkState.COD); } },
    { line::ClockLanguage,
        [](Form1 &w, const QString &v) {
            w.display.clocklang = vb::val(v);
            w.ZWSZ.setChecked(w.display.clocklang == 0);
            w.YWSZ.setChecked(w.display.clocklang != 0);
        },
        [](const Form1 &w) { return flagText(w.display.clocklang).value_or(QString()); } },
    { line::ClockHours,
        [](Form1 &w, const QString &v) {
            w.display.clock12 = vb::val(v);
            w.XS24.setChecked(w.display.clock12 == 0);
            w.XS12.setChecked(w.display.clock12 != 0);
        },
        [](const Form1 &w) { return flagText(w.display.clock12).value_or(QString()); } },
    { line::TextFile,
        [](Form1 &w, const QString &v) {
            w.PLAY.setCaption(v);
            if (const auto stem = stemFromLine(v))
                w.textname = *stem;
        },
        [](const Form1 &w) { return w.PLAY.caption(); } },
    { line::PortSettings,
        [](Form1 &w, const QString &v) {
            if (const auto port = portTextFromLine(v)) {
                w.linkState.DRUX = port->drux;
                w.linkState.CHECK = port->check;
                w.linkState.COMSET = port->comset;
            }
        },
        [](const Form1 &w) { return w.linkState.COMSET; } },
    { line::MinRed, [](Form1 &w, const QString &v) { w.display.min_r = v; },
        [](const Form1 &w) { return w.display.min_r; } },
    { line::MinGreen, [](Form1 &w, const QString &v) { w.display.min_g = v; },
        [](const Form1 &w) { return w.display.min_g; } },
    { line::MinBlue, [](Form1 &w, const QString &v) { w.display.min_b = v; },
        [](const Form1 &w) { return w.display.min_b; } },
    { line::TimingTable,
        [](Form1 &w, const QString &v) {
            w.FSDS.setChecked(timingTableOffered(v));
            w.DSXX.setEnabled(timingTableOffered(v));
        },
        [](const Form1 &w) { return timingTableText(w.FSDS.checked()); } },
    { line::SharePath,
        [](Form1 &w, const QString &v) {
            w.sharepath = v;
            w.FWQ.setText(v);
        },
        [](const Form1 &w) { return w.sharepath; } },
    { line::AutoConnect, [](Form1 &w, const QString &v) { w.ZDQD.setChecked(autoConnect(v)); },
        [](const Form1 &w) { return autoConnectText(w.ZDQD.checked()); } },
    { line::ExtraX, [](Form1 &w, const QString &v) { w.display.add_x = v; },
        [](const Form1 &w) { return w.display.add_x; } },
    { line::ExtraY,
        [](Form1 &w, const QString &v) {
            w.display.add_y = v;
            w.ADD1D.setCaption(texts::extraDotsCaption + w.display.add_x + QLatin1Char(',')
                + w.display.add_y + QLatin1Char(']'));
        },
        [](const Form1 &w) { return w.display.add_y; } },
    { line::RedGreenSwap,
        [](Form1 &w, const QString &v) {
            w.display.swap_flag = swapFlag(v);
            w.HLZC.setChecked(w.display.swap_flag == 0);
            w.HLJH.setChecked(w.display.swap_flag != 0);
        },
        [](const Form1 &w) { return flagText(w.display.swap_flag).value_or(QString()); } },
    { line::InverseColours,
        [](Form1 &w, const QString &v) {
            w.display.inv_flag = swapFlag(v);
            w.ZCYS.setChecked(w.display.inv_flag == 0);
            w.YSFS.setChecked(w.display.inv_flag != 0);
        },
        [](const Form1 &w) { return flagText(w.display.inv_flag).value_or(QString()); } },
    { line::Protocol,
        [](Form1 &w, const QString &v) {
            w.linkState.XY = protocolFlag(v);
            w.xy55aa.setChecked(w.linkState.XY == QLatin1String("1"));
            w.xypt.setChecked(w.linkState.XY != QLatin1String("1"));
        },
        [](const Form1 &w) { return w.linkState.XY; } },
    { line::ClockValue, [](Form1 &w, const QString &v) { w.Text2.setText(v); },
        [](const Form1 &w) { return w.Text2.text(); } },
};
static_assert(std::size(kMainBlock) == 22, "the main block is lines 1-22");

} // namespace

void Form1::applyPlayFileLine(int n, const QString &v)
{
    for (const MainLine &l : kMainBlock)
        if (l.line == n) {
            l.apply(*this, v);
            return;
        }
    if (n == line::HP) {
        linkState.HP = v;
        return;
    }
    form2().applySettingsLine(n, v);
}

// COMK takes the line as it stands; the port keeps its number when it cannot take the line's,
// and the menus show the number in force.
void Form1::applyPortLine(const QString &v)
{
    const PortLine port = portFromLine(v);
    linkState.COMK = port.comk;
    if (port.portNumber)
        linkState.portNumber = *port.portNumber;
    forms::MenuItem *items[] = { &TXK1, &TXK2, &TXK3, &TXK4, &txk5 };
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(linkState.portNumber == i + 1);
    txk6.setCaption(
        vb::left(txk6.caption(), 4) + QLatin1Char('_') + QString::number(linkState.portNumber));
}

QStringList Form1::mainBlockValues() const
{
    QStringList values;
    for (const MainLine &l : kMainBlock)
        values << l.value(*this);
    return values;
}

void Form1::SAVEPLAY1()
{
    CONFIG1 = blockText(mainBlockValues());
}

void Form1::saveplay2()
{
    QStringList lines;
    for (int n = line::CSYS; n < line::HP; ++n)
        lines << form2().settingsLineText(n);
    lines << linkState.HP;
    CONFIG2 = blockText(lines);
}

// The play file is replaced through a temporary file, so a failed save leaves the old one
// whole; only a save that went through sounds the three beeps.
bool Form1::SAVEPLAY()
{
    const QString path = playFilePath(PPATH, CONFIG);
    QString error;
    if (!savePlayFile(path, CONFIG1, CONFIG2, &error)) {
        setStatus(texts::playFileNotSaved + path);
        return false;
    }
    forms::beep(3);
    return true;
}
