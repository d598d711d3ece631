#pragma once
// Reading files whose content comes from outside: the sign folder is filled by the operator, by
// the watcher from a share another PC writes, and by copies of old folders. A reader opens only
// a regular file, without blocking (a FIFO in the folder must not stop the program), and takes
// no more than a bound that fits what the sign can show, checked before anything is allocated.
#include <QByteArray>
#include <QString>
#include <optional>

#include <sys/types.h>

namespace files
{

// The largest file of each kind a reader takes.
namespace bound
{
// A play file holds 62 short lines; its pointer, stamp and status files a line or three.
inline constexpr qint64 kPlayFile = 1 << 20;
// A text: 9999 pages of a large sign in the Windows control's RTF.
inline constexpr qint64 kText = 16 << 20;
// Line files: the tables of the settings window, the timing tables, the page starts.
inline constexpr qint64 kLineFile = 4 << 20;
// A 24-bit picture of the largest sign the programs draw (9999 x 999 dots), with room to spare.
inline constexpr qint64 kPicture = 64 << 20;
// A page picture's dots; the decoder allocates this many 32-bit dots before a row is read.
inline constexpr qint64 kPictureDots = 16 << 20;
// 9999 records of 30 bytes.
inline constexpr qint64 kPageSettings = 9999 * 30;
// A movie, also once inflated.
inline constexpr qint64 kMovie = 256 << 20;
} // namespace bound

// Whether a link may stand where the file is expected. The operator's own links in the sign
// folder (a text kept elsewhere on purpose) are followed; in a share written by another PC a
// link would let that PC read or replace any file this program can reach.
enum class Links { Follow, Refuse };

enum class ReadProblem {
    None,
    Missing,
    Link, // a link where Links::Refuse
    NotRegular, // a FIFO, a device, a folder
    TooLarge,
    Unreadable,
};

// What a reader saw of a file when it opened it; two looks that differ mean the file changed.
struct FileLook {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    bool operator==(const FileLook &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && mtimeNs == o.mtimeNs
            && ctimeNs == o.ctimeNs;
    }
    bool operator!=(const FileLook &o) const { return !(*this == o); }
};

// The look of `path` without opening it; a link is looked at itself under Links::Refuse.
std::optional<FileLook> lookAt(const QString &path, Links links = Links::Follow);

struct ReadOutcome {
    ReadProblem problem = ReadProblem::None;
    QByteArray bytes;
    FileLook look; // at open, set when the file was opened
    QString error; // names the path and the cause; "" when the read succeeded
    bool ok() const { return problem == ReadProblem::None; }
};

// The whole content of a regular file of at most `maxBytes` bytes. A file that grows past the
// bound, shrinks or is replaced while it is read fails as Unreadable.
ReadOutcome readBounded(const QString &path, qint64 maxBytes, Links links = Links::Follow);

// A descriptor open for reading on the regular file at `path`, in blocking mode again for the
// reads; -1 with `problem` and `error` set otherwise. `look` receives its fstat.
int openRegularFile(const QString &path, Links links, int extraFlags, FileLook *look,
    ReadProblem *problem, QString *error);

// The look of an open descriptor.
std::optional<FileLook> lookAtOpen(int fd);

// The text for a read problem of `path`.
QString readProblemText(ReadProblem problem, const QString &path, qint64 maxBytes = 0);

} // namespace files
