#pragma once
// The main program's side of the network hand-over: the exchange files go to the share folder
// and the program waits for the watcher's reply. The window asks the question and shows the
// texts; everything else is here, with the clock, the wait, the cancel test and the
// page-settings file handed in.
#include "core/services/window_services.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace exchange
{

// The main window's texts of the hand-over.
inline constexpr char kHandOverQuestion[]
    = "將傳送[TAVLOX.TXT],[TAVLOX.RGY],[TAVLOX.RTF/SET],[*.BMP] 到網絡共享目錄) , 傳送?";
inline constexpr char kSendOk[] = "SEND OK!";
inline constexpr char kNotReadYet[] = "已送到共享目錄 ,但LED電腦未讀取!";
inline constexpr char kSendFailed[] = "發送失敗T!,請重發...";
inline constexpr char kCancelled[] = "網絡傳送已取消!";
// %1: a file name.
inline constexpr char kFileMissing[] = "[%1]不存在,未傳送!";
inline constexpr char kFileNotWritten[] = "[%1]寫入失敗,未傳送!";
inline constexpr char kCopyFailed[] = "[%1]傳送到共享目錄失敗!";
// A file that does not reach the share, for each cause: in the program folder no regular file
// or changed while it was copied; in the share a link (another PC may point it anywhere), an
// entry that is no regular file, or a full disk.
inline constexpr char kFileNotRegular[] = "[%1]不是普通文件,未傳送!";
inline constexpr char kFileChanging[] = "[%1]正在寫入,未傳送!";
inline constexpr char kShareLinkNotWritten[] = "共享目錄中的[%1]是鏈接,未傳送!";
inline constexpr char kShareNotRegularNotWritten[] = "共享目錄中的[%1]不是普通文件,未傳送!";
inline constexpr char kShareNoRoom[] = "共享目錄空間不足,[%1]未傳送!";
// The share's stamp file that cannot hold a reply any more: the wait for it ends.
inline constexpr char kShareLinkNotRead[] = "共享目錄中的[%1]是鏈接,未讀取!";
inline constexpr char kShareNotRegularNotRead[] = "共享目錄中的[%1]不是普通文件,未讀取!";
inline constexpr char kShareTooLargeNotRead[] = "共享目錄中的[%1]太大,未讀取!";
// %1: the share folder as typed.
inline constexpr char kShareEmpty[] = "未輸入網絡共享目錄!";
inline constexpr char kShareWindowsName[] = "共享目錄[%1]是Windows網絡名,請輸入已掛載的目錄路徑!";
inline constexpr char kShareNotFound[] = "共享目錄[%1]不存在!";
inline constexpr char kShareOwnFolder[] = "共享目錄[%1]是本程序目錄!";

// The share folder question.
inline constexpr char kShareTitle[] = "網絡共享目錄";
inline constexpr char kSharePrompt[] = "輸入: 網絡共享目錄:  \"/mnt/LEDPC/LED/\";";
// What the answer to the share folder question makes of `sharepath`: the answer exactly as
// typed, or nothing (keep the folder) when it is empty or only blanks, as Cancel gives.
std::optional<QString> shareFolderAnswer(const QString &answer);

// The status text for a share folder that cannot be used, "" when it can.
QString shareFolderProblemText(const QString &sharePath, const QString &programFolder);

// What the main window keeps between hand-overs. A hand-over started while another waits
// shares it: the later stamp replaces the earlier, and the reply to it ends both.
struct HandOverState {
    QString netstamp; // the stamp of the last request that reached the share folder
    QString retstamp; // line 1 of the reply copy as last read, "" when that read failed
};

// The window's page-settings file: closed for the copy (so its records are on the disk and
// the copy takes them whole), reopened for the current text right after it.
struct PageSettingsAccess {
    std::function<void()> closePageSettings;
    std::function<void()> reopenPageSettings;
};

// Pauses of the wait: while the share holds no readable stamp file, and while it holds the
// request the watcher has not answered yet.
inline constexpr int kShareRetryMs = 500;
inline constexpr int kNotReadYetMs = 1000;

enum class HandOverEnd {
    Sent, // the watcher's reply came: "SEND OK!"
    Refused, // share folder unusable, an exchange file missing, the stamp not written
    CopyFailed, // a file did not reach the share folder; the stamp was not handed over
    Superseded, // the share holds another stamp: "發送失敗T!,請重發..."
    ReplyRefused, // the share's stamp file became a link, no regular file or too large
    Cancelled,
    Quitting, // the program is ending; nothing more is shown
};

struct HandOverResult {
    HandOverEnd end = HandOverEnd::Refused;
    QStringList copied; // the names that reached the share folder, in the order they went
};

// The hand-over after the operator's Yes. Copies TAVLOX.RGY, TAVLOX.RTF, TAVLOX.SET and every
// picture of `programFolder` to the share folder, each whole or not at all, and the stamp
// file last, so that a watcher never sees the new stamp with an incomplete set; then polls
// the share's stamp file (through the reply copy TAVLOXRET.TXT) until the watcher answers the
// stamp. The request is never copied again, so it cannot overwrite the watcher's reply. The
// window's stop flag, tested before every look at the share folder, abandons the wait; its
// clock stamps the request. A stamp file that is missing or changes while it is read is waited
// for; one that has become an entry no reply can come through (a link, no regular file, a file
// larger than any stamp file) ends the wait with its cause.
HandOverResult handOver(const QString &programFolder, const QString &sharePath,
    HandOverState &state, services::WindowServices &window, const PageSettingsAccess &pages);

} // namespace exchange
