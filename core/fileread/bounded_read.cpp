/*
 * Takes looks at files from their stat data and opens or reads only regular ones. readBounded gets
 * its descriptor and look from openRegularFile, holds the size against the bound, and only then
 * allocates and reads exactly that many bytes. A failure comes back as a ReadProblem with a text.
 * A caller that does its own reading can use openRegularFile and compare its look with a later one
 * from lookAtOpen.
 */
#include "core/fileread/bounded_read.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files
{
namespace
{

FileLook lookOf(const struct stat &st)
{
    FileLook look;
    look.device = st.st_dev;
    look.inode = st.st_ino;
    look.size = static_cast<qint64>(st.st_size);
    // Seconds and nanoseconds in one number: 2 s and 5 ns give 2000000005, so two writes within
    // one second can still differ.
    look.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    look.ctimeNs = static_cast<qint64>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return look;
}

QString causeText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

void fail(ReadProblem what, ReadProblem *problem, QString *error, const QString &text)
{
    if (problem)
        *problem = what;
    if (error)
        *error = text;
}

// The entry at `native`; a link is looked at itself under Links::Refuse.
bool statEntry(const QByteArray &native, Links links, struct stat *st)
{
    return (links == Links::Refuse ? ::lstat(native.constData(), st)
                                   : ::stat(native.constData(), st))
        == 0;
}

} // namespace

std::optional<FileLook> lookAt(const QString &path, Links links)
{
    struct stat st;
    if (!statEntry(QFile::encodeName(path), links, &st))
        return std::nullopt;
    return lookOf(st);
}

std::optional<FileLook> lookAtOpen(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return lookOf(st);
}

QString readProblemText(ReadProblem problem, const QString &path, qint64 maxBytes)
{
    switch (problem) {
    case ReadProblem::None:
        return QString();
    case ReadProblem::Missing:
        return QStringLiteral("%1: no such file").arg(path);
    case ReadProblem::Link:
        return QStringLiteral("%1 is a link, not read").arg(path);
    case ReadProblem::NotRegular:
        return QStringLiteral("%1 is no regular file, not read").arg(path);
    case ReadProblem::TooLarge:
        return QStringLiteral("%1 is larger than %2 bytes, not read").arg(path).arg(maxBytes);
    case ReadProblem::Unreadable:
        return QStringLiteral("%1 cannot be read").arg(path);
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn about
    // an enumerator that is not handled.
    return QString();
}

int openRegularFile(const QString &path, Links links, int extraFlags, FileLook *look,
    ReadProblem *problem, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    // Without blocking: opening a FIFO for reading would wait for a writer that never comes.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | extraFlags;
    // The open itself fails with ELOOP when the last part of the path is a link, so nothing can
    // swap one in between a check and the open.
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = ::open(native.constData(), flags);
    if (fd < 0) {
        // Saved at once, since the stat call and the text building below may overwrite errno.
        const int err = errno;
        struct stat st;
        if (err == ENOENT || err == ENOTDIR)
            fail(ReadProblem::Missing, problem, error, readProblemText(ReadProblem::Missing, path));
        else if (err == ELOOP && links == Links::Refuse)
            fail(ReadProblem::Link, problem, error, readProblemText(ReadProblem::Link, path));
        // A socket cannot be opened at all, a device node perhaps not by us: either is there,
        // and is no file.
        else if (statEntry(native, links, &st) && !S_ISREG(st.st_mode))
            fail(ReadProblem::NotRegular, problem, error,
                readProblemText(ReadProblem::NotRegular, path));
        else
            fail(ReadProblem::Unreadable, problem, error,
                QStringLiteral("cannot read %1: %2").arg(path, causeText(err)));
        return -1;
    }
    struct stat st;
    // Asked of the descriptor, so the answer holds for the file opened even if its name is
    // replaced meanwhile. Folders and FIFOs do open with these flags and are turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(ReadProblem::NotRegular, problem, error,
            readProblemText(ReadProblem::NotRegular, path));
        return -1;
    }
    const int mode = ::fcntl(fd, F_GETFL);
    // F_SETFL sets the status flags as a whole, so the others are handed back as they were read.
    if (mode >= 0)
        ::fcntl(fd, F_SETFL, mode & ~O_NONBLOCK);
    if (look)
        *look = lookOf(st);
    if (problem)
        *problem = ReadProblem::None;
    // The caller now owns the descriptor and must close it.
    return fd;
}

ReadOutcome readBounded(const QString &path, qint64 maxBytes, Links links)
{
    ReadOutcome out;
    const int fd = openRegularFile(path, links, 0, &out.look, &out.problem, &out.error);
    if (fd < 0)
        return out;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    // A size equal to the bound passes: with maxBytes 100, a file of 100 bytes is read and one of
    // 101 refused.
    if (out.look.size > maxBytes) {
        out.problem = ReadProblem::TooLarge;
        out.error = readProblemText(ReadProblem::TooLarge, path, maxBytes);
        return out;
    }
    out.bytes.resize(static_cast<qsizetype>(out.look.size));
    qint64 got = 0;
    // One byte past the size seen at open tells a file that grew while it was read.
    for (;;) {
        // An empty file comes here at once and succeeds with no bytes. For 10 bytes read as 4 and
        // 6, got reaches 10 and this read must return 0.
        if (got == out.bytes.size()) {
            char extra;
            const ssize_t n = ::read(fd, &extra, 1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n != 0) {
                out.problem = ReadProblem::Unreadable;
                out.error = QStringLiteral("%1 changed while it was read").arg(path);
                out.bytes.clear();
                return out;
            }
            break;
        }
        // A read may return less than asked, so the next one goes on at got. The count asked for
        // is above 0 here, so a result of 0 means end of file.
        const ssize_t n
            = ::read(fd, out.bytes.data() + got, static_cast<size_t>(out.bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            out.problem = ReadProblem::Unreadable;
            out.error = QStringLiteral("cannot read %1: %2").arg(path, causeText(errno));
            out.bytes.clear();
            return out;
        }
        // The file ended before the size seen at open, so it shrank; the part already read is
        // dropped.
        if (n == 0) {
            out.problem = ReadProblem::Unreadable;
            out.error = QStringLiteral("%1 changed while it was read").arg(path);
            out.bytes.clear();
            return out;
        }
        got += n;
    }
    return out;
}

} // namespace files
