#include "core/files/atomicfile.h"

#include "core/lang/codepage.h"
#include "core/lang/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files
{
namespace
{

void setError(QString *error, const QString &what, const QString &path, int err)
{
    if (error)
        *error = QStringLiteral("%1 %2: %3")
                     .arg(what, path, QString::fromLocal8Bit(std::strerror(err)));
}

// The file a write to `path` must replace: under Links::Follow the target of a symlink, else
// `path` itself.
QString targetOf(const QString &path, Links links)
{
    const QFileInfo fi(path);
    if (links == Links::Follow && fi.isSymLink()) {
        if (fi.exists())
            return fi.canonicalFilePath();
        const QString target = fi.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return fi.absoluteFilePath();
}

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The temporary files of our naming for `target`: "." + its name + "." + 8 hex digits +
// ".tmp". One that is still there when the file is saved next was left by a save that was
// killed, and is removed then.
void removeStaleTemporaries(const QString &target)
{
    const QFileInfo fi(target);
    const QString prefix = QStringLiteral(".") + fi.fileName() + QStringLiteral(".");
    const QRegularExpression form(
        QStringLiteral("^%1[0-9a-f]{8}\\.tmp$").arg(QRegularExpression::escape(prefix)));
    const QDir folder(fi.absolutePath());
    const QStringList names = folder.entryList(
        { prefix + QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!form.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat st;
        // Only a file of our own: a link of that name is left alone, not followed.
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.constData());
    }
}

// A temporary file in the target's folder; removed again unless committed.
class TempFile
{
public:
    TempFile(const QString &target, Links links)
        : m_target(target)
        , m_links(links)
    {
    }
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    bool create(QString *error, CopyProblem *problem = nullptr)
    {
        const QFileInfo fi(m_target);
        struct stat old;
        const QByteArray target = QFile::encodeName(m_target);
        const bool exists = (m_links == Links::Refuse ? ::lstat(target.constData(), &old)
                                                      : ::stat(target.constData(), &old))
            == 0;
        if (exists && m_links == Links::Refuse && !S_ISREG(old.st_mode)) {
            const bool link = S_ISLNK(old.st_mode);
            if (problem)
                *problem = link ? CopyProblem::DestinationLink : CopyProblem::DestinationNotRegular;
            if (error)
                *error = link ? QStringLiteral("%1 is a link, not written").arg(m_target)
                              : QStringLiteral("%1 is no regular file, not written").arg(m_target);
            return false;
        }
        const bool replacing = exists && S_ISREG(old.st_mode);
        // The rename needs only the folder's permission, so it would replace a file that the
        // operator made read-only. Root passes every permission test: for it a file without any
        // write bit is the read-only one.
        if (replacing
            && ((old.st_mode & 0222) == 0
                || (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0
                    && errno == EACCES))) {
            fail(error, QStringLiteral("cannot write"), EACCES);
            return false;
        }
        removeStaleTemporaries(m_target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = fi.absolutePath() + QStringLiteral("/.") + fi.fileName()
                + QStringLiteral(".%1.tmp").arg(
                    QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
            const QByteArray encoded = QFile::encodeName(name);
            // 0666 less the umask, as a newly created file gets.
            m_fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_name = encoded;
                if (replacing && !keepOwnerAndMode(old, error))
                    return false;
                return true;
            }
            if (errno != EEXIST) {
                fail(error, QStringLiteral("cannot create a file beside"), errno);
                return false;
            }
        }
        fail(error, QStringLiteral("cannot create a file beside"), EEXIST);
        return false;
    }

    // The new file takes the old one's owner, group and mode; the owner first, since a change of
    // owner clears the set-id bits. A file that cannot keep its owner is not replaced; a group
    // the running user cannot give stays the user's own.
    bool keepOwnerAndMode(const struct stat &old, QString *error)
    {
        struct stat now;
        if (::fstat(m_fd, &now) != 0) {
            fail(error, QStringLiteral("cannot write"), errno);
            return false;
        }
        if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
            if (::fchown(m_fd, old.st_uid, old.st_gid) != 0 && now.st_uid != old.st_uid) {
                fail(error, QStringLiteral("cannot keep the owner of"), errno);
                return false;
            }
        }
        // Best effort: a shared folder's file system may take no modes at all, and a write
        // there must still go through.
        ::fchmod(m_fd, old.st_mode & 07777);
        return true;
    }

    bool write(const char *data, size_t size, QString *error)
    {
        if (writeAll(m_fd, data, size))
            return true;
        fail(error, QStringLiteral("cannot write"), errno);
        return false;
    }

    qint64 size() const
    {
        struct stat st;
        return ::fstat(m_fd, &st) == 0 ? static_cast<qint64>(st.st_size) : -1;
    }

    bool commit(QString *error)
    {
        if (::fsync(m_fd) != 0) {
            fail(error, QStringLiteral("cannot write"), errno);
            return false;
        }
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            fail(error, QStringLiteral("cannot write"), errno);
            return false;
        }
        if (::rename(m_name.constData(), QFile::encodeName(m_target).constData()) != 0) {
            fail(error, QStringLiteral("cannot replace"), errno);
            return false;
        }
        m_name.clear();
        // The rename itself reaches the disk with the folder.
        const QByteArray dir = QFile::encodeName(QFileInfo(m_target).absolutePath());
        const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
    }

    // The disk (or the user's quota) was full: the cause of the last failure.
    bool outOfRoom() const { return m_errno == ENOSPC || m_errno == EDQUOT; }

private:
    void fail(QString *error, const QString &what, int err)
    {
        m_errno = err;
        setError(error, what, m_target, err);
    }

    QString m_target;
    Links m_links;
    QByteArray m_name;
    int m_fd = -1;
    int m_errno = 0;
};

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    TempFile tmp(targetOf(path, Links::Follow), Links::Follow);
    return tmp.create(error)
        && tmp.write(bytes.constData(), static_cast<size_t>(bytes.size()), error)
        && tmp.commit(error);
}

