/*
 * Plays the sign controller at the master end of a pseudo-terminal, whose slave is linked into a
 * folder under a port name for the sender to open. After start, a thread polls the master, appends
 * what arrives to one growing buffer, has it decoded into blocks and answers those that call for a
 * reply. The sender's input clears are noted with their place in the buffer, as they end some
 * blocks and release some replies. Tests set the layouts and replies and read copies of the
 * results from their own thread. One mutex guards this shared state, and the waitFor functions
 * sleep until the thread reports a change.
 */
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

// The asm headers supply the request numbers and termios2 but declare no function. C linkage binds
// this declaration to the C library's ioctl.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace sim
{
namespace
{

// Reads errno, so it has to be called directly after the failed call, before another one can
// change the value.
QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// A write may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is repeated; on another error the remaining bytes are dropped and the caller is
// not told.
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

quint8 at(const QByteArray &s, qsizetype i)
{
    // Without the cast a byte from 0x80 up would be negative where char is signed, and comparing
    // it with 0xFE would fail.
    return quint8(s[i]);
}

// Adds up the stream bytes of a complete transfer from its decoded parts: address, preamble if
// there was one, header, page count, modes, rows and clock. For one 16 x 2 page that is 1 + 0 + 2
// + 1 + 1 + 4 + 18 = 27. decodeBlocks uses it to find the byte after the transfer.
qsizetype transferLength(const DecodedFrame &f)
{
    qsizetype n = 1 + (f.preamble ? 20 : 0) + 2 + 1 + f.modes.size() + f.clock.size();
    for (const DecodedPage &page : f.pages)
        for (const DecodedPage::Row &row : page.rows)
            n += row.bytes.size();
    return n;
}

constexpr int kTimingLines = 100;
constexpr int kTimingRecord = 11;

} // namespace

// Cuts the stream into blocks one after another: the head gives address and command, the command
// decides how much payload to take, and the next block starts right behind it. Only the last block
// can be unfinished, because the loop ends there. The positions in clearsAt count from the start
// of s and have to be in ascending order, since the first one that fits is used.
QList<DecodedBlock> decodeBlocks(const QByteArray &s, const SignGeometry &geometry,
    const TableLayout &layout, const QList<qsizetype> &clearsAt)
{
    QList<DecodedBlock> blocks;
    qsizetype pos = 0;
    while (pos < s.size()) {
        const qsizetype start = pos;
        DecodedBlock b;
        const FrameHead head = readFrameHead(s, pos);
        b.address = head.address;
        b.preamble = head.preamble;
        // The head itself is cut off, so there is no command yet; the block stands for the bytes
        // still to come.
        if (head.kind == FrameHead::Kind::Incomplete) {
            blocks.append(b);
            break;
        }
        if (head.kind == FrameHead::Kind::Unknown) {
            b.payload = s.mid(head.next);
            blocks.append(b);
            break;
        }
        b.command = head.command;
        pos = head.next;
        // Takes n payload bytes when they are all in; false (the frame unfinished) otherwise.
        auto take = [&](qsizetype n) {
            // A short payload is kept as far as it goes and uses up the stream, so the loop cannot
            // take its bytes for a new block.
            if (pos + n > s.size()) {
                b.payload += s.mid(pos);
                pos = s.size();
                return false;
            }
            b.payload += s.mid(pos, n);
            pos += n;
            return true;
        };
        // False means the byte is not in yet. When it is, it is consumed and the block counts as
        // finished whatever its value; b.endMarker tells whether it really was FE.
        auto endMarker = [&] {
            if (pos >= s.size())
                return false;
            b.endMarker = at(s, pos++) == 0xFE;
            return true;
        };
        switch (b.command) {
        case 0xAA: {
            // decodeStream reads the head again, so it is given the block from its start and not
            // from pos. With no frame found, value(0) yields a default one.
            b.transfer = decodeStream(s.mid(start), geometry).value(0);
            b.finished = b.transfer.complete;
            pos = b.finished ? start + transferLength(b.transfer) : s.size();
            break;
        }
        case 0xAB:
            b.finished = take(12);
            break;
        case 0xCC:
            b.finished = take(10);
            break;
        case 0xA5:
            b.finished = take(14);
            break;
        case 0xEE:
            b.finished = true;
            break;
        case 0xDD: {
            // Digit codes carry no length, so the first clear at or after the payload's start
            // marks their end. A clear directly behind the head gives an empty but finished block.
            qsizetype end = -1;
            for (qsizetype c : clearsAt)
                if (c >= pos) {
                    end = c;
                    break;
                }
            if (end < 0 || end > s.size()) {
                // Asks for one byte more than is left, which makes take fail by design: the rest
                // goes into the payload and the block stays unfinished until a clear is known.
                take(s.size() - pos + 1);
                break;
            }
            b.finished = take(end - pos);
            break;
        }
        case 0x5A: {
            // The four bytes are the font code and the length. Until all of them are in, the
            // length must not be read.
            if (!take(4))
                break;
            b.fontCode = quint8(b.payload[0]);
            // The high byte comes first: 01 11 70 gives 65536 + 4352 + 112 = 70000.
            b.fontLength = qint64(quint8(b.payload[1])) * 65536 + quint8(b.payload[2]) * 256
                + quint8(b.payload[3]);
            const bool data = take(b.fontLength);
            b.fontData = b.payload.mid(4);
            // The marker is looked for only when the data is complete; the other order could
            // consume a font byte as the marker.
            b.finished = data && endMarker();
            break;
        }
        case 0xBB:
            if (layout.kind == TableLayout::Kind::Timing) {
                const bool data = take(kTimingLines * kTimingRecord);
                // Runs for a partial table too, but lists whole records only: 25 bytes give two
                // records, and the last 3 stay in the payload.
                for (qsizetype i = 0; i + kTimingRecord <= b.payload.size(); i += kTimingRecord)
                    b.timingRecords.append(b.payload.mid(i, kTimingRecord));
                b.finished = data && endMarker();
            } else {
                const int entry = layout.widePages ? 4 : 2;
                // A negative segment count is treated as 0, and a table of 0 segments is finished
                // at once.
                b.finished = take(qsizetype(qMax(layout.segments, 0)) * entry);
                for (qsizetype i = 0; i + entry <= b.payload.size(); i += entry) {
                    auto u = [&](qsizetype k) { return int(quint8(b.payload[i + k])); };
                    b.segments.append(layout.widePages
                            ? qMakePair(u(0) * 256 + u(1), u(2) * 256 + u(3))
                            : qMakePair(u(0), u(1)));
                }
            }
            break;
        default:
            // The same request for one byte too many as for digit codes, since the length of this
            // command is not known.
            take(s.size() - pos + 1);
            break;
        }
        // Counts from the address byte, preamble and end marker included, so a caller can add
        // lengths up to find the end of the last finished block.
        b.length = pos - start;
        blocks.append(b);
        if (!b.finished)
            break;
    }
    return blocks;
}

ControllerSimulator::ControllerSimulator(const QString &signFolder, const QString &linkName)
    : m_folder(signFolder)
    , m_linkName(linkName)
{
}

ControllerSimulator::~ControllerSimulator()
{
    // The thread uses the master and the pipe, so it has to be joined before they are closed. The
    // link is removed only if it still leads to this terminal; one that has since been replaced is
    // left alone.
    stop();
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_slavePath)
        QFile::remove(m_linkPath);
    for (int fd : { m_slave, m_master, m_wake[0], m_wake[1] })
        if (fd >= 0)
            ::close(fd);
}

