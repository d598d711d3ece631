#pragma once
// Status texts of the senders, byte for byte as the operators know them. Several senders and
// both programs show them, so they live here once.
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

// Any sender of the main window while another holds the line.
inline const QString portBusy = QStringLiteral("串口被占用!");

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
inline const ReplyTexts autoReply { QStringLiteral("#LED：RETURN OK！"),
    QStringLiteral("#LED：RETURN ERROR！"), QStringLiteral("NO RETURN！") };

} // namespace texts
