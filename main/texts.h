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

// The text-file label and play-file line 9 start with this before the stem.
inline const QString stemPrefix = QStringLiteral("FILE:");
inline const QString defaultStem = QStringLiteral("SEND");
inline const QString defaultText = QStringLiteral("SEND.RTF");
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