// Sets up the terminal, the link, the wake pipe and last the thread, which relies on all of them.
// On failure it leaves the reason in m_error and returns false; what was opened by then is closed
// by the destructor.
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
        // This also turns off line mode, so the sender can read single bytes at once and not only
        // after a line end.
        t.c_lflag = 0; // no echo: what the controller sends must not come back to it
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        ::ioctl(m_slave, TCSETS2, &t);
    }

    m_linkPath = QDir(m_folder).filePath(m_linkName);
    // A link left from an earlier run is replaced, while a real file of that name is refused and
    // kept. The link test comes first because exists follows links and is false for one whose
    // target is gone.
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
    // Not joinable means never started or already stopped, so a second call, such as the
    // destructor's, does nothing.
    if (!m_thread.joinable())
        return;
    // The thread sleeps in poll without a timeout; a byte in the pipe is what wakes it to end.
    const char c = 'q';
    (void)!::write(m_wake[1], &c, 1);
    m_thread.join();
}

void ControllerSimulator::run()
{
    char buf[8192];
    for (;;) {
        // Waits for the terminal and the wake pipe together. The pipe is looked at first, so a
        // stop takes effect even while data is waiting.
        struct pollfd p[2] = { { m_master, POLLIN, 0 }, { m_wake[0], POLLIN, 0 } };
        const int r = ::poll(p, 2, -1);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0 || (p[1].revents & POLLIN))
            return;
        if (!(p[0].revents & POLLIN))
            continue;
        // In packet mode each read starts with a status byte. It is zero when data follows, which
        // therefore begins at buf + 1; otherwise it holds flags and no data.
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (buf[0] == TIOCPKT_DATA) {
                const QByteArray bytes(buf + 1, n - 1);
                m_received.append(bytes);
                m_arrivals.append({ std::chrono::steady_clock::now(), bytes });
                decodeReceived();
            } else if (buf[0] & TIOCPKT_FLUSHREAD) {
                // The line reports a flush ahead of the data still waiting to be read, though
                // that data was written before the flush: take it in first.
                drainPendingData();
                // What came before the flush is decoded before it is counted, so a read-back
                // that arrives in the same pass as the sender's clear takes that clear as the
                // one made for its answer.
                decodeReceived();
                ++m_clears;
                // The clear is stored as a position in the received stream, which is how
                // decodeBlocks can later end a digit code block there.
                m_clearsAt.append(m_received.size());
                // Decoded a second time because the new clear may have finished a block that had
                // no end before.
                decodeReceived();
            }
        }
        // Called with the lock released, since handleArrival takes the same mutex and it is not
        // recursive.
        handleArrival();
    }
}

