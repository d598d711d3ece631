/*
 * Builds the main window's menu bar out of the MenuItem members of Form1. buildMenus sets the
 * captions, fills each menu through fill, hangs the top entries on the menu bar and last sets
 * which items start checked, hidden or disabled. Captions and order come from the lists written in
 * the function, so a new item needs a caption row and a place in a fill call or in the top-level
 * list. Nothing is cleared beforehand, so the code counts on one call for a window.
 */
#include "main/form1.h"
#include "main/texts.h"

#include <QMenuBar>
#include <initializer_list>

namespace
{

// One entry of a menu: an item, or a separator line (nullptr).
using Entry = forms::MenuItem *;

void fill(forms::MenuItem &menu, std::initializer_list<Entry> entries)
{
    // Entries are appended in list order, and each nullptr adds its own separator, so two in a row
    // ask for two lines.
    for (Entry e : entries) {
        if (e)
            menu.add(*e);
        else
            menu.addSeparator();
    }
}

} // namespace

// The menu tree from left to right, each menu's items from top to bottom. The commands whose
// work comes later are present and disabled until then.
void Form1::buildMenus()
{
    struct Caption {
        // A reference, so the table refers to the form's own items and copies none. It also lets
        // the loop below call setCaption through a const Caption, since const does not reach
        // through a reference.
        forms::MenuItem &item;
        const char *text;
    };
    const Caption captions[] = {
        { WJCZ, "播放文件" },
        { XJWJ, "新文件" },
        { DKBFWJ, "打開(*.RGY)" },
        { BCBFWJ, "保存為(*.RGY)" },
        { EXITXT, "退出(&X)" },
        { mnue, "編輯器" },
        { HBG, "畫線/框" },
        { mnuetu, "BMP編輯98/95" },
        { HT2000, "BMP編輯2000/XP" },
        { MNURTF, "RTF編輯" },
        { mnuetxt, "TXT編輯" },
        { JSQ, "計算器" },
        { JSMS, "計算存儲幕數" },
        { TPCZ, "圖片" },
        { DRTP, "調入（本地圖片)" },
        { BCTP, "保存顯示區(原樣)" },
        { BCTP1, "保存顯示區(讀顏色值)" },
        { QKTP, "清圖片(調入CLR.BMP)" },
        { QXZT, "清 疊加的文字" },
        { WBCZ, "文字" },
        { DRWB, "調入文字(*.RTF)" },
        { BCWB, "保存文字(.RTF/.SET)" },
        { LCWD, "另存文字為..." },
        { QCWB, "清空文字區" },
        { DRTXT, "調入文本文件(*.TXT)" },
        { ZDPB, "文字自動排版模式" },
        { ADD1D, "增加預覽框 [長,高]的點數[02,04]" },
        { WBPB, "文本自動排版換行 " },
        { YLXG, "刷新文字" },
        { QWSX, "全文刷新|(F2)" },
        { SXSQM, "刷新當前幕|(F5)" },
        { CKDQM, "查看當前幕" },
        { MNUPX, "排序操作" },
        { MNUPXS, "回到首幕" },
        { MNUCRM, "插入1幕(參數BMP,MODES,X,Y..)" },
        { MNUCSM, "刪去1幕(參數BMP,MODES,X,Y..)" },
        { COPYNEXT, "複製到以下全部幕(參數BMP,MODES,X,Y..)" },
        { xtsz, "設置" },
        { xypt, "普通協議(舊版)" },
        { xy55aa, "55AA協議(新)" },
        { txk, "通訊串口" },
        { TXK1, "COM1" },
        { TXK2, "COM2" },
        { TXK3, "COM3" },
        { TXK4, "COM4" },
        { txk5, "COM5" },
        { txk6, "6~15" },
        { FINDCOM, "找可用的COM 1~15" },
        { SZCS, "日期時間" },
        { ZWSZ, "中文" },
        { YWSZ, "英文" },
        { XS24, "24-時" },
        { XS12, "12-時" },
        { BZRGB, "設可顯示的最小顏色值(R/G/B)" },
        { vvdr, "特殊功能" },
        { FDXXB, "下載分段表" },
        { SZDSFSB, "定時發送信息(電腦)" },
        { FSDS, "下載定時表?" },
        { DSXX, "下載定時信息表(LED定時)" },
        { HLJH1, "紅/綠交換" },
        { HLZC, "紅綠正常" },
        { HLJH, "紅綠交換" },
        { dfref, "顏色反色" },
        { ZCYS, "正常顏色" },
        { YSFS, "反白顏色" },
        { GBTL, "波特率" },
        { Ffsled, "發送" },
        { FSLED, "發送LED信息|(F12)" },
        { TBBF, "同步播放(按鍵/自動)" },
        { SMCZ, "數字碼信息操作/設置參數" },
        { TZBF, "停止" },
        { zdzi, "[正字]" },
        { WSFS, "|網絡傳送|" },
        { CSDFWQ, "發送文件到服務器目錄" },
        { YSWLLJ, "輸入可共享的目錄名(\\\\網絡電腦名\\)" },
        { WSFSsep, "-" },
        { ZDQD, "啟動時自動連網?" },
        { FLASHPLAY, "FLASH" },
        { HELPED, "幫助" },
    };
    // The captions are plain char strings read as UTF-8; the file has to stay in that encoding or
    // the Chinese texts come out garbled.
    for (const Caption &c : captions)
        c.item.setCaption(QString::fromUtf8(c.text));

    fill(WJCZ, { &XJWJ, &DKBFWJ, &BCBFWJ, nullptr, &EXITXT });
    fill(mnue, { &HBG, &mnuetu, &HT2000, nullptr, &MNURTF, &mnuetxt, nullptr, &JSQ, &JSMS });
    fill(TPCZ, { &DRTP, &BCTP, &BCTP1, &QKTP, &QXZT });
    fill(WBCZ,
        { &DRWB, &BCWB, &LCWD, &QCWB, nullptr, &DRTXT, nullptr, &ZDPB, nullptr, &ADD1D, nullptr,
            &WBPB });
    fill(YLXG, { &QWSX, &SXSQM, &CKDQM });
    fill(MNUPX, { &MNUPXS, &MNUCRM, &MNUCSM, &COPYNEXT });
    // This menu and the four after it are submenus of xtsz. They are filled first, so each is
    // complete when xtsz takes it in.
    fill(txk, { &TXK1, &TXK2, &TXK3, &TXK4, &txk5, &txk6, &FINDCOM });
    fill(SZCS, { &ZWSZ, &YWSZ, nullptr, &XS24, &XS12 });
    // The two nullptr entries before FSDS are meant: they match the separator count of 2 in its
    // row of the menu table.
    fill(vvdr, { &FDXXB, nullptr, &SZDSFSB, nullptr, nullptr, &FSDS, &DSXX });
    fill(HLJH1, { &HLZC, &HLJH });
    fill(dfref, { &ZCYS, &YSFS });
    fill(xtsz,
        { &xypt, &xy55aa, nullptr, &txk, nullptr, &SZCS, nullptr, &BZRGB, nullptr, &vvdr, nullptr,
            &HLJH1, &dfref, nullptr, &GBTL });
    fill(Ffsled, { &FSLED, nullptr, &TBBF, nullptr, &SMCZ });
    // WSFSsep is an item with the caption "-" and not a nullptr entry, because a separator added
    // by fill has no name here and could not be hidden later.
    fill(WSFS, { &CSDFWQ, nullptr, &YSWLLJ, &WSFSsep, &ZDQD });

    // The order here is the order on the bar. TZBF, zdzi, FLASHPLAY and HELPED have no fill call
    // above: they are single commands on the bar without a menu of their own.
    for (forms::MenuItem *top : { &WJCZ, &mnue, &TPCZ, &WBCZ, &YLXG, &MNUPX, &xtsz, &Ffsled, &TZBF,
             &zdzi, &WSFS, &FLASHPLAY, &HELPED })
        top->addTo(menuBar());

    ZDPB.setChecked(true);
    WBPB.setEnabled(false);
    TZBF.setVisible(false);
    // The separator is hidden together with ZDQD, the item it sets apart; showing ZDQD means
    // showing both, and also enabling it, since the list below disables it.
    WSFSsep.setVisible(false);
    ZDQD.setVisible(false);

    // Commands that come with the play-file commands, drawing, tools, synchronised play, the
    // Flash window and the settings window's frames.
    for (forms::MenuItem *later :
        { &XJWJ, &DKBFWJ, &BCBFWJ, &HBG, &mnuetu, &HT2000, &MNURTF, &mnuetxt, &JSQ, &JSMS, &BCTP,
            &BCTP1, &ADD1D, &BZRGB, &FSDS, &SMCZ, &ZDQD, &FLASHPLAY, &HELPED })
        later->setEnabled(false);
}
