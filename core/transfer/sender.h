#pragma once
// The steps that the main window's senders of page data share (send of all pages, clear
// screen; the scheduled send and synchronised play can take them too): the frame opened from
// the link state, the preflight before it, page bitmaps, the clock block, the reply wait and
// the closing, with the port failure path at every write.
#include "core/serial/serial_port.h"
#include "core/texts.h"
#include "core/transfer/link_guard.h"
#include "core/transfer/send_host.h"

namespace transfer
{

// The refusal of a sender that finds the line held: texts::portBusy, two beeps, nothing else.
SendResult refuseBusy(services::WindowServices &window);

// The port failure path every sender takes when a step of its frame fails: the failure text
// shown, no beeps, the port closed and the normal pointer; `result` says PortFailed.
void takeFailurePath(serial::SerialPort &port, services::WindowServices &window, SendResult &result,
    const QString &failureText, const serial::Status &status);

// A wait in milliseconds as the timer takes it: rounded half to even, 0 (no wait) for a wait of
// 0 or less, at most the longest interval the timer can hold.
int timerInterval(double ms);

class Sender
{
public:
    // `failureText`: what the status line shows on the port failure path until the frame is
    // open; `lineLostText` from then on.
    Sender(serial::SerialPort &port, services::WindowServices &window, SendHost &host,
        QString failureText, QString lineLostText = texts::lineLost);
    Sender(const Sender &) = delete;
    Sender &operator=(const Sender &) = delete;

    // Reads the link state and the board type and sign size once: the frame is opened from
    // this link, and every page of it is encoded for this board and size. A sender with
    // addresses of its own sets link().address before preflight().
    void takeFixedState();
    frame::Link &link() { return m_link; }
    const encode::EncodeParams &fixedParams() const { return m_fixed; }

    // Everything that could fail part-way, checked before the first byte (preflight.h), the
    // flash waits among them when the send makes them. False: the status line says why, the
    // result is Refused, nothing is sent.
    bool preflight(int pageCount, bool flashWaits = false);
    // The frame up to 0x55 `command`, on the port failure path when it fails.
    bool openFrame(quint8 command = frame::PageTransfer);
    // A step's outcome; a failure takes the port failure path (false).
    bool check(const serial::Status &status);
    // Events once, then the page bitmap: thresholds, inverse colours and red/green swap as
    // the window has them now, board type and sign size as taken at the start.
    bool sendBitmap(const QImage &picture);
    bool sendClock();
    // Events once, then, when `ms` rounds to more than 0, the line drained and a timer wait
    // of that long; on the port failure path when the line cannot be drained.
    bool pumpAndWait(double ms);
    // The reply wait of HCYS ms, its status text, the closing and `beeps` beeps (Sent). The
    // caller has cleared the input and let events run before, where its send does so.
    void finish(const texts::ReplyTexts &replyTexts, int beeps = kDoneBeeps);
    // Esc: the closing and three beeps; the status line keeps what it shows.
    void stop();
    // The status line, remembered as the result's status.
    void show(const QString &text);

    const SendResult &result() const { return m_result; }
    bool failed() const { return m_result.outcome == SendResult::Outcome::PortFailed; }

protected:
    // The port closed and set back to the address settings of the link as it is now (a baud
    // or parity change made during the send takes effect here); the normal pointer.
    void close();

    serial::SerialPort &m_port;
    services::WindowServices &m_window;
    SendHost &m_host;
    QString m_failureText;
    QString m_lineLostText;
    bool m_frameOpen = false;
    frame::Link m_link;
    encode::EncodeParams m_fixed;
    SendResult m_result;
};

} // namespace transfer
