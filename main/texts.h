#pragma once
// The main program's own texts that more than one place shows or writes, byte for byte as the
// operators know them.
#include <QString>

namespace texts
{

// Window captions.
inline const QString captionPrefix = QStringLiteral("LUMTARA PLAY-> ");
inline const QString readCaptionPrefix = QStringLiteral("LUMTARA:");
inline const QString designCaption = QStringLiteral("LUMTARA");
inline const QString settingsCaption = QStringLiteral("SETORVA參數設置");
// Refusals while the whole-text refresh walks the pages or a sender holds the line.
inline const QString sendDuringRefresh = QStringLiteral("全文刷新中,不能發送!");
inline const QString clearDuringRefresh = QStringLiteral("全文刷新中,不能清屏!");
inline const QString exitDuringSend = QStringLiteral("正在發送,不能退出!請先按Esc停止發送");

inline const QString blankPicture = QStringLiteral("CLR.BMP");

// Status line.
inline const QString noPlayFile = QStringLiteral("請打開{CONFIG.RGY}默認播放文件!");
inline const QString baudStatus = QStringLiteral("波特率="); // & COMSET & ",8,1"
inline const QString portSuffix = QStringLiteral(",8,1");
inline const QString textSavedTo = QStringLiteral("TEXT SAVE TO");
inline const QString textSavedAs = QStringLiteral("T文字保存到"); // & path & ".RTF/SET "
inline const QString saveUnderOtherName = QStringLiteral("保存到其它文件名!");
inline const QString textLoaded = QStringLiteral("播放文件:");
// A play file that could not be written: the old file stays as it was.
inline const QString playFileNotSaved = QStringLiteral("播放文件保存錯誤,原文件未改: ");

// Message boxes.
inline const QString exitAsk = QStringLiteral("退出系統!,要保存文字?");
inline const QString unloadAsk = QStringLiteral("將退出系統,要保存文字?");
inline const QString mustBeInFolder = QStringLiteral("要在程序目錄下!");
inline const QString saveAsFailed
    = QStringLiteral("錯誤! 請先打開程序目錄的[CONFIG.RGY] 播放文件!");
// The text save's failure: four lines joined by CR LF.
inline const QString textSaveFailed
    = QStringLiteral("錯誤,先打開{CONFIG.RGY}!\r\n備份文字,用[CTRL+A];\r\n[CTRL+C];\r\n "
                     "正常后,再用[CTRL+V]返回文字;");
// The text save wrote the text file but not the play file.
inline QString textSavedPlayNot(const QString &textFile, const QString &playFile)
{
    return QStringLiteral("文字已保存到 ") + textFile + QStringLiteral("\r\n播放文件未能保存: ")
        + playFile;
}
// A text file the editor could not read, before the reader's words on its path and cause; the
// editor keeps what it held.
inline const QString textNotLoaded = QStringLiteral("文字文件未能調入: ");
// The text save that would write over a text file the editor could not read: the file stays
// as it is, and the reader's words on it follow.
inline const QString textFileNotWritten = QStringLiteral("文字未保存,未能調入的文字文件保持原樣: ");
// A chosen file the editor could not read, or a text file the import could not open.
inline const QString cannotReadFile = QStringLiteral("不能讀入文件:\r\n");
inline const QString manualLayoutOn = QStringLiteral("切換到手動排版方式,要人工按2次回車為1幕");
inline const QString autoLayoutOn = QStringLiteral("切換到自動排版方式,點F2全文刷新排版");

inline const QString copiedToFollowing = QStringLiteral("當前參數 應用到以下所有幕(最大9999)");
inline const QString blankPictureSize = QStringLiteral("將{CLR.BMP} 設為顯示屏一樣的尺寸!");
// A start page for the whole-text refresh that no page has; nothing is laid out.
inline const QString refreshPageRefused = QStringLiteral("幕號要在1~9999之間!");

// The whole-text refresh asks where to start: the prompt around the page box's text.
inline QString refreshAllPrompt(const QString &page)
{
    return QStringLiteral("點[OK],從第") + page + QStringLiteral("幕開始刷新! ")
        + QStringLiteral("\r\n\r\n點[取消]從第1幕開始!");
}
inline const QString refreshAllTitle = QStringLiteral("刷新文本/格式化文本");

// Menu captions that change at run time.
inline const QString manualLayoutCaption = QStringLiteral("手動排版方式 ");
inline const QString autoLayoutCaption = QStringLiteral("自動排版方式");
inline const QString upright = QStringLiteral("[正字]");
inline const QString turned = QStringLiteral("[倒字]");
inline const QString extraDotsCaption = QStringLiteral("增加預覽框的點數[長(X),高(Y)]點[");

// File dialogs.
inline const QString saveAsTitle = QStringLiteral("SAVE .RTF/SAVE .SET");
inline const QString saveAsFilter = QStringLiteral("RTF 文件(*.RTF)|*.RTF");
inline const QString loadTitle
    = QStringLiteral("覆蓋方式;如要加入文字,可使用{CTRL+C & CTRL+V} 插入文字.");
inline const QString loadFilter = QStringLiteral("RTF files(*.RTF)|*.RTF|(*.TXT)|*.TXT");
inline const QString importTitle = QStringLiteral("打開文本文件");
inline const QString pictureTitle = QStringLiteral("程序目錄下!");
inline const QString pictureFilter = QStringLiteral("24位圖(*.bmp)|*.BMP");
// A trailing blank no file name has, so a name still equal to it means the dialog was
// cancelled.
inline const QString picturePreset = QStringLiteral("CLR.BMP ");
inline const QString importFilter = QStringLiteral("打開文本文件(*.TXT)|*.TXT|(*.*)|*.*");

// The Flash window and the main window's Flash menu.
inline const QString flashOff = QStringLiteral("FLASH");
inline const QString flashOn = QStringLiteral("FLASHˇ");
inline const QString flashCaption = QStringLiteral("FLASH SHOW");
inline const QString flashSaved = QStringLiteral("FLASH設置已保存到FLASH1.FLA文件!");
// A save that failed: the old file stays as it was.
inline const QString flashNotSaved = QStringLiteral("FLASH設置保存錯誤,原文件未改: ");
inline const QString flashFilter = QStringLiteral("SWF Files(*.SWF)|*.SWF|(*.*)|*.*");
inline const QString flashPreset = QStringLiteral("LOVE.SWF");
inline const QString flashHelpTitle = QStringLiteral("請 閱 讀 ...");
inline const QString flashHelp = QStringLiteral(
    "0,開始<=結束幕,如果結束幕=0,則不會發送FLASH動畫幕;\r\n"
    "1, 點右鍵可放大變小FLASH,還可移動位置;\r\n"
    "2,上下查看FLASH幕,依需要調整開始和結束幕;\r\n"
    "3,總幕數顯示在標題上,加上文字幕,不能大于控制卡最大幕數,可打開DRUX.EXE計算幕;\r\n"
    "4,如屏很長,可調X,Y起點和動畫區域;\r\n"
    "5,文字最后幕的下一幕文字(也可不打字)將貼在FLASH上,當前的BMP圖片沒用;\r\n"
    "6,文字最后幕的下一幕顯示方式要選快速/動畫或約定的方式,速度時間合為0~15級速度;\r\n"
    "7,點[保存]將FLASH文件名及一些設置保存到[FLASH1.FLA]; \r\n"
    "8,其它窗體鼠標不要蓋在FLASH和LED預覽框上;\r\n");
// ---- play-file commands and the command channel ----------------------------------------------
inline const QString newPlayPrompt = QStringLiteral("注意:原CONFIG.RGY文件不能刪掉!");
inline const QString newPlayTitle = QStringLiteral(" 在當前程序目錄下!");
inline const QString newPlayDefault = QStringLiteral("LED01.RGY");
inline const QString newPlayStatus = QStringLiteral("New playfile:");
inline const QString openPlayTitle = QStringLiteral("須程序目錄下!");
inline const QString savePlayTitle = QStringLiteral("*.RGY 須在程序目錄下!");
inline const QString playFilter = QStringLiteral("播放文件(*.RGY)|*.RGY");
inline const QString playFileStatus = QStringLiteral("播放文件=");
inline const QString textSavedWithPlay = QStringLiteral("文字保存到 ");
inline const QString playSaveAsTextFailed
    = QStringLiteral("出錯!請再打開CONFIG.RGY!\r\n備份文字,可按[CTRL+A]選中;\r\n按[CTRL+C]複製;"
                     "\r\n以后,再按[CTRL+V]粘貼回來");
// A new play file whose copy of CONFIG.RGY could not be made: the current one stays.
inline const QString newPlayFailed = QStringLiteral("不能建立播放文件: ");
// A new text whose files could not be made.
inline const QString newTextFailed = QStringLiteral("不能建立文字文件: ");
inline const QString textChosenStatus = QStringLiteral("play text file:");
inline QString fileMissing(const QString &name)
{
    return QStringLiteral("The ") + name + QStringLiteral(" file does not exist!");
}
inline QString fileExists(const QString &name)
{
    return QStringLiteral("The ") + name + QStringLiteral(" file already exists!");
}
inline QString notAFileName(const QString &name)
{
    return QStringLiteral("\"") + name
        + QStringLiteral("\" is no file name of the program folder!");
}
inline QString newTextSaved(const QString &path)
{
    return QStringLiteral("Text has been saved to ") + path + QStringLiteral("!");
}

} // namespace texts
