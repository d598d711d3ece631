#pragma once
// Texts of the main window's send commands and link menus, byte for byte as the operators know
// them, and the texts of the refusals that keep a send bound to fail off the line.
#include <QString>

namespace texts
{

// Send of all pages.
inline const QString sendQuestion = QStringLiteral("將幕號調到需要顯示的最後1幕, 發送?");
inline const QString sendingPage = QStringLiteral("發送:"); // & page & "/" & last page
inline const QString sendingFlash = QStringLiteral("發送FLASH幕="); // & frame
inline const QString sendingFlashTotal = QStringLiteral(", 總幕數="); // & page of the transfer

// Clear screen.
inline const QString clearing = QStringLiteral("LED屏幕清屏");

// A send that would fail part-way is refused before its first byte, so the message stored on
// the sign is not erased by it.
inline const QString refusePageCount = QStringLiteral("總幕數應為1~255,不能發送!");
inline const QString refuseAddress = QStringLiteral("LED屏地址號應為0~255,不能發送!");
inline const QString refuseNoBoard = QStringLiteral("未選控制卡類型,不能發送!");
inline const QString refuseBoard = QStringLiteral("控制卡類型不對,不能發送!");
inline const QString refuseSignLength = QStringLiteral("LED屏長度太小,不能發送!");
inline const QString refuseSettings = QStringLiteral("波特率或校驗位不對,不能發送!");
// A wait the window's timer cannot hold (above 65535 ms, or below 0).
inline const QString refuseEraseWait
    = QStringLiteral("bak1等擦除Flash時間不對(0~65535毫秒),不能發送!");
inline const QString refuseWriteWait = QStringLiteral("bak2寫Flash時間不對(0~65535毫秒),不能發送!");

// Port menus.
inline const QString portPrompt = QStringLiteral("輸入COM口數字1~15;");
inline const QString portTitle = QStringLiteral("輸入COM口");
inline const QString portDefault = QStringLiteral("1");
inline const QString portRefused = QStringLiteral("COM口數字不對,未改變!");
inline const QString portSearchHead = QStringLiteral("COM:");

// Baud rate and parity.
inline const QString baudPrompt
    = QStringLiteral("可選波特率:9600,19200,57600,2400,4800,1200,38400,28800, 115200...");
inline const QString baudTitle = QStringLiteral("SELECT BAUD RATE");
inline const QString baudUnit = QStringLiteral("BPS(位/秒)");
inline const QString baudRefused = QStringLiteral("波特率不對,未改變!");
inline const QString parityPrompt
    = QStringLiteral("數據校驗位:M(Mark),N(None),E(Even),O(Odd),S(Space);常用=M,網絡/無線=N");
inline const QString parityTitle = QStringLiteral("數據校驗方式");
inline const QString parityRefused = QStringLiteral("校驗位不對,未改變!");
inline const QString baudCaptionHead = QStringLiteral("LUMTARA  PLAY FILE:");

} // namespace texts
