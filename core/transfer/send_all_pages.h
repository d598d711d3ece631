#pragma once
// The send of all pages (SENDALLPAGES): pages 1 up to the current page, then the Flash frames
// while the Flash menu is on, in one page transfer to the address COD: the controller frame
// with command 0xAA, the page header, one page bitmap a page with the per-page delay and the
// flash-write wait after each block, the clock block, and the controller reply.
#include "core/transfer/page_transfer.h"

namespace transfer
{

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
    // The status line while page `page` of `last` goes out; none: "發送:" page "/" last.
    std::function<QString(int page, int last)> pageStatus;
};

// F from the Flash window's start frame (DQM) and end frame (JSM), each rounded half to even:
// none when the end frame is 0 or before the start frame, else end - start + 1.
int flashFrameCount(double startFrame, double endFrame);

// The plan of the send of all pages: refused also while the port is open; the stop flag
// cleared; the flash waits where the build puts them; the page walk back at page 1; each page
// drawn, tested for Esc, encoded and sent, tested for Esc again, then the per-page delay and,
// at a block end, the flash-write wait; the Flash frames; back to page N before the reply;
// three beeps.
TransferPlan sendAllPagesPlan(const TransferRequest &request);

// runTransfer(sendAllPagesPlan(request)) under `guard`.
SendResult sendAllPages(serial::SerialPort &port, LinkGuard &guard,
    services::WindowServices &window, SendHost &host, const TransferRequest &request);

} // namespace transfer
