#pragma once
// The system's texts that core returns or that more than one program shows, byte for byte as
// the operators know them, so a typo cannot hide in a copy. Each program keeps its own
// captions and prompts in its own texts.h.
#include <QString>

namespace texts
{

// What a sender shows for the controller reply: n (with its leading blank) and `good` or
// `wrong`, or `none` when no reply came.
struct ReplyTexts {
    QString good;
    QString wrong;
    QString none;
};

// The program folder's default play file and default text: its stem, its text file and its
// page-settings file.
inline const QString defaultPlayFile = QStringLiteral("CONFIG.RGY");
inline const QString defaultStem = QStringLiteral("SEND");
inline const QString defaultText = QStringLiteral("SEND.RTF");
inline const QString defaultPageSettings = QStringLiteral("SEND.SET");
// The text-file label and play-file line 9 start with this before the stem.
inline const QString stemPrefix = QStringLiteral("FILE:");

// Any sender of the main window while another holds the line.
inline const QString portBusy = QStringLiteral("串口被占用!");

// Any sender of the main and the settings window whose line went away once its frame was
// open (a write that failed, a cable or adapter pulled): no port to choose anew.
inline const QString lineLost = QStringLiteral("串口連線中斷,發送未完成!");

// Send of all pages.
inline const QString sendPortError = QStringLiteral("打開串口錯誤,請另選!");
inline const ReplyTexts sendReply { QStringLiteral("號屏 返回OK!"),
    QStringLiteral("號屏 返回誤碼!"), QStringLiteral("發送完成!") };

// Clear screen.
inline const QString clearPortError = QStringLiteral("打開COM口出錯,換COM口試!");
inline const ReplyTexts clearReply { QStringLiteral("#清屏OK,返回OK!"),
    QStringLiteral("#清屏OK,返回誤碼!"), QStringLiteral("清屏OK!") };

// Scheduled send and synchronised play.
inline const QString scheduledPortError = QStringLiteral("不能打開COM口,換個COM口試下!");
inline const ReplyTexts lineReply { QStringLiteral("#LED:返回OK!"),
    QStringLiteral("#LED:返回誤碼!"), QStringLiteral("發送完成!") };

// Senders of the settings window.
inline const QString settingsPortError = QStringLiteral("打開串口錯誤,另選串口!");
inline const ReplyTexts segmentReply { QStringLiteral("#LED 返回 OK!"),
    QStringLiteral("#LED 返回誤碼!"), QStringLiteral("發送完成, 無返回!") };

// The automatic sender (its texts carry full-width colons and exclamation marks, and the port
// error a trailing blank).
inline const QString autoPortError = QStringLiteral("OPEN COM PORT ERROR! ");
inline const QString autoLineLost = QStringLiteral("COM PORT LOST DURING SEND! ");
inline const ReplyTexts autoReply { QStringLiteral("#LED：RETURN OK！"),
    QStringLiteral("#LED：RETURN ERROR！"), QStringLiteral("NO RETURN！") };

// ---- the main window's send commands and link menus --------------------------------------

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
