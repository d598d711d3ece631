#pragma once
// The files of the network hand-over and their forms. The main program (author side) writes a
// request into the stamp file and copies it with the exchange files to the share folder; the
// watcher on the sign PC pulls them, has the automatic sender send them, and answers in the
// same stamp file. The programs meet only through these files, so every name and line that
// crosses between them is here, once.
#include "core/fileread/bounded_read.h"
#include "core/files/atomicfile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace exchange
{

inline constexpr char kStampFile[] = "TAVLOX.TXT";
inline constexpr char kPlayFile[] = "TAVLOX.RGY";
inline constexpr char kTextFile[] = "TAVLOX.RTF";
inline constexpr char kSettingsFile[] = "TAVLOX.SET";
inline constexpr char kReplyCopy[] = "TAVLOXRET.TXT";
inline constexpr char kLastStampFile[] = "TAVLOXB.TXT";
inline constexpr char kStatusFile[] = "RET.TXT";

// Line 2 of the stamp file's reply form.
inline constexpr char kReplyOk[] = "SEND LED OK!";
// Line 1 of the sender status file: written by the watcher before it starts the sender, then
// by the sender when it has sent, or when it could not send.
inline constexpr char kStatusPlease[] = "PLEASE SEND LED...";
inline constexpr char kStatusOk[] = "SEND LED OK...";
inline constexpr char kStatusErrorPrefix[] = "SEND LED ERROR";

// The exchange files other than the stamp file and the pictures, in the order they travel.
QStringList dataFileNames();

// mm-dd-yyyy directly followed by hh:mm:ss (24-hour clock), 18 characters.
QString handOverStamp(const QDateTime &when);
// The date and time of a stamp; nullopt for a text of any other form.
std::optional<QDateTime> parseHandOverStamp(const QString &stamp);
// The stamp for a hand-over started at `now`. The stamp counts in whole seconds and the
// watcher takes an equal stamp for one it has handled, so a hand-over never reuses the second
// of the one before: when `now` is not later than `previous` (a stamp, or "" for none), the
// stamp is `previous` plus one second.
QString nextHandOverStamp(const QDateTime &now, const QString &previous);

// Stamp file contents as the system writes them (each line ends with CR LF).
// Request: the stamp. Reply: the stamp as read, "SEND LED OK!", an empty line.
QStringList requestLines(const QString &stamp);
QStringList replyLines(const QString &stamp);

// Lines 1 and 2 of a stamp file (line 2 "" when it has only one); nullopt when the file is
// missing or cannot be read, or is a link under Links::Refuse (a stamp file in the share),
// and then `problem`, when given, says why. An empty file reads as an empty line 1.
struct StampFile {
    QString stamp;
    QString line2;
    bool isReply() const { return line2 == QLatin1String(kReplyOk); }
};
std::optional<StampFile> readStampFile(const QString &path,
    files::Links links = files::Links::Follow, files::ReadProblem *problem = nullptr);

// What line 1 of the sender status file says. A file that is missing, empty or cannot be read
// (the sender may be replacing it just now) says nothing yet.
enum class SenderStatus { NotYet, Sent, Failed };
SenderStatus readSenderStatus(const QString &path);

// The pictures of a folder: the names of its entries that end in ".bmp" in any letter case,
// sorted by name. Of the program folder only its files count (links to files too), and no
// hidden one; of a share every entry of such a name counts (a link, a FIFO, a folder, a name
// starting with "." or one that is no plain name), so that one that cannot be taken is named,
// not passed over.
enum class PictureEntries { Files, All };
QStringList pictureNames(const QString &folder, PictureEntries entries = PictureEntries::Files);

// Why an entry of the share is not taken, or a file of the hand-over is not written: one set
// of causes, which the watcher and the main program each name in their own texts.
enum class Refusal {
    None,
    Link,
    NotRegular, // a folder, a FIFO, a socket, a device
    TooLarge, // larger than any file of its kind
    NotPlainName, // a name with a folder in it, a control character or one the code page lacks
    StillBeingWritten, // changed since the first look, or while it was copied
    NoRoom, // the disk that takes the copy is full
    Other, // missing, unreadable, or a write that failed for another reason
};
Refusal refusalOf(files::CopyProblem problem);
Refusal refusalOf(files::ReadProblem problem);
// Whether waiting cannot help: the entry stays what it is until somebody replaces it.
bool lasting(Refusal refusal);

// The share folder as the play file holds it (line 15), made a folder path of this system.
// "/" and "\" both separate folders and a trailing one may be left out; a relative path is
// taken from `baseFolder`. A Windows share name ("\\PC\LED\"), a drive path ("Z:\LED\"), an
// empty text and a folder that is `baseFolder` itself are refused: this system reaches a
// share through the folder it is mounted on, and a share that is the own folder would let
// files be copied onto themselves (and the watcher delete the pictures it has just "moved").
struct ShareFolder {
    enum class Problem { None, Empty, WindowsShare, NotFound, OwnFolder };
    Problem problem = Problem::None;
    QString folder; // absolute, ending in "/"; set when problem is None
};
ShareFolder resolveShareFolder(const QString &sharePath, const QString &baseFolder);

} // namespace exchange
