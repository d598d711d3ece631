#pragma once
// The main window's menu tree, one row an item, from left to right and each menu from top to
// bottom: the item (its member and object name), the menu it sits in (nullptr: the menu bar),
// its caption, its click handler, the separator lines before it, and the state it starts in
// (MenuFlag: disabled, checked or hidden; the window changes it where a command calls for it,
// as the manual layout enables WBPB). Form1 declares its items from this list and menus.cpp
// builds, captions and connects the tree from it, so an item is named once.
#include "core/timing/timing_texts.h"

#include <QtGlobal>

// How an item starts.
namespace MenuFlag
{
enum : unsigned { Disabled = 1, Checked = 2, Hidden = 4 };
}

// clang-format off
#define KX_FORM1_MENUS(X) \
    X(WJCZ, nullptr, "播放文件", nullptr, 0, 0) \
    X(XJWJ, &Form1::WJCZ, "新文件", KX_CLICK(XJWJ_Click), 0, 0) \
    X(DKBFWJ, &Form1::WJCZ, "打開(*.RGY)", KX_CLICK(DKBFWJ_Click), 0, 0) \
    X(BCBFWJ, &Form1::WJCZ, "保存為(*.RGY)", KX_CLICK(BCBFWJ_Click), 0, 0) \
    X(EXITXT, &Form1::WJCZ, "退出(&X)", KX_CLICK(EXITXT_Click), 1, 0) \
    X(mnue, nullptr, "編輯器", nullptr, 0, 0) \
    X(HBG, &Form1::mnue, "畫線/框", KX_CLICK(HBG_Click), 0, 0) \
    X(mnuetu, &Form1::mnue, "BMP編輯98/95", KX_CLICK(mnuetu_Click), 0, 0) \
    X(HT2000, &Form1::mnue, "BMP編輯2000/XP", KX_CLICK(HT2000_Click), 0, 0) \
    X(MNURTF, &Form1::mnue, "RTF編輯", KX_CLICK(MNURTF_Click), 1, 0) \
    X(mnuetxt, &Form1::mnue, "TXT編輯", KX_CLICK(mnuetxt_Click), 0, 0) \
    X(JSQ, &Form1::mnue, "計算器", KX_CLICK(JSQ_Click), 1, 0) \
    X(JSMS, &Form1::mnue, "計算存儲幕數", KX_CLICK(JSMS_Click), 0, 0) \
    X(TPCZ, nullptr, "圖片", nullptr, 0, 0) \
    X(DRTP, &Form1::TPCZ, "調入（本地圖片)", KX_CLICK(DRTP_Click), 0, 0) \
    X(BCTP, &Form1::TPCZ, "保存顯示區(原樣)", KX_CLICK(BCTP_Click), 0, 0) \
    X(BCTP1, &Form1::TPCZ, "保存顯示區(讀顏色值)", KX_CLICK(BCTP1_Click), 0, 0) \
    X(QKTP, &Form1::TPCZ, "清圖片(調入CLR.BMP)", KX_CLICK(QKTP_Click), 0, 0) \
    X(QXZT, &Form1::TPCZ, "清 疊加的文字", KX_CLICK(QXZT_Click), 0, 0) \
    X(WBCZ, nullptr, "文字", nullptr, 0, 0) \
    X(DRWB, &Form1::WBCZ, "調入文字(*.RTF)", KX_CLICK(DRWB_Click), 0, 0) \
    X(BCWB, &Form1::WBCZ, "保存文字(.RTF/.SET)", KX_CLICK(BCWB_Click), 0, 0) \
    X(LCWD, &Form1::WBCZ, "另存文字為...", KX_CLICK(LCWD_Click), 0, 0) \
    X(QCWB, &Form1::WBCZ, "清空文字區", KX_CLICK(QCWB_Click), 0, 0) \
    X(DRTXT, &Form1::WBCZ, "調入文本文件(*.TXT)", KX_CLICK(DRTXT_Click), 1, 0) \
    X(ZDPB, &Form1::WBCZ, "文字自動排版模式", KX_CLICK(ZDPB_Click), 1, MenuFlag::Checked) \
    X(ADD1D, &Form1::WBCZ, "增加預覽框 [長,高]的點數[02,04]", KX_CLICK(ADD1D_Click), 1, 0) \
    X(WBPB, &Form1::WBCZ, "文本自動排版換行 ", KX_CLICK(WBPB_Click), 1, MenuFlag::Disabled) \
    X(YLXG, nullptr, "刷新文字", nullptr, 0, 0) \
    X(QWSX, &Form1::YLXG, "全文刷新|(F2)", KX_CLICK(QWSX_Click), 0, 0) \
    X(SXSQM, &Form1::YLXG, "刷新當前幕|(F5)", KX_CLICK(REFRESHPAGE), 0, 0) \
    X(CKDQM, &Form1::YLXG, "查看當前幕", KX_CLICK(CKDQM_Click), 0, 0) \
    X(MNUPX, nullptr, "排序操作", nullptr, 0, 0) \
    X(MNUPXS, &Form1::MNUPX, "回到首幕", KX_CLICK(MNUPXS_Click), 0, 0) \
    X(MNUCRM, &Form1::MNUPX, "插入1幕(參數BMP,MODES,X,Y..)", KX_CLICK(MNUCRM_Click), 0, 0) \
    X(MNUCSM, &Form1::MNUPX, "刪去1幕(參數BMP,MODES,X,Y..)", KX_CLICK(MNUCSM_Click), 0, 0) \
    X(COPYNEXT, &Form1::MNUPX, "複製到以下全部幕(參數BMP,MODES,X,Y..)", KX_CLICK(COPYNEXT_Click), 0, 0) \
    X(xtsz, nullptr, "設置", nullptr, 0, 0) \
    X(xypt, &Form1::xtsz, "普通協議(舊版)", KX_CLICK(xypt_Click), 0, 0) \
    X(xy55aa, &Form1::xtsz, "55AA協議(新)", KX_CLICK(xy55aa_Click), 0, 0) \
    X(txk, &Form1::xtsz, "通訊串口", nullptr, 1, 0) \
    X(TXK1, &Form1::txk, "COM1", KX_CLICK(TXK1_Click), 0, 0) \
    X(TXK2, &Form1::txk, "COM2", KX_CLICK(TXK2_Click), 0, 0) \
    X(TXK3, &Form1::txk, "COM3", KX_CLICK(TXK3_Click), 0, 0) \
    X(TXK4, &Form1::txk, "COM4", KX_CLICK(TXK4_Click), 0, 0) \
    X(txk5, &Form1::txk, "COM5", KX_CLICK(txk5_Click), 0, 0) \
    X(txk6, &Form1::txk, "6~15", KX_CLICK(txk6_Click), 0, 0) \
    X(FINDCOM, &Form1::txk, "找可用的COM 1~15", KX_CLICK(FINDCOM_Click), 0, 0) \
    X(SZCS, &Form1::xtsz, "日期時間", nullptr, 1, 0) \
    X(ZWSZ, &Form1::SZCS, "中文", KX_CLICK(ZWSZ_Click), 0, 0) \
    X(YWSZ, &Form1::SZCS, "英文", KX_CLICK(YWSZ_Click), 0, 0) \
    X(XS24, &Form1::SZCS, "24-時", KX_CLICK(XS24_Click), 1, 0) \
    X(XS12, &Form1::SZCS, "12-時", KX_CLICK(XS12_Click), 0, 0) \
    X(BZRGB, &Form1::xtsz, "設可顯示的最小顏色值(R/G/B)", KX_CLICK(BZRGB_Click), 1, 0) \
    X(vvdr, &Form1::xtsz, "特殊功能", nullptr, 1, 0) \
    X(FDXXB, &Form1::vvdr, "下載分段表", KX_CLICK(FDXXB_Click), 0, 0) \
    X(SZDSFSB, &Form1::vvdr, "定時發送信息(電腦)", KX_CLICK(SZDSFSB_Click), 1, 0) \
    X(FSDS, &Form1::vvdr, "下載定時表?", KX_CLICK(FSDS_Click), 2, 0) \
    X(DSXX, &Form1::vvdr, "下載定時信息表(LED定時)", KX_CLICK(DSXX_Click), 0, 0) \
    X(HLJH1, &Form1::xtsz, "紅/綠交換", nullptr, 1, 0) \
    X(HLZC, &Form1::HLJH1, "紅綠正常", KX_CLICK(HLZC_Click), 0, 0) \
    X(HLJH, &Form1::HLJH1, "紅綠交換", KX_CLICK(HLJH_Click), 0, 0) \
    X(dfref, &Form1::xtsz, "顏色反色", nullptr, 0, 0) \
    X(ZCYS, &Form1::dfref, "正常顏色", KX_CLICK(ZCYS_Click), 0, 0) \
    X(YSFS, &Form1::dfref, "反白顏色", KX_CLICK(YSFS_Click), 0, 0) \
    X(GBTL, &Form1::xtsz, "波特率", KX_CLICK(GBTL_Click), 1, 0) \
    X(Ffsled, nullptr, "發送", nullptr, 0, 0) \
    X(FSLED, &Form1::Ffsled, "發送LED信息|(F12)", KX_CLICK(FSLED_Click), 0, 0) \
    X(TBBF, &Form1::Ffsled, texts::syncMenu, KX_CLICK(TBBF_Click), 1, 0) \
    X(SMCZ, &Form1::Ffsled, "數字碼信息操作/設置參數", KX_CLICK(SMCZ_Click), 1, 0) \
    X(TZBF, nullptr, texts::syncStopMenu, KX_CLICK(TZBF_Click), 0, MenuFlag::Hidden) \
    X(zdzi, nullptr, "[正字]", KX_CLICK(zdzi_Click), 0, 0) \
    X(WSFS, nullptr, "|網絡傳送|", nullptr, 0, 0) \
    X(CSDFWQ, &Form1::WSFS, "發送文件到服務器目錄", KX_CLICK(CSDFWQ_Click), 0, 0) \
    X(YSWLLJ, &Form1::WSFS, "輸入可共享的目錄名(\\\\網絡電腦名\\)", KX_CLICK(YSWLLJ_Click), 1, 0) \
    X(WSFSsep, &Form1::WSFS, "-", nullptr, 0, MenuFlag::Hidden) \
    X(ZDQD, &Form1::WSFS, "啟動時自動連網?", KX_CLICK(ZDQD_Click), 0, MenuFlag::Hidden) \
    X(FLASHPLAY, nullptr, "FLASH", KX_CLICK(FLASHPLAY_Click), 0, 0) \
    X(HELPED, nullptr, "幫助", KX_CLICK(HELPED_Click), 0, 0)
// clang-format on