// Reads until a poll with no waiting time finds nothing more. The caller holds the mutex and
// decodes afterwards; here bytes and clears are only recorded, in the order they are read.
void ControllerSimulator::drainPendingData()
{
    char buf[8192];
    for (;;) {
        struct pollfd p = { m_master, POLLIN, 0 };
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
            return;
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n <= 0)
            return;
        if (buf[0] != TIOCPKT_DATA) {
            if (buf[0] & TIOCPKT_FLUSHREAD) {
                ++m_clears;
                m_clearsAt.append(m_received.size());
            }
            continue;
        }
        const QByteArray bytes(buf + 1, n - 1);
        m_received.append(bytes);
        m_arrivals.append({ std::chrono::steady_clock::now(), bytes });
    }
}

// Starts over from the first byte, because a new geometry or table layout can move the borders of
// blocks already found. The caller holds the mutex.
void ControllerSimulator::decodeAll()
{
    m_blocks.clear();
    m_blocksEnd = 0;
    decodeReceived();
}

// Brings frames, blocks and read-back marks up to date with the buffer; the caller holds the
// mutex. m_blocksEnd is the offset just behind the last finished block, and decoding of blocks
// resumes there.
void ControllerSimulator::decodeReceived()
{
    m_frames = decodeStream(m_received, m_geometry);
    // A finished frame never changes as more arrives, so only the rest is read again.
    if (!m_blocks.isEmpty() && !m_blocks.last().finished)
        m_blocks.removeLast();
    // decodeBlocks sees only the rest of the stream, so clears are shifted to match: with
    // m_blocksEnd at 7, one at 10 becomes 3. Clears before that point belong to finished blocks
    // and are left out.
    QList<qsizetype> clears;
    for (qsizetype c : m_clearsAt)
        if (c >= m_blocksEnd)
            clears.append(c - m_blocksEnd);
    for (const DecodedBlock &b :
        decodeBlocks(m_received.mid(m_blocksEnd), m_geometry, m_layout, clears)) {
        m_blocks.append(b);
        if (b.finished)
            m_blocksEnd += b.length;
    }
    // Each new read-back request gets as its mark the number of clears counted so far. Its answer
    // is due when the count rises above that. Existing marks are not changed by decoding again.
    int readBacks = 0;
    for (const DecodedBlock &b : m_blocks)
        readBacks += b.command == 0xEE && b.finished;
    while (m_readBackMarks.size() < readBacks)
        m_readBackMarks.append(m_clears);
}

