#include "tests/sim/controller_simulator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace sim
{
namespace
{

QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

void writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= n;
    }
}

} // namespace

ControllerSimulator::ControllerSimulator(const QString &signFolder, const QString &linkName)
    : m_folder(signFolder)
    , m_linkName(linkName)
{
}

ControllerSimulator::~ControllerSimulator()
{
    stop();
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_slavePath)
        QFile::remove(m_linkPath);
    for (int fd : { m_slave, m_master, m_wake[0], m_wake[1] })
        if (fd >= 0)
            ::close(fd);
}

bool ControllerSimulator::start()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        m_error = systemError(QStringLiteral("pseudo-terminal"));
        return false;
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        m_error = systemError(QStringLiteral("pseudo-terminal name"));
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(name);

    // Packet mode: a read of the master tells, besides the data, when the other side has
    // flushed its input, which is how the sender's clear of its input shows.
    int one = 1;
    if (::ioctl(m_master, TIOCPKT, &one) != 0) {
        m_error = systemError(QStringLiteral("packet mode"));
        return false;
    }
    // Holding the slave open keeps the master readable while the sender's port is closed
    // (a frame closes and reopens it) and keeps the slave's settings between its opens.
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_slave < 0) {
        m_error = systemError(m_slavePath);
        return false;
    }
    struct termios2 t;
    if (::ioctl(m_slave, TCGETS2, &t) == 0) {
        t.c_iflag = 0;
        t.c_oflag = 0;
        t.c_lflag = 0; // no echo: what the controller sends must not come back to it
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        ::ioctl(m_slave, TCSETS2, &t);
    }

    m_linkPath = QDir(m_folder).filePath(m_linkName);
    const QFileInfo old(m_linkPath);
    if (old.isSymLink())
        QFile::remove(m_linkPath);
    else if (old.exists()) {
        m_error = QStringLiteral("%1 exists and is no link").arg(m_linkPath);
        return false;
    }
    if (::symlink(name, QFile::encodeName(m_linkPath).constData()) != 0) {
        m_error = systemError(m_linkPath);
        return false;
    }
    if (::pipe2(m_wake, O_CLOEXEC) != 0) {
        m_error = systemError(QStringLiteral("pipe"));
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void ControllerSimulator::stop()
{
    if (!m_thread.joinable())
        return;
    const char c = 'q';
    (void)!::write(m_wake[1], &c, 1);
    m_thread.join();
}

void ControllerSimulator::run()
{
    char buf[8192];
    for (;;) {
        struct pollfd p[2] = { { m_master, POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
        const int r = ::poll(p, 2, -1);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || (p[1].revents & POLLIN))
            return;
        if (!(p[0].revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (buf[0] == TIOCPKT_DATA) {
                const QByteArray bytes(buf + 1, n - 1);
                m_received.append(bytes);
                m_arrivals.append({ std::chrono::steady_clock::now(), bytes });
                m_frames = decodeStream(m_received, m_geometry);
            } else if (buf[0] & TIOCPKT_FLUSHREAD) {
                ++m_clears;
            }
        }
        handleArrival();
    }
}

void ControllerSimulator::handleArrival()
{
    QByteArray out;
    Responder responder;
    QByteArray received;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_responder) {
            responder = m_responder;
            received = m_received;
        } else {
            int complete = 0;
            for (const DecodedFrame &f : m_frames)
                complete += f.complete;
            while (m_answered < complete) {
                if (m_replyAt == ReplyAt::InputCleared && m_clears <= m_clearsAtLastReply)
                    break;
                int seen = 0;
                for (const DecodedFrame &f : m_frames) {
                    if (!f.complete)
                        continue;
                    if (seen++ != m_answered)
                        continue;
                    if (m_replyKind == ReplyKind::Standard) {
                        const int n = m_address >= 0 ? m_address : f.address;
                        out.append(char(0x55)).append(char(0xAA)).append(char(n));
                    } else if (m_replyKind == ReplyKind::Scripted) {
                        out.append(m_reply);
                    }
                    break;
                }
                if (m_replyKind != ReplyKind::None)
                    ++m_replies;
                ++m_answered;
                m_clearsAtLastReply = m_clears;
            }
        }
    }
    if (responder)
        out = responder(received);
    if (!out.isEmpty())
        writeAll(m_master, out);
    m_changed.notify_all();
}

void ControllerSimulator::setGeometry(const SignGeometry &geometry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_geometry = geometry;
    m_frames = decodeStream(m_received, m_geometry);
}

void ControllerSimulator::setAddress(int address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_address = address;
}

void ControllerSimulator::setStandardReply()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replyKind = ReplyKind::Standard;
}

void ControllerSimulator::setReply(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replyKind = ReplyKind::Scripted;
    m_reply = bytes;
}

void ControllerSimulator::setNoReply()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replyKind = ReplyKind::None;
}

void ControllerSimulator::setReplyAt(ReplyAt when)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replyAt = when;
}

void ControllerSimulator::setResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responder = std::move(responder);
}

void ControllerSimulator::send(const QByteArray &bytes)
{
    writeAll(m_master, bytes);
}

QByteArray ControllerSimulator::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

QList<ControllerSimulator::Arrival> ControllerSimulator::arrivals() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrivals;
}

QList<DecodedFrame> ControllerSimulator::frames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

QList<DecodedFrame> ControllerSimulator::transfers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<DecodedFrame> out;
    for (const DecodedFrame &f : m_frames)
        if (f.complete)
            out.append(f);
    return out;
}

int ControllerSimulator::inputClears() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clears;
}

int ControllerSimulator::repliesSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies;
}

void ControllerSimulator::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_arrivals.clear();
    m_frames.clear();
    m_clears = 0;
    m_clearsAtLastReply = 0;
    m_answered = 0;
    m_replies = 0;
}

template <class Pred> bool ControllerSimulator::waitFor(int timeoutMs, Pred pred) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

bool ControllerSimulator::waitForBytes(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return m_received.size() >= count; });
}

bool ControllerSimulator::waitForTransfers(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] {
        int n = 0;
        for (const DecodedFrame &f : m_frames)
            n += f.complete;
        return n >= count;
    });
}

bool ControllerSimulator::waitForReplies(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return m_replies >= count; });
}

bool ControllerSimulator::waitForInputClears(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return m_clears >= count; });
}

std::optional<int> ControllerSimulator::lineBaud() const
{
    struct termios2 t;
    if (m_master < 0 || ::ioctl(m_master, TCGETS2, &t) != 0)
        return std::nullopt;
    return int(t.c_ospeed);
}

} // namespace sim
