#pragma once
// The send of all pages (SENDALLPAGES): pages 1 up to the current page, then the Flash frames
// while the Flash menu is on, in one page transfer to the address COD: the controller frame
// with command 0xAA, the page header, one page bitmap a page with the per-page delay and the
// flash-write wait after each block, the clock block, and the controller reply.
#include "core/serial/serial_port.h"
#include "core/texts.h"
#include "core/transfer/link_guard.h"
#include "core/transfer/send_host.h"

#include <functional>

namespace transfer
{

// The one point where the two builds of the main program differ: kestorax waits for the flash
// erase right after 55 AA, for controllers that erase as soon as the command header is in;
// kestora after the page header, for controllers that erase before they take the page data.
enum class EraseWaitAt { CommandHeader, PageHeader };

struct TransferRequest {
    int lastPage = 1; // N: curpage when the send starts; the page it returns to
    EraseWaitAt eraseWait = EraseWaitAt::CommandHeader;
    FlashSource *flash = nullptr; // nothing while the Flash menu is off

    // Where the senders differ. The defaults are the main program's; the automatic sender
    // takes its fixed frame from its link, has no waits in its send parameters, and sets these.
    // A page record that cannot be read: announced as a text page (the main program), or the
    // send refused before the frame is opened, and a page the host cannot draw (a null
    // picture) ends it on the port failure path.
    bool recordsRequired = false;
    // The input emptied after the clock block, before the reply wait.
    bool clearInputBeforeReply = true;
    QString failureText = texts::sendPortError;
    QString lineLostText = texts::lineLost;
    texts::ReplyTexts replyTexts = texts::sendReply;
    // The status line while page `page` of `last` goes out.
    std::function<QString(int page, int last)> pageStatus;
};

// F from the Flash window's start frame (DQM) and end frame (JSM), each rounded half to even:
// none when the end frame is 0 or before the start frame, else end - start + 1.
int flashFrameCount(double startFrame, double endFrame);

// The whole send, inside the window's handler, on `window`'s timer and status line. In order:
// - another sender holding the line, or the port open: "串口被占用!", two beeps, nothing else
//   changes (the stop flag is not cleared);
// - the stop flag cleared; preflight (page count, address, board type, sign length, settings
//   strings): a refusal sends nothing and says why;
// - the frame opened; the flash-erase wait where the build puts it; the page header; the pages,
//   each drawn, tested for Esc, encoded and sent, tested for Esc again, then the per-page delay
//   and, at a block end, the flash-write wait; the Flash frames; the clock block; the input
//   cleared; back to page N; the reply wait; the port closed with the address settings;
//   three beeps. Every wait counts from the moment the line has drained.
// Esc ends the send at once with the port closed and three beeps; the status line keeps the
// page reached. A failing port or write ends it with texts::sendPortError, the port closed and
// no beeps; the status never claims a send that did not go out.
SendResult sendAllPages(serial::SerialPort &port, LinkGuard &guard,
    services::WindowServices &window, SendHost &host, const TransferRequest &request);

} // namespace transfer