// Takes no lock, because the wait functions call it while they already hold the mutex.
int ControllerSimulator::finishedCount(quint8 command) const
{
    int n = 0;
    for (const DecodedBlock &b : m_blocks)
        n += b.command == command && b.finished;
    return n;
}

// Works out under the lock which replies are due and sends them after releasing it, so a slow
// write does not hold up the tests' calls. The m_...Answered counters say how many of each kind
// have been dealt with, so a block is not answered again on the next arrival.
void ControllerSimulator::handleArrival()
{
    QByteArray out;
    Responder responder;
    QByteArray received;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A responder replaces all the built-in replies. It gets everything received so far, not
        // just the newest bytes, and is called again after each arrival or clear.
        if (m_responder) {
            responder = m_responder;
            received = m_received;
        } else {
            QList<DecodedFrame> transfers;
            QList<quint8> segmentTables; // the address of each
            for (const DecodedBlock &b : m_blocks) {
                if (b.command == 0xAA && b.finished)
                    transfers.append(b.transfer);
                // A timing table gets no reply; only the segment form is collected here.
                if (b.command == 0xBB && b.finished && m_layout.kind == TableLayout::Kind::Segments)
                    segmentTables.append(b.address);
            }
            // The segment table's sender waits for the reply without clearing its input first.
            while (m_segmentsAnswered < segmentTables.size()) {
                if (m_replyKind == ReplyKind::Standard) {
                    // A set address wins over the block's own: with m_address at 9, a table sent
                    // to 7 is answered 55 AA 09.
                    const int n = m_address >= 0 ? m_address : segmentTables[m_segmentsAnswered];
                    out.append(char(0x55)).append(char(0xAA)).append(char(n));
                } else if (m_replyKind == ReplyKind::Scripted) {
                    out.append(m_reply);
                }
                if (m_replyKind != ReplyKind::None)
                    ++m_replies;
                // Advances even when no reply is configured, so switching replies on later does
                // not answer old tables.
                ++m_segmentsAnswered;
            }
            // The read-back's sender clears its input before it waits for the answer.
            while (m_readBacksAnswered < m_readBackMarks.size()
                && m_clears > m_readBackMarks[m_readBacksAnswered]) {
                // Sent whatever the reply kind is set to, and not counted in m_replies.
                out.append(m_readBackReply);
                ++m_readBacksAnswered;
            }
            const int complete = int(transfers.size());
            while (m_answered < complete) {
                // In this mode each reply needs a clear newer than the one the last reply used.
                // The transfer stays pending, and the clear's own arrival brings the loop back
                // here.
                if (m_replyAt == ReplyAt::InputCleared && m_clears <= m_clearsAtLastReply)
                    break;
                int seen = 0;
                for (const DecodedFrame &f : transfers) {
                    if (!f.complete)
                        continue;
                    // Counts through the transfers to the first one not yet answered: with
                    // m_answered at 2, two are passed over and the third is used.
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
    // Runs without the lock, so a responder may call the simulator's own getters without a
    // deadlock.
    if (responder)
        out = responder(received);
    if (!out.isEmpty())
        writeAll(m_master, out);
    // Wakes the waiting tests on each pass, also when nothing was sent, since they may be waiting
    // for bytes, blocks or clears.
    m_changed.notify_all();
}

void ControllerSimulator::setGeometry(const SignGeometry &geometry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_geometry = geometry;
    // Bytes already received are read again with the new geometry. Replies that become due by this
    // go out only with the next arrival, as they are sent from the thread.
    decodeAll();
}

void ControllerSimulator::setTableLayout(const TableLayout &layout)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_layout = layout;
    decodeAll();
}

void ControllerSimulator::setReadBackReply(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readBackReply = bytes;
}

void ControllerSimulator::setAddress(int address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A negative value stands for no fixed address: replies then name the address found in the
    // block.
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
    // Transfers that arrive now are still ticked off as answered, so a reply set later does not
    // apply to them.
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
    // An empty responder brings the built-in replies back.
    m_responder = std::move(responder);
}

void ControllerSimulator::send(const QByteArray &bytes)
{
    // Writes from the caller's thread at once, with no regard to reply settings, and does not
    // count as a reply.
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
    // Holds unfinished frames and other commands as well; transfers gives only complete page
    // transfers.
    return m_frames;
}

QList<DecodedFrame> ControllerSimulator::transfers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<DecodedFrame> out;
    for (const DecodedBlock &b : m_blocks)
        if (b.command == 0xAA && b.finished)
            out.append(b.transfer);
    return out;
}

QList<DecodedBlock> ControllerSimulator::blocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocks;
}

