#include "core/serial/posix_serial_port.h"

#include "core/serial/line_flags.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// termios2 (any baud rate, CMSPAR) comes from the kernel headers, which clash with <termios.h>;
// this file therefore uses the tty ioctls directly.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace serial
{
namespace
{

QString systemError(const QString &what, int err = errno)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(err)));
}

bool isPseudoTerminalDevice(dev_t rdev)
{
    const unsigned m = major(rdev);
    // 136..143: Unix98 pty slaves; 3: the old BSD pty slaves.
    return (m >= 136 && m <= 143) || m == 3;
}

// A write that the line cannot take within this time is reported, not waited for forever:
// the time the bytes need at the baud rate (10 bits a byte), twice over, plus 2 s.
int writeTimeoutMs(qsizetype bytes, int baud)
{
    const qint64 lineMs = qint64(bytes) * 10 * 1000 / qMax(baud, 1);
    return int(qMin<qint64>(2000 + 2 * lineMs, 600000));
}

} // namespace

std::optional<QString> devicePath(int portNumber, const QString &programFolder)
{
    if (portNumber < 1)
        return std::nullopt;
    const QString name = QStringLiteral("COM%1").arg(portNumber);
    const QDir folder(programFolder.isEmpty() ? QStringLiteral(".") : programFolder);
    QStringList matches;
    const QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry == name)
            return folder.filePath(entry);
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            matches.append(entry);
    }
    if (!matches.isEmpty())
        return folder.filePath(matches.first());
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

PosixSerialPort::~PosixSerialPort()
{
    close();
}

Status PosixSerialPort::open(int portNumber, const QString &programFolder)
{
    if (isOpen())
        return Status::failure(QStringLiteral("port is already open"));
    const std::optional<QString> path = serial::devicePath(portNumber, programFolder);
    if (!path)
        return Status::failure(QStringLiteral("no port number %1").arg(portNumber));
    const QByteArray native = QFile::encodeName(*path);

    // Only a character device is opened: a FIFO or a file named COM1 would block or take the
    // bytes silently.
    struct stat st;
    if (::stat(native.constData(), &st) != 0)
        return Status::failure(systemError(*path));
    if (!S_ISCHR(st.st_mode))
        return Status::failure(QStringLiteral("%1 is not a serial device").arg(*path));

    // Non-blocking, so that a modem line cannot hold the open up.
    const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(systemError(*path));

    // TIOCEXCL keeps other processes out but not root; the advisory lock keeps out everyone
    // who asks, this program's other windows included.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return Status::failure(err == EWOULDBLOCK ? QStringLiteral("%1 is in use").arg(*path)
                                                  : systemError(*path, err));
    }
    if (::ioctl(fd, TIOCEXCL) != 0) {
        const int err = errno;
        ::close(fd);
        return Status::failure(err == ENOTTY
                ? QStringLiteral("%1 is not a serial device").arg(*path)
                : systemError(*path, err));
    }

    m_fd = fd;
    m_device = *path;
    m_pseudoTerminal = isPseudoTerminalDevice(st.st_rdev);
    const Status applied = apply(m_settings, false);
    if (!applied.ok()) {
        close();
        return applied;
    }
    return Status::success();
}

void PosixSerialPort::close()
{
    if (m_fd < 0)
        return;
    // Let the bytes written go out with the settings they were written under: a frame closes
    // the port and reopens it with other parity.
    ::ioctl(m_fd, TCSBRK, 1);
    // The exclusive flag belongs to the tty, not to this descriptor; left set it would lock
    // out the next open of a device that someone else still holds.
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
    m_pseudoTerminal = false;
    m_device.clear();
}

Status PosixSerialPort::setSettings(const PortSettings &settings)
{
    if (!settings.carried())
        return Status::failure(
            QStringLiteral("settings %1 cannot be carried").arg(settings.toString()));
    if (isOpen()) {
        const Status applied = apply(settings, true);
        if (!applied.ok())
            return applied;
    }
    m_settings = settings;
    return Status::success();
}

Status PosixSerialPort::apply(const PortSettings &settings, bool drainFirst)
{
    struct termios2 t;
    if (::ioctl(m_fd, TCGETS2, &t) != 0)
        return Status::failure(errno == ENOTTY
                ? QStringLiteral("%1 is not a serial device").arg(m_device)
                : systemError(m_device));
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF
        | IXANY | INPCK | IUCLC | IMAXBEL);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag = line::controlFlags(settings, t.c_cflag);
    t.c_ispeed = t.c_ospeed = speed_t(settings.baud);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // The drained form waits until the bytes written under the old settings have left: the
    // address byte must go out with mark parity before the line turns to space.
    if (::ioctl(m_fd, drainFirst ? TCSETSW2 : TCSETS2, &t) != 0)
        return Status::failure(
            systemError(QStringLiteral("%1: settings %2").arg(m_device, settings.toString())));

    // A driver takes what it can and reports success; only the read-back tells.
    struct termios2 back;
    if (::ioctl(m_fd, TCGETS2, &back) != 0)
        return Status::failure(systemError(m_device));
    const QString differs = line::mismatch(
        settings, line::settingsFromFlags(back.c_cflag, back.c_ospeed), m_pseudoTerminal);
    if (!differs.isEmpty())
        return Status::failure(QStringLiteral("%1: settings %2 not taken: %3")
                                   .arg(m_device, settings.toString(), differs));
    return Status::success();
}

Status PosixSerialPort::write(const QByteArray &bytes)
{
    if (!isOpen())
        return Status::failure(QStringLiteral("port is not open"));
    const int timeoutMs = writeTimeoutMs(bytes.size(), m_settings.baud);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n > 0) {
            data += n;
            left -= n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return Status::failure(systemError(m_device));
        // The driver's buffer is full: wait until it has room.
        struct pollfd p = { m_fd, POLLOUT, 0 };
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return Status::failure(systemError(m_device));
        if (r == 0)
            return Status::failure(
                QStringLiteral("%1: the line takes no more bytes").arg(m_device));
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            return Status::failure(QStringLiteral("%1: the line is gone").arg(m_device));
    }
    return Status::success();
}

Status PosixSerialPort::drain()
{
    if (!isOpen())
        return Status::failure(QStringLiteral("port is not open"));
    // Polled rather than tcdrain(): a line that never empties (an adapter pulled out) must not
    // hold the program for ever.
    int queued = 0;
    if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0)
        return Status::failure(systemError(m_device));
    const qint64 deadline
        = QDateTime::currentMSecsSinceEpoch() + writeTimeoutMs(queued, m_settings.baud);
    while (queued > 0) {
        if (QDateTime::currentMSecsSinceEpoch() > deadline)
            return Status::failure(QStringLiteral("%1: the line does not empty").arg(m_device));
        ::usleep(1000);
        if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0)
            return Status::failure(systemError(m_device));
    }
    // The queue count leaves out the byte in the transmitter itself.
    if (::ioctl(m_fd, TCSBRK, 1) != 0 && errno != EINTR)
        return Status::failure(systemError(m_device));
    return Status::success();
}

int PosixSerialPort::inBufferCount()
{
    if (!isOpen())
        return 0;
    int n = 0;
    if (::ioctl(m_fd, TIOCINQ, &n) != 0)
        return 0;
    return n;
}

void PosixSerialPort::clearInput()
{
    if (isOpen())
        ::ioctl(m_fd, TCFLSH, TCIFLUSH);
}

QByteArray PosixSerialPort::readAll()
{
    QByteArray out;
    if (!isOpen())
        return out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return out;
}

} // namespace serial
