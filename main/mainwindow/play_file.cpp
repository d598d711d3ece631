#include "core/playfile/play_file.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/playfile/line_rules.h"
#include "core/playfile/play_session.h"
#include "core/tables/tables.h"
#include "main/links/settings_window_link.h"
#include "main/mainwindow/form1.h"
#include "main/texts.h"

using namespace playfile;

// Applies a play file in full: the session it gives, shown line after line, each before the
// next, so that the change handlers a line runs see the lines before it and not those after.
// A line that is missing takes its default; one without a default leaves its value and its
// control as they were.
void Form1::READCONFIG()
{
    CONFIG1.clear();
    CONFIG2.clear();
    setWindowTitle(texts::readCaptionPrefix + PPATH + CONFIG + QStringLiteral("  ")
        + session.link.COMK + QStringLiteral(": ") + session.link.COMSET());

    const Lines values = readPlayFile(playFilePath(PPATH, CONFIG));
    const session::Session read = readSession(values, session);
    for (int n = 1; n <= kLineCount; ++n) {
        if (values[n - 1])
            showPlayFileLine(n, read);
        if (n == line::PortSettings) {
            setStatus(texts::baudStatus + session.link.COMSET() + texts::portSuffix);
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
    // After READPLAY, so that a line the file lacks takes what the session holds now (the page
    // box reads 1 once the first page is loaded), never a control's design text.
    CONFIG1 = mainBlockAfterRead(values, mainBlockValues());
    TXTCHANGE = 0;
}

// A box takes its line through its own change handler, which keeps the session; a value
// without a box goes into the session here, and its menus show it.
void Form1::showPlayFileLine(int n, const session::Session &read)
{
    session::Options &o = session.options;
    switch (n) {
    case line::BoardType:
        Combo3.setListIndex(read.sign.boardType);
        return;
    case line::SignLength:
        TextLEN.setText(read.sign.TextLEN);
        session.sign.scrlen = read.sign.scrlen;
        return;
    case line::SignHeight:
        TextWID.setText(read.sign.TextWID);
        session.sign.scrwid = read.sign.scrwid;
        return;
    case line::PortNumber:
        session.link.COMK = read.link.COMK;
        session.link.portNumber = read.link.portNumber;
        showPortMenus();
        return;
    case line::CurrentPage:
        if (const auto page = pageFromLine(read.page))
            VScroll2.setValue(*page);
        cy.setText(read.page);
        pageState.curpage = lang::val(read.page);
        return;
    case line::Address:
        PH.setText(read.link.PH);
        session.link.COD = read.link.COD;
        return;
    case line::ClockLanguage:
        o.clocklang = read.options.clocklang;
        ZWSZ.setChecked(o.clocklang == 0);
        YWSZ.setChecked(o.clocklang != 0);
        return;
    case line::ClockHours:
        o.clock12 = read.options.clock12;
        XS24.setChecked(o.clock12 == 0);
        XS12.setChecked(o.clock12 != 0);
        return;
    case line::TextFile:
        setTextFileLabel(read.PLAY);
        session.textname = read.textname;
        return;
    case line::PortSettings:
        session.link.setDRUX(read.link.DRUX());
        session.link.setCHECK(read.link.CHECK());
        session.link.setCOMSET(read.link.COMSET());
        return;
    case line::MinRed:
        session.thresholds.min_r = read.thresholds.min_r;
        return;
    case line::MinGreen:
        session.thresholds.min_g = read.thresholds.min_g;
        return;
    case line::MinBlue:
        session.thresholds.min_b = read.thresholds.min_b;
        return;
    case line::TimingTable:
        setTimingTableOffered(read.options.timingTableOffered);
        return;
    case line::SharePath:
        session.sharepath = read.sharepath;
        FWQ.setText(session.sharepath);
        return;
    case line::AutoConnect:
        o.autoConnect = read.options.autoConnect;
        ZDQD.setChecked(o.autoConnect);
        return;
    case line::ExtraX:
        o.add_x = read.options.add_x;
        return;
    case line::ExtraY:
        o.add_y = read.options.add_y;
        ADD1D.setCaption(texts::extraDotsCaption + o.add_x.text() + QLatin1Char(',')
            + o.add_y.text() + QLatin1Char(']'));
        return;
    case line::RedGreenSwap:
        o.swap_flag = read.options.swap_flag;
        HLZC.setChecked(o.swap_flag == 0);
        HLJH.setChecked(o.swap_flag != 0);
        return;
    case line::InverseColours:
        o.inv_flag = read.options.inv_flag;
        ZCYS.setChecked(o.inv_flag == 0);
        YSFS.setChecked(o.inv_flag != 0);
        return;
    case line::Protocol:
        session.link.XY = read.link.XY;
        xy55aa.setChecked(session.link.XY);
        xypt.setChecked(!session.link.XY);
        return;
    case line::ClockValue:
        Text2.setText(read.options.Text2.text());
        return;
    case line::HP:
        session.sign.HP = read.sign.HP;
        return;
    default:
        settingsWindow().showSettingsLine(n, read);
        return;
    }
}

// The port keeps its number when the line's cannot be taken, and the menus show the number in
// force.
void Form1::showPortMenus()
{
    forms::MenuItem *items[] = { &TXK1, &TXK2, &TXK3, &TXK4, &txk5 };
    for (int i = 0; i < 5; ++i)
        items[i]->setChecked(session.link.portNumber == i + 1);
    txk6.setCaption(lang::left(txk6.caption(), 4) + QLatin1Char('_')
        + QString::number(session.link.portNumber));
}

void Form1::takeBoardType()
{
    session.sign.boardType = Combo3.listIndex();
}

void Form1::Text2_Change()
{
    session.options.Text2 = Text2.text();
}