QList<DecodedBlock> ControllerSimulator::finishedBlocks(quint8 command) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<DecodedBlock> out;
    for (const DecodedBlock &b : m_blocks)
        if (b.command == command && b.finished)
            out.append(b);
    return out;
}

int ControllerSimulator::readBacksAnswered() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readBacksAnswered;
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
    // Buffer, blocks, marks and counters are reset together, because the counters index the blocks
    // and the marks are compared with m_clears. Geometry, layout, address and reply settings stay.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
    m_arrivals.clear();
    m_frames.clear();
    m_blocks.clear();
    m_blocksEnd = 0;
    m_clearsAt.clear();
    m_readBackMarks.clear();
    m_readBacksAnswered = 0;
    m_segmentsAnswered = 0;
    m_clears = 0;
    m_clearsAtLastReply = 0;
    m_answered = 0;
    m_replies = 0;
}

// Checks the predicate at once and again after each notification, and returns its last value on a
// timeout. It runs with the mutex held, so it may use finishedCount or the members but not the
// public getters, which would lock again.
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
    return waitFor(timeoutMs, [&] { return finishedCount(0xAA) >= count; });
}

bool ControllerSimulator::waitForBlocks(quint8 command, int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return finishedCount(command) >= count; });
}

bool ControllerSimulator::waitForReplies(int count, int timeoutMs) const
{
    // A reply is counted before its bytes are written, so a test that reads them still has to wait
    // for its input.
    return waitFor(timeoutMs, [&] { return m_replies >= count; });
}

bool ControllerSimulator::waitForInputClears(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return m_clears >= count; });
}

std::optional<int> ControllerSimulator::lineBaud() const
{
    struct termios2 t;
    // Asked on the master, the call reports the slave's settings, which are the ones the sender
    // made. There is no value before the terminal is open.
    if (m_master < 0 || ::ioctl(m_master, TCGETS2, &t) != 0)
        return std::nullopt;
    // c_ospeed holds the rate as a plain number, so one without a B constant, such as 28800, is
    // reported too.
    return int(t.c_ospeed);
}

} // namespace sim
