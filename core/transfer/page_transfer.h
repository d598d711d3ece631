#pragma once
// The one page transfer. Every sender of pages (the send of all pages, clear screen, the
// scheduled send, synchronised play, the automatic sender) is this transfer run with its plan:
// what it refuses, which frame it opens and where to, which pages or pictures go out with which
// mode bytes, which waits follow them, and how it ends.
//
// In order: the line refused while another sender holds it; the stop flag cleared; the opening
// status; preflight (nothing is sent when the transfer would fail part-way); the frame; the page
// header, with the flash-erase wait where the plan puts it; each page drawn, shown, encoded and
// sent, with the waits after it; the Flash frames; the clock block; the input cleared; the
// window back on its page; the reply wait; the port closed with the address settings. Every
// wait counts from the moment the line has drained.
#include "core/serial/serial_port.h"
#include "core/texts.h"
#include "core/transfer/link_guard.h"
#include "core/transfer/send_host.h"

#include <QImage>
#include <functional>
#include <optional>

namespace transfer
{

// The one point where the two builds of the main program differ: kestorax waits for the flash
// erase right after 55 AA, for controllers that erase as soon as the command header is in;
// kestora after the page header, for controllers that erase before they take the page data.
enum class EraseWaitAt { CommandHeader, PageHeader };

struct TransferPlan {
    // Before the frame ---------------------------------------------------------------------------
    // Refused as busy also while the port is open (the send of all pages refuses a port it did
    // not open; the others close and reopen it).
    bool refuseOpenPort = false;
    bool clearStop = false; // the stop flag cleared at the start
    QString openingStatus; // shown before anything else; empty: none
    std::optional<double> address; // instead of the link's COD
    // The status on the port failure path until the frame is open, and from then on.
    QString failureText = texts::sendPortError;
    QString lineLostText = texts::lineLost;

    // The pages ----------------------------------------------------------------------------------
    enum class Pages {
        Records, // pages firstPage..lastPage, announced by their records and drawn by the host
        Picture, // one page: `picture` with `mode`
        ClearedPreview, // one page: the host's preview with its drawing cleared, with `mode`
    };
    Pages pages = Pages::Records;
    int firstPage = 1;
    int lastPage = 1;
    QImage picture;
    quint8 mode = 0;
    // A page record that cannot be read is announced as a text page (0x10); when required, the
    // transfer is refused before the frame instead, and a page the host cannot draw (a null
    // picture) ends it on the port failure path.
    bool recordsRequired = false;
    // The page walk back at page 1 before the first page is drawn.
    bool rewind = false;
    // Esc tested after each page is drawn and again after its bitmap.
    bool stopTests = false;
    // The status line while page `page` of `last` goes out; none: the status stays.
    std::function<QString(int page, int last)> pageStatus;
    // The movie's frames after the pages, with the mode byte of the record after the last page.
    FlashSource *flash = nullptr;

    // Waits --------------------------------------------------------------------------------------
    // The flash-erase wait (bak1) where the build puts it, and the flash-write wait (bak2) after
    // each page that closes a block of the controller's flash; none: neither.
    std::optional<EraseWaitAt> flashWaits;
    bool pageDelay = true; // CSYS after every page, the last one too

    // The end ------------------------------------------------------------------------------------
    bool clearInputBeforeReply = true;
    // The window back on this page after the clock block, before the reply wait.
    std::optional<int> returnTo;
    texts::ReplyTexts replyTexts = texts::sendReply;
    int beeps = kDoneBeeps;
};

// Runs `plan` inside the window's handler, on `window`'s timer and status line. `guard` is the
// line guard the transfer takes, refusing with "串口被占用!" and two beeps while another sender
// holds it (nothing else changes); nullptr when the caller holds the line already. Esc ends the
// transfer at once with the port closed and three beeps; the status line keeps the page
// reached. A failing port or write ends it on the port failure path: the plan's failure text,
// the port closed, no beeps; the status never claims a send that did not go out.
SendResult runTransfer(serial::SerialPort &port, LinkGuard *guard, services::WindowServices &window,
    SendHost &host, const TransferPlan &plan);

} // namespace transfer
