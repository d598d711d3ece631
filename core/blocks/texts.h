#pragma once
// Texts of the settings window's parameter blocks, byte for byte as the operators know them,
// and the refusals that keep a block with a value that gives no byte off the line.
#include <QString>

namespace texts
{

// The window's status box at rest.
inline const QString settingsIdle = QStringLiteral("0000");

// Attribute block.
inline const QString attributeQuestion = QStringLiteral("先選好LED屏參數, 發送?");
inline const QString attributeSending = QStringLiteral("發送LED屬性參數");
inline const QString attributeSent = QStringLiteral("發送LED屬性OK!");

// Zone block, zone view and picking.
inline const QString zoneQuestion = QStringLiteral("設好分區參數,發送?");
inline const QString zoneSending = QStringLiteral("發送分區參數到LED");
inline const QString zoneSent = QStringLiteral("發送LED分區參數OK!");
inline const QString viewFlipZone = QStringLiteral("翻頁區,");
inline const QString viewNoFlipZone = QStringLiteral("無翻頁區,");
inline const QString viewClockZone = QStringLiteral("主顯區,時鐘區");
inline const QString viewNoZones = QStringLiteral("無分區,時鐘選擇顯示");
inline const QString viewMainZone = QStringLiteral("主顯區,時鐘選擇顯示");
inline const QString pickFlipQuestion = QStringLiteral("選擇翻頁區,確定?");
inline const QString pickMainQuestion = QStringLiteral("選擇主顯區,確定?");
inline const QString pickFlipStatus = QStringLiteral("選擇 翻頁區");
inline const QString pickMainStatus = QStringLiteral("選擇主顯區");

// Storage capacity.
inline const QString capacityPromptHead = QStringLiteral("翻頁區最大幕:1~"); // & M with sign place
inline const QString capacityTitle = QStringLiteral("輸入翻頁區的實際幕數");
inline const QString capacityDefault = QStringLiteral("1");
// A zone of no size, or results beyond what the calculation can hold: one line instead of
// the page counts.
inline const QString capacityNoMainZone = QStringLiteral("主顯區大小為0,不能計算存儲量!");
inline const QString capacityNoFlipZone = QStringLiteral("翻頁區大小為0,不能計算存儲量!");
inline const QString capacityOutOfRange = QStringLiteral("數值超出範圍,不能計算存儲量!");

// Clock positions.
inline const QString clockSending = QStringLiteral("發送時鐘顯示的坐標(x,y);");
inline const QString clockSent = QStringLiteral(" SEND OK!");
inline const QString clockFace = QStringLiteral("細明體");

// Clock font download.
inline const QString fontHint = QStringLiteral("先調入時種用字庫J_Q.BIN\r\n");
inline const QString fontDefaultFile = QStringLiteral("j_q.bin");
// A trailing blank no file name has, so a name still equal to it means the dialog was
// cancelled.
inline const QString fontPreset = QStringLiteral("j_q.bin ");
inline const QString fontFilter = QStringLiteral("字庫文件(*.BIN)|*.BIN");
inline const QString fontDialogTitle = QStringLiteral("先放字庫文件到程序目錄下! ");
inline const QString fontFileHead = QStringLiteral("字庫文件="); // & length with sign place
inline const QString fontFileTail = QStringLiteral(" 字節");
inline const QString fontSending = QStringLiteral("下載字庫...");
inline const QString fontSent = QStringLiteral("SEND OK!");
inline const QString fontMissing = QStringLiteral("字庫文件不存在,不能發送!");
inline const QString fontUnreadable = QStringLiteral("字庫文件不能讀,不能發送!");
inline const QString fontTooLarge = QStringLiteral("字庫文件應小於16777216字節,不能發送!");
inline const QString fontReadFailed = QStringLiteral("讀字庫文件出錯,發送中止!");

// Send all parameters.
inline const QString sendAllQuestion = QStringLiteral("設置好所有參數(時鐘字庫要先調入),發送?");

// The refusal of a value that gives no byte: the box's name and what it may hold.
inline QString blockValueRange(const QString &name, const QString &range)
{
    return name + QStringLiteral("應為") + range + QStringLiteral(",不能發送!");
}
// A list with nothing selected.
inline QString blockNothingChosen(const QString &name)
{
    return QStringLiteral("未選") + name + QStringLiteral(",不能發送!");
}
// A clock X position and the common offset below 0 (255 and more send 255).
inline QString blockBelowZero(const QString &name)
{
    return name + QStringLiteral("不能小於0,不能發送!");
}

} // namespace texts
