#pragma once
// A sign controller on a pseudo-terminal, for end-to-end tests. It links the pty as "COM1"
// (or another name) of a sign folder, so a program opening port 1 there talks to it; it
// records what arrives, with arrival times, decodes page transfers for a board type and sign
// size, and answers each complete page transfer with 55 AA n, a scripted reply, or nothing.
//
// It also takes apart the settings window's blocks (attribute, zone, clock position, font
// download, digit codes, digit read-back, segment table and timing table), records them,
// answers a segment table with 55 AA n and a digit read-back with bytes the test chooses.
//
// What it cannot see: parity bits (a pty carries none), and when a settings change happened
// relative to the bytes (it can read only the line's settings now, of which a pty keeps the
// baud rate but not the parity). It does see when the sender clears its input.
#include "tests/sim/transfer_decoder.h"

#include <QPair>

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace sim
{

// The segment table and the timing table share the command byte 0xBB and nothing in the frame
// tells them apart, so the test says which one the controller is to expect.
struct TableLayout {
    enum class Kind { Segments, Timing };
    Kind kind = Kind::Segments;
    int segments = 100; // entries of a segment table
    bool widePages = false; // two bytes a page number (the ">256" option)
};

// One frame as the controller takes it, of any command.
struct DecodedBlock {
    quint8 address = 0;
    bool preamble = false;
    quint8 command = 0;
    // Every byte of the frame is in (a page transfer: complete). A frame that is not finished
    // is the last one of the stream.
    bool finished = false;
    // The bytes after the header up to the end marker (empty for a page transfer).
    QByteArray payload;
    bool endMarker = false; // 0xFE after the font download and the timing table
    qsizetype length = 0; // bytes of the frame on the line so far, end marker included

    DecodedFrame transfer; // page transfer (0xAA)

    // Font download (0x5A): the code byte, the length the three bytes announce (-1 until they
    // are in) and the font bytes so far.
    int fontCode = -1;
    qint64 fontLength = -1;
    QByteArray fontData;

    QList<QPair<int, int>> segments; // segment table (0xBB): start and end page of each entry
    QList<QByteArray> timingRecords; // timing table (0xBB): the 11 bytes of each line
};

// The frames of `stream`. The attribute (0xAB, 12 bytes), zone (0xCC, 10), clock position
// (0xA5, 14) and read-back (0xEE, none) blocks have fixed lengths; the font download and the
// timing table end with the byte after their data, where the end marker belongs; the digit
// codes (0xDD) carry no length and end where the sender cleared its input (`clearsAt`: the
// stream offsets at which it did). A frame of an unknown command takes the rest.
QList<DecodedBlock> decodeBlocks(const QByteArray &stream, const SignGeometry &geometry,
    const TableLayout &layout, const QList<qsizetype> &clearsAt = {});

class ControllerSimulator
{
public:
    struct Arrival {
        std::chrono::steady_clock::time_point at;
        QByteArray bytes;
    };

    // When the reply to a complete page transfer goes out. The main program's senders empty
    // their input right after the clock block and only then wait, so a reply sent at once
    // could be thrown away: for them wait for that clear. The automatic sender never clears.
    enum class ReplyAt { TransferEnd, InputCleared };

    // Called in the simulator's thread after every arrival with everything received since
    // start or clear(); bytes it returns are sent to the port. Replaces the reply rule.
    using Responder = std::function<QByteArray(const QByteArray &received)>;

    explicit ControllerSimulator(
        const QString &signFolder, const QString &linkName = QStringLiteral("COM1"));
    ~ControllerSimulator();
    ControllerSimulator(const ControllerSimulator &) = delete;
    ControllerSimulator &operator=(const ControllerSimulator &) = delete;

    // Opens the pty, makes the link (replacing an old symlink of that name) and starts
    // listening. False, with error(), when any of it fails.
    bool start();
    QString error() const { return m_error; }
    QString linkPath() const { return m_linkPath; }
    QString devicePath() const { return m_slavePath; }

    void setGeometry(const SignGeometry &geometry);
    // The controller's own address for 55 AA n; -1 (the default) answers with the address
    // byte of the transfer.
    void setAddress(int address);
    void setStandardReply();
    void setReply(const QByteArray &bytes);
    void setNoReply();
    void setReplyAt(ReplyAt when);
    void setResponder(Responder responder);
    void setTableLayout(const TableLayout &layout);
    // What the controller answers to each digit read-back (0xEE), after the sender has
    // cleared its input for the answer; empty (the default): no answer.
    void setReadBackReply(const QByteArray &bytes);

    // Sends bytes to the port now.
    void send(const QByteArray &bytes);

    QByteArray received() const;
    QList<Arrival> arrivals() const;
    QList<DecodedFrame> frames() const;
    QList<DecodedFrame> transfers() const; // complete page transfers only
    QList<DecodedBlock> blocks() const; // every frame, page transfers too
    QList<DecodedBlock> finishedBlocks(quint8 command) const;
    int readBacksAnswered() const;
    int inputClears() const; // how often the sender has emptied its input
    int repliesSent() const;
    // Forgets what has arrived, the clears and the replies.
    void clear();

    // Block until the condition holds or the time is up (true when it holds).
    bool waitForBytes(int count, int timeoutMs) const;
    bool waitForTransfers(int count, int timeoutMs) const;
    bool waitForReplies(int count, int timeoutMs) const;
    bool waitForInputClears(int count, int timeoutMs) const;
    bool waitForBlocks(quint8 command, int count, int timeoutMs) const;

    // The baud rate the line is set to now, as the pty shows it.
    std::optional<int> lineBaud() const;

private:
    void run();
    void handleArrival();
    void drainPendingData();
    void decodeReceived(); // what has arrived since the last finished frame
    void decodeAll();
    int finishedCount(quint8 command) const;
    void stop();
    template <class Pred> bool waitFor(int timeoutMs, Pred pred) const;

    QString m_folder;
    QString m_linkName;
    QString m_linkPath;
    QString m_slavePath;
    QString m_error;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = { -1, -1 };
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    SignGeometry m_geometry;
    int m_address = -1;
    enum class ReplyKind { Standard, Scripted, None } m_replyKind = ReplyKind::Standard;
    QByteArray m_reply;
    ReplyAt m_replyAt = ReplyAt::TransferEnd;
    Responder m_responder;
    QByteArray m_received;
    QList<Arrival> m_arrivals;
    QList<DecodedFrame> m_frames;
    TableLayout m_layout;
    QList<DecodedBlock> m_blocks;
    qsizetype m_blocksEnd = 0; // where the finished frames of m_blocks end in m_received
    QList<qsizetype> m_clearsAt; // stream offsets of the sender's input clears
    QByteArray m_readBackReply;
    QList<int> m_readBackMarks; // the clear count when each read-back had arrived
    int m_readBacksAnswered = 0;
    int m_segmentsAnswered = 0;
    int m_clears = 0;
    int m_clearsAtLastReply = 0;
    int m_answered = 0; // complete transfers answered (or passed over with no reply)
    int m_replies = 0;
};

} // namespace sim
