#pragma once
// A sign controller on a pseudo-terminal, for end-to-end tests. It links the pty as "COM1"
// (or another name) of a sign folder, so a program opening port 1 there talks to it; it
// records what arrives, with arrival times, decodes page transfers for a board type and sign
// size, and answers each complete page transfer with 55 AA n, a scripted reply, or nothing.
//
// What it cannot see: parity bits (a pty carries none), and when a settings change happened
// relative to the bytes (it can read only the line's settings now, of which a pty keeps the
// baud rate but not the parity). It does see when the sender clears its input.
#include "tests/sim/transfer_decoder.h"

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

    // Sends bytes to the port now.
    void send(const QByteArray &bytes);

    QByteArray received() const;
    QList<Arrival> arrivals() const;
    QList<DecodedFrame> frames() const;
    QList<DecodedFrame> transfers() const; // complete page transfers only
    int inputClears() const; // how often the sender has emptied its input
    int repliesSent() const;
    // Forgets what has arrived, the clears and the replies.
    void clear();

    // Block until the condition holds or the time is up (true when it holds).
    bool waitForBytes(int count, int timeoutMs) const;
    bool waitForTransfers(int count, int timeoutMs) const;
    bool waitForReplies(int count, int timeoutMs) const;
    bool waitForInputClears(int count, int timeoutMs) const;

    // The baud rate the line is set to now, as the pty shows it.
    std::optional<int> lineBaud() const;

private:
    void run();
    void handleArrival();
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
    int m_clears = 0;
    int m_clearsAtLastReply = 0;
    int m_answered = 0; // complete transfers answered (or passed over with no reply)
    int m_replies = 0;
};

} // namespace sim
