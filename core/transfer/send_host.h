#pragma once
// What a send of page data asks of the window that runs it. The window keeps the state (its
// controls, the page-settings file, the preview picture, its timer); the send reads it through
// these calls at the moment it uses a value, so a change made while a wait lets events run
// takes effect at the next use, as it always has.
#include "core/clock/clock_block.h"
#include "core/encode/encoders.h"
#include "core/frame/frame.h"
#include "core/frame/reply.h"
#include "core/pagerec/page_record.h"
#include "core/services/window_services.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

namespace transfer
{

// The settings window's send boxes, each the number at the start of its text.
struct SendParams {
    double csys = 100; // delay after each page, ms
    double hcys = 400; // reply wait, ms
    double bak1 = 0; // flash-erase wait, units of 100 ms; 0 = none
    double bak2 = 0; // flash-write wait after each block, s; 0 = none
    double fontCode = 16; // ZKLX: the clock font, 16 or 32 dots
};

// What a sender of page data reads of its window's state and asks of its page desk. The window
// itself (status line, pump, timer, stop flag, clock, beeps, pointer) is the sender's
// services::WindowServices.
class SendHost
{
public:
    virtual ~SendHost() = default;

    // State read at each use -----------------------------------------------------------------
    // The link at the opening and again at the close, whose settings follow a baud or parity
    // change made meanwhile.
    virtual frame::Link link() = 0;
    virtual SendParams sendParams() = 0;
    // Board type, sign size, thresholds, inverse colours, red/green swap. The board type and
    // the sign size are taken once, at the start, and hold for the whole send: the page count
    // and the block rule were worked out for them. The rest is read for every page.
    virtual encode::EncodeParams encodeParams() = 0;
    virtual clockblock::ClockParams clockParams() = 0;

    // Pages --------------------------------------------------------------------------------
    // Record `page` of the page-settings file; nothing when it cannot be read.
    virtual std::optional<pagerec::PageRecord> pageRecord(int page) = 0;
    // Before the first page of the send of all pages: the page walk back at page 1, curpage
    // with it.
    virtual void rewindPages() = 0;
    // Page `page` drawn for sending, from its record, the text and the sign: curpage = page,
    // no page control of the window taking part. Returns the picture as the encoder is to read
    // it.
    virtual QImage drawPage(int page) = 0;
    // What the operator sees of the page that goes out, in one view update: the preview shows
    // `picture`, the page box and the page scroll bar stand at `page`, the page controls show
    // its record, and none of their change handlers runs.
    virtual void showSentPage(int page, const QImage &picture) = 0;
    // After the clock block: curpage and the page scroll bar back to `page`, its record read,
    // its mode and speed selected in their lists and the record written back.
    virtual void returnToPage(int page) = 0;

    // Clear screen ---------------------------------------------------------------------------
    // Clears the preview's drawing (its picture stays) and returns the preview picture.
    virtual QImage clearPreview() = 0;
};

// The Flash movie's frames that follow the text pages while the Flash menu is on.
class FlashSource
{
public:
    virtual ~FlashSource() = default;
    // F: the frames from DQM to JSM (flashFrameCount).
    virtual int frameCount() = 0;
    // look_flag = 0, the page scroll bar one page on (the loader loads the record after the last
    // text page), events run once, the main and then the Flash window shown, the movie's frame
    // number set to the start frame - 1.
    virtual void begin() = 0;
    // The movie's current frame copied into the preview as its background.
    virtual void capture() = 0;
    // RENDERFRAMEPAGE over the captured frame, with the settings of the page after the last
    // text page; returns the preview picture, which the transfer then shows (showSentPage).
    virtual QImage renderFramePage() = 0;
    // The movie's frame number one on.
    virtual void nextFrame() = 0;
};

// How a send ended, what the status line shows at its end, and the beeps the window sounds.
struct SendResult {
    enum class Outcome {
        Busy, // another sender holds the line: nothing changed, nothing sent
        Refused, // preflight: nothing sent, the status says why
        PortFailed, // the port failed: the sender's failure text, the port closed
        Stopped, // Esc: the port closed, the status keeps the page reached
        Sent, // the whole transfer went out; the reply is in `reply`
    };
    Outcome outcome = Outcome::Refused;
    QString status;
    int beeps = 0;
    frame::Reply reply;
    QString failure; // the port's own account of a failure, for a developer
    int blockPages = 0; // B as this send worked it out (blockpages)
};

} // namespace transfer