namespace
{

CopyProblem copyProblemOf(ReadProblem problem)
{
    switch (problem) {
    case ReadProblem::None:
        return CopyProblem::None;
    case ReadProblem::Missing:
        return CopyProblem::SourceMissing;
    case ReadProblem::Link:
        return CopyProblem::SourceLink;
    case ReadProblem::NotRegular:
        return CopyProblem::SourceNotRegular;
    case ReadProblem::TooLarge:
        return CopyProblem::SourceTooLarge;
    case ReadProblem::Unreadable:
        return CopyProblem::SourceUnreadable;
    }
    return CopyProblem::SourceUnreadable;
}

} // namespace

CopyOutcome copyFile(const QString &source, const QString &destination, const CopyRules &rules)
{
    CopyOutcome out;
    auto failed = [&out](CopyProblem problem, const QString &text) {
        out.problem = problem;
        out.error = text;
        return out;
    };
    FileLook atOpen;
    ReadProblem readProblem = ReadProblem::None;
    const int in = openRegularFile(source, rules.source, 0, &atOpen, &readProblem, &out.error);
    if (in < 0) {
        out.problem = copyProblemOf(readProblem);
        return out;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { in };
    if (rules.maxBytes >= 0 && atOpen.size > rules.maxBytes)
        return failed(CopyProblem::SourceTooLarge,
            readProblemText(ReadProblem::TooLarge, source, rules.maxBytes));
    const QString changed = QStringLiteral("%1 changed while it was copied").arg(source);
    if (rules.expected && *rules.expected != atOpen)
        return failed(CopyProblem::SourceChanged, changed);
    TempFile tmp(targetOf(destination, rules.destination), rules.destination);
    CopyProblem createProblem = CopyProblem::WriteFailed;
    QString error;
    if (!tmp.create(&error, &createProblem))
        return failed(tmp.outOfRoom() ? CopyProblem::NoRoom : createProblem, error);
    const auto writeFailed = [&] {
        return failed(tmp.outOfRoom() ? CopyProblem::NoRoom : CopyProblem::WriteFailed, error);
    };
    char buf[65536];
    qint64 copied = 0;
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(CopyProblem::SourceUnreadable,
                QStringLiteral("cannot read %1: %2")
                    .arg(source, QString::fromLocal8Bit(std::strerror(errno))));
        }
        copied += n;
        // A file that grows past its bound while it is copied is as changed as one that grows.
        if (copied > atOpen.size)
            return failed(CopyProblem::SourceChanged, changed);
        if (!tmp.write(buf, static_cast<size_t>(n), &error))
            return writeFailed();
    }
    // The file as it was opened, read to its end: no writer touched it meanwhile.
    const std::optional<FileLook> atEnd = lookAtOpen(in);
    if (!atEnd || *atEnd != atOpen || copied != atOpen.size)
        return failed(CopyProblem::SourceChanged, changed);
    if (tmp.size() != copied)
        return failed(CopyProblem::WriteFailed,
            QStringLiteral("copy of %1 to %2 is incomplete").arg(source, destination));
    if (!tmp.commit(&error))
        return writeFailed();
    return out;
}

bool copyFileAtomically(const QString &source, const QString &destination, QString *error)
{
    const CopyOutcome out = copyFile(source, destination);
    if (!out.ok() && error)
        *error = out.error;
    return out.ok();
}

bool writeAnsiLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, textfile::ansiLinesBytes(lines), error);
}

bool writeAnsiText(const QString &path, const QString &text, QString *error)
{
    return writeFileAtomically(path, cp::encode(text), error);
}

} // namespace files
