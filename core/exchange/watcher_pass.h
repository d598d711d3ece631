#pragma once
// The watcher's side of the network hand-over: one pass of its watch. It fetches the share's
// stamp file and, for a request it has not handled, pulls the exchange files into the sign
// folder, starts the automatic sender, waits for its answer in RET.TXT and writes the reply
// into the share's stamp file. The window runs the passes once a second and hands in its
// status box, its waits, its stop flag and the sender's process.
#include "core/files/diskspace.h"
#include "core/services/window_services.h"

#include <QString>
#include <functional>
#include <optional>

namespace exchange
{

// The watcher's status texts. Those that follow a folder and a file name start with their
// blanks ("/mnt/led/" "TAVLOX.TXT" " NO EXIST!").
inline constexpr char kWatchNoStamp[] = " NO EXIST!";
inline constexpr char kWatchFileMissing[] = "  NO EXIST!";
inline constexpr char kWatchNewInfo[] = " NEW LED INFO !";
inline constexpr char kWatchRelmosMissing[] = "RELMOS.EXE  NO EXIST!";
inline constexpr char kWatchRelmosOk[] = "RELMOS SEND OK!";
inline constexpr char kWatchReplied[] = "READ AND SEND LED_DAT OK ! ";
inline constexpr char kWatchStopped[] = " STOP !";
inline constexpr char kWatchCopyError[] = "  COPY ERROR!";
inline constexpr char kWatchWriteError[] = "  WRITE ERROR!";
inline constexpr char kWatchNotSent[] = " NOT SENT!";
inline constexpr char kWatchRelmosError[] = "RELMOS SEND ERROR!";
inline constexpr char kWatchRelmosNoAnswer[] = "RELMOS ENDED WITHOUT ANSWER!";
inline constexpr char kWatchRelmosTimeOut[] = "RELMOS TIME OUT!";
inline constexpr char kWatchShareEmpty[] = "NO LED INFO PATH! (LINE 15 OF CONFIG.RGY)";
inline constexpr char kWatchShareWindows[]
    = " IS A WINDOWS SHARE NAME! GIVE THE FOLDER THE SHARE IS MOUNTED ON";
inline constexpr char kWatchShareOwn[] = " IS THE SIGN FOLDER!";
// A share entry that is not taken, one text for each cause (after the folder and the name).
inline constexpr char kWatchLinkRefused[] = "  IS A LINK, NOT READ!";
inline constexpr char kWatchNotRegular[] = "  IS NO REGULAR FILE, NOT READ!";
inline constexpr char kWatchTooLarge[] = "  IS TOO LARGE, NOT READ!";
inline constexpr char kWatchNotPlainName[] = "  IS NO PLAIN NAME, NOT READ!";
inline constexpr char kWatchChanging[] = "  IS STILL BEING WRITTEN, NOT READ!";
inline constexpr char kWatchNoRoom[] = "  IS TOO LARGE FOR THE DISK, NOT READ!";
// A stamp file whose line 1 is no hand-over stamp is no request.
inline constexpr char kWatchNoStampForm[] = "  HOLDS NO HAND-OVER STAMP, NOT READ!";
// The share's stamp file that the reply is not written into, for each cause.
inline constexpr char kWatchLinkNotWritten[] = "  IS A LINK, NOT WRITTEN!";
inline constexpr char kWatchNotRegularNotWritten[] = "  IS NO REGULAR FILE, NOT WRITTEN!";
inline constexpr char kWatchTooLargeNotWritten[] = "  IS TOO LARGE, NOT WRITTEN!";
inline constexpr char kWatchNoRoomNotWritten[] = "  IS TOO LARGE FOR THE DISK, NOT WRITTEN!";
// A hand-over refused whole, before anything is pulled. %1: its megabytes (rounded up), %2:
// those free on the sign PC's disk (rounded down); or %1: its pictures, %2: the most it may hold.
inline constexpr char kWatchHandOverTooLarge[]
    = "NEW LED INFO OF %1 MB TOO LARGE FOR THE DISK (%2 MB FREE), NOT READ!";
inline constexpr char kWatchTooManyPictures[]
    = "NEW LED INFO OF %1 PICTURES, MORE THAN %2, NOT READ!";

// The most a hand-over may bring: it must leave this much room on the sign PC's disk, and it
// may hold this many pictures.
inline constexpr qint64 kLeastFreeBytes = qint64(64) << 20;
inline constexpr int kMostPictures = 1024;

// The status text for a share folder the watch cannot start with (empty, a Windows share name,
// the sign folder itself), "" when the watch can start. A folder that is not there yet is no
// such problem: it may be mounted later, and every pass looks again.
QString watchShareProblemText(const QString &sharePath, const QString &signFolder);

struct WatchState {
    // A request whose send failed: not pulled and sent again by this run of the watcher, which
    // would start the sender once a second for as long as the failure lasts.
    QString failedStamp;
    // A request whose sender was still running when the watch was stopped, and the clock time
    // at which the wait for it gives up. The next pass waits for that sender's answer: pulling
    // the request again would rewrite RET.TXT under it and start a second sender beside it.
    QString sendingStamp;
    qint64 sendingDeadlineMs = 0;
};

// The automatic sender as the watcher runs it.
struct SenderProcess {
    // Starts the automatic sender in the sign folder; false when it cannot be started.
    std::function<bool()> start;
    // Whether the sender started last is still running.
    std::function<bool()> running;
    // Milliseconds on a clock that only goes forward, also from one watch to the next.
    std::function<qint64()> clockMs;
};

struct WatchSettings {
    int statusPauseMs = 500; // between two reads of RET.TXT
    int shareRetryMs = 500; // while the share's stamp file cannot be read before the reply
    // The shortest time the watcher waits for the sender. The wait grows with the message:
    // this plus three times its estimated send time, so only a sender that hangs runs into it.
    qint64 relmosTimeoutMs = 15 * 60 * 1000;
    // Between the first look at a request's share files and their copy. A file that changes
    // meanwhile is still being written (a copy over the old one in place) and is taken at a
    // later pass, when it has stayed as it is.
    int settleMs = 1000;
    // The room left on the disk of a folder (files::freeBytes); nothing when it is not known.
    std::function<std::optional<qint64>(const QString &folder)> freeBytes = files::freeBytes;
};

// How long the sender takes to send the message of an exchange play file over its line:
// every page's bitmap at the file's baud rate, 11 bits a byte, plus the sender's own waits.
// 0 when the file lacks a line the count needs or gives no baud rate.
qint64 relmosSendEstimateMs(const QString &playFilePath);
// How long the watcher waits for the sender of that play file.
qint64 relmosTimeoutMs(const QString &playFilePath, const WatchSettings &settings);

enum class PassEnd {
    NoStamp, // the share holds no readable stamp file, it cannot be taken, or its line 1 is no
             // hand-over stamp
    NothingNew, // handled already, a reply, or a request that failed before
    Incomplete, // TAVLOX.RGY or TAVLOX.RTF did not arrive, a file could not be copied, was
                // refused (a link, no regular file, too large) or was still being written, or
                // the stamp file changed during the settling pause
    TooLarge, // the hand-over would leave too little room on the disk or holds too many
              // pictures: nothing was pulled
    PictureFailed, // a picture could not be copied; it stays in the share
    StatusNotWritten, // RET.TXT could not be prepared, so the sender was not started
    RelmosNotStarted,
    RelmosFailed, // "SEND LED ERROR..."
    RelmosNoAnswer, // ended without writing its answer
    RelmosTimedOut,
    Stopped, // the stop command came during a wait
    Quitting,
    Replied,
    Superseded, // sent; the share already holds a newer request, which the reply must not hide
    ReplyNotWritten,
};

PassEnd watchPass(const QString &signFolder, const QString &sharePath, WatchState &state,
    services::WindowServices &window, const SenderProcess &sender,
    const WatchSettings &settings = {});

} // namespace exchange
