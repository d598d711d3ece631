#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_file.h"
#include "core/tables/tables.h"
#include "forms/dialogs.h"
#include "main/form1.h"
#include "main/form2.h"
#include "main/texts.h"

using namespace playfile;

// Applies a play file in full: every line in order, each before the next is read, so that the
// change handlers a line runs see the lines before it and not those after. A line that is
// missing takes its default; one without a default leaves its control as it was.
void Form1::READCONFIG()
{
    CONFIG1.clear();
    CONFIG2.clear();
    setWindowTitle(texts::readCaptionPrefix + PPATH + CONFIG + QStringLiteral("  ") + COMK
        + QStringLiteral(": ") + COMSET);

    const Lines values = readPlayFile(playFilePath(PPATH, CONFIG));
    for (int n = 1; n <= kLineCount; ++n) {
        if (const std::optional<QString> &v = values[n - 1])
            applyPlayFileLine(n, *v);
        if (n == line::PortSettings) {
            setStatus(texts::baudStatus + COMSET + texts::portSuffix);
            SHOWCAPTION();
        }
    }
    CONFIG2 = settingsBlockAfterRead(values);

    sizeViewsAfterRead();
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

void Form1::applyPlayFileLine(int n, const QString &v)
{
    switch (n) {
    case line::BoardType:
        if (const auto index = listIndexFromLine(v, tables::kBoardTypeCount - 1))
            Combo3.setListIndex(*index);
        break;
    case line::SignLength:
        TextLEN.setText(v);
        scrlen = vb::val(v) / 8;
        break;
    case line::SignHeight:
        TextWID.setText(v);
        scrwid = vb::val(v);
        break;
    case line::PortNumber:
        applyPortLine(v);
        break;
    case line::CurrentPage:
        if (const auto page = pageFromLine(v))
            VScroll2.setValue(*page);
        cy.setText(v);
        curpage = vb::val(v);
        break;
    case line::Address:
        PH.setText(v);
        COD = vb::val(v);
        break;
    case line::ClockLanguage:
        clocklang = vb::val(v);
        ZWSZ.setChecked(clocklang == 0);
        YWSZ.setChecked(clocklang != 0);
        break;
    case line::ClockHours:
        clock12 = vb::val(v);
        XS24.setChecked(clock12 == 0);
        XS12.setChecked(clock12 != 0);
        break;
    case line::TextFile:
        PLAY.setCaption(v);
        if (const auto stem = stemFromLine(v))
            textname = *stem;
        break;
    case line::PortSettings:
        if (const auto port = portTextFromLine(v)) {
            DRUX = port->drux;
            CHECK = port->check;
            COMSET = port->comset;
        }
        break;
    case line::MinRed:
        min_r = v;
        break;
    case line::MinGreen:
        min_g = v;
        break;
    case line::MinBlue:
        min_b = v;
        break;
    case line::TimingTable:
        FSDS.setChecked(timingTableOffered(v));
        DSXX.setEnabled(timingTableOffered(v));
        break;
    case line::SharePath:
        sharepath = v;
        FWQ.setText(v);
        break;
    case line::AutoConnect:
        ZDQD.setChecked(autoConnect(v));
        break;
    case line::ExtraX:
        add_x = v;
        break;
    case line::ExtraY:
        add_y = v;
        ADD1D.setCaption(
            texts::extraDotsCaption + add_x + QLatin1Char(',') + add_y + QLatin1Char(']'));
        break;
    case line::RedGreenSwap:
        swap_flag = swapFlag(v);
        HLZC.setChecked(swap_flag == 0);
        HLJH.setChecked(swap_flag != 0);
        break;
    case line::InverseColours:
        inv_flag = swapFlag(v);
        ZCYS.setChecked(inv_flag == 0);
        YSFS.setChecked(inv_flag != 0);
        break;
    case line::Protocol:
        XY = protocolFlag(v);
        xy55aa.setChecked(XY == QLatin1String("1"));
        xypt.setChecked(XY != QLatin1String("1"));
        break;
    case line::ClockValue:
        Text2.setText(v);
        break;
    case line::HP:
        HP = v;
        break;
    default:
        form2().applySettingsLine(n, v);
        break;
    }
}

// COMK takes the line as it stands; the port keeps its number when it cannot take the line's,
// and the menus show the number in force.
void Form1::applyPortLine(const QString &v)
{
    const PortLine port = portFromLine(v);
    COMK = port.comk;
    if (port.portNumber)
        portNumber = *port.portNumber;
    forms::MenuItem *items[] = { &TXK1, &TXK2, &TXK3, &TXK4, &txk5 };
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(portNumber == i + 1);
    txk6.setCaption(vb::left(txk6.caption(), 4) + QLatin1Char('_') + QString::number(portNumber));
}

QStringList Form1::mainBlockValues() const
{
    return {
        decimalText(Combo3.listIndex()),
        TextLEN.text(),
        TextWID.text(),
        portDigits(COMK),
        cy.text(),
        vb::cstr(COD),
        flagText(clocklang).value_or(QString()),
        flagText(clock12).value_or(QString()),
        PLAY.caption(),
        COMSET,
        min_r,
        min_g,
        min_b,
        timingTableText(FSDS.checked()),
        sharepath,
        autoConnectText(ZDQD.checked()),
        add_x,
        add_y,
        flagText(swap_flag).value_or(QString()),
        flagText(inv_flag).value_or(QString()),
        XY,
        Text2.text(),
    };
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
    lines << HP;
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
