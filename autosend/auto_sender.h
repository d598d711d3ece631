#pragma once
// The automatic sender's run: it reads the exchange play file of its working folder, loads the
// page settings and the text, draws pages 1 to the play file's page in the manual layout,
// sends them in one page transfer of the fixed frame, shows the reply and writes the sender
// status file. Nobody is at the keyboard: everything it reports goes to its status box.
//
// The window (or, without a display, the bare run) supplies the status box, the caption, the
// timer, the event pump, the clock and the beeps; the serial port comes from outside too, so
// that tests can record every byte.
#include "autosend/play_lines.h"
#include "core/canvas/canvas.h"
#include "core/clock/clock_block.h"
#include "core/desk/page_desk.h"
#include "core/frame/reply.h"
#include "core/richtext/richtext.h"
#include "core/serial/serial_port.h"
#include "core/services/window_services.h"

#include <QString>
#include <functional>
#include <memory>

namespace autosend
{

// Where no page picture covers the preview the page is black, as in the main program's preview
// and its send: the usual thresholds would light a grey background in every plane.
inline constexpr int kBackground = 0x000000;
// Until the first character sets its own, the preview draws in red.
inline constexpr int kFirstForeColour = 0x0000FF;
inline constexpr int kReplyWaitMs = 500;
// The watcher writes its own line into the status file right after it has started us; a file
// still missing then is given that long to appear, so our line is not overwritten by its.
inline constexpr int kStatusFileWaitMs = 500;

class AutoSender : private desk::PageView
{
public:
    enum class End {
        Sent, // the transfer went out; the status file says "SEND LED OK..."
        BadPlayFile, // nothing was sent
        BadText, // the text is there but cannot be read (too large, no regular file): nothing
                 // was sent, since its pages would go out blank
        PortFailure, // the port could not be opened or set, or the transfer broke off
        Stopped, // the window was closed before the transfer was out
    };
    struct Result {
        End end = End::Sent;
        bool statusFileWritten = false;
    };

    // `window`: the status box Text1, the timer, the clock, the beeps; its stop test is true
    // once the window was closed. `caption` receives the window's caption. `measure` replaces
    // the installed fonts' measure (tests); the default measures the fonts.
    AutoSender(serial::SerialPort &port, services::WindowServices &window,
        std::function<void(const QString &)> caption = nullptr,
        std::shared_ptr<const TextMeasure> measure = nullptr);
    ~AutoSender();
    AutoSender(const AutoSender &) = delete;
    AutoSender &operator=(const AutoSender &) = delete;

    // The whole run, started in the sign folder: it never asks anything and always ends with
    // the status file written (unless that write fails).
    Result Form_Load();

    const Canvas &picture() const { return Picture1; }
    const richtext::RichText &text() const { return Rich1; }

    // The run's state, named as the main program's variables of the same role.
    QString PPATH; // the working folder, ending in "/"
    QString CONFIG;
    int curpage = 0;
    int prevpage = 0;
    int sendpages = 0;

private:
    void showStatus(const QString &text);
    void setCaption(const QString &text);
    // The session into the run: the page bar moves to the page; when the play file held the
    // baud line (`linkRead`), the status box and the caption show the port and the baud text.
    void applySession(const session::Session &read, bool linkRead);

    // False when the text file exists but could not be read; the status box says why.
    bool READPLAY();
    End SENDALLPAGES();
    bool LOADPAGE();
    void RGYCOLOR();
    // Sets the page scroll bar; its change handler, the page loader, runs when the value
    // changes.
    void setScrollBar(int value);
    void VScroll2_Change();
    // The page desk's view: the record is held as the page controls would show it; there are
    // no lists to select and no handlers that write back.
    void showRecord(const pagerec::PageRecord &record, desk::RecordControls controls) override;
    // The run has no picture label.
    void showPictureName(const QString &) override { }
    desk::PageParams pageParams() const override;
    void moveScrollBar(int page) override { setScrollBar(page); }
    bool writeStatusFile(const QString &line);

    class Host;
    friend class Host;

    serial::SerialPort &MSComm1;
    services::WindowServices &m_window;
    std::function<void(const QString &)> m_caption;
    // The sign, the link and the thresholds the play file gave, as the main program's session
    // holds them.
    session::Session m_session;
    int m_scrollPage = 1; // the page scroll bar, 1..999
    // The record the page controls hold: the drawing takes its origin, spacing and bands.
    pagerec::PageRecord m_shown;
    QString m_captionText;
    Canvas Picture1;
    richtext::RichText Rich1;
    // File 111, the page record, the page walk over Picture1 and Rich1.
    desk::PageDesk m_desk;
};

} // namespace autosend
