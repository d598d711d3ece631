#pragma once
// The settings window's senders of parameter blocks: one controller frame (address byte, parity
// switch, preamble, 0x55 and the command byte), the block's payload one byte a write, and for
// some blocks the end marker or the controller reply. The line guard is asked first, so a send
// of either window that holds the line is never cut short; then every value of the block is
// checked, so nothing reaches the controller unless all of it can.
#include "core/blocks/checked.h"
#include "core/frame/frame.h"
#include "core/serial/serial_port.h"
#include "core/services/window_services.h"
#include "core/texts.h"
#include "core/transfer/link_guard.h"
#include "core/transfer/send_host.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace transfer
{

// One block send, step by step, for the senders that do more than frame and payload (the font
// download's waits and progress). Every step returns false once the send has ended; the result
// says how.
class BlockSend
{
public:
    // `paritySwitchWait` is the 100 ms pause after the address byte, which runs on the main
    // window's timer whichever window sends; the other waits run on `window`'s.
    BlockSend(serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window,
        frame::Link link, frame::Wait paritySwitchWait,
        QString failureText = texts::settingsPortError, QString lineLostText = texts::lineLost);
    BlockSend(const BlockSend &) = delete;
    BlockSend &operator=(const BlockSend &) = delete;

    // The line for this send; false when another sender holds it (texts::portBusy, two beeps).
    bool begin();
    // A value of the block that gives no byte: its text in the status box, nothing sent.
    void refuse(const QString &text);
    // The status box and the hourglass, then the frame up to 0x55 `command`. The address and
    // the settings are checked first: when either cannot go on the line the failure text shows
    // and nothing is opened.
    bool open(quint8 command, const QString &sendingText = QString());
    // Each byte one write.
    bool write(const QByteArray &bytes);
    // The line drained, then a wait on the window's timer. False also when the program ends.
    bool wait(int ms);
    // The port closed, the address settings, opened again, 0xFE.
    bool endMarker();
    // The reply wait of `ms` and its text in the status box.
    bool awaitReply(int ms, const texts::ReplyTexts &replyTexts);
    // The port's input emptied, the port closed and set back to the address settings, the
    // normal pointer; `sentText` in the status box (when not empty), `beeps` for the window.
    void finish(const QString &sentText, int beeps);
    // Ended on the operator's word: the port closed, the status box keeps what it shows.
    void stop();
    void show(const QString &text);

    services::WindowServices &window() { return m_window; }
    const frame::Link &link() const { return m_link; }
    const SendResult &result() const { return m_result; }

private:
    bool check(const serial::Status &status);

    serial::SerialPort &m_port;
    LinkGuard &m_guard;
    services::WindowServices &m_window;
    frame::Link m_link;
    frame::Wait m_paritySwitchWait;
    QString m_failureText;
    QString m_lineLostText;
    bool m_frameOpen = false;
    LinkGuard::Hold m_hold;
    SendResult m_result;
};

struct BlockOptions {
    QString sendingText; // the status box before the frame
    QString sentText; // and after the block
    int doneBeeps = 0;
    bool endMarker = false;
    // The controller reply awaited after the payload, with its texts; none when not set.
    std::optional<int> replyWaitMs;
    texts::ReplyTexts replyTexts;
};

// A whole block: the guard, the payload's check, the frame, the payload, the end marker or the
// reply when asked, the closing. The window sounds result.beeps.
SendResult sendBlock(serial::SerialPort &port, LinkGuard &guard, services::WindowServices &window,
    const frame::Link &link, const frame::Wait &paritySwitchWait, quint8 command,
    const blocks::Payload &payload, const BlockOptions &options);

} // namespace transfer
