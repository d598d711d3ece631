#pragma once
// The window side of a send, for unit tests: every call it receives goes into the fake port's
// record as a mark ("status 發送: 1/ 2", "draw 1", "wait 100", ...), so that the window's steps
// and the port's read as one script in the order they happened.
#include "core/transfer/send_host.h"

#include "tests/sim/fake_port.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>

namespace testing_transfer
{

class FakeHost : public transfer::SendHost, public services::WindowServices
{
public:
    explicit FakeHost(sim::FakePort &port);

    // The window's state --------------------------------------------------------------------
    // The port, address and protocol flag of the link; its settings come from linkTexts.
    frame::Link linkState;
    frame::LinkTexts linkTexts;
    transfer::SendParams params;
    encode::EncodeParams encode;
    clockblock::ClockParams clock;
    QDateTime time;
    QMap<int, pagerec::PageRecord> records; // a page not listed reads as never written
    QSet<int> unreadable; // pages whose record cannot be read
    bool stopFlag = false;
    int timerPolls = 0; // how often the reply timer answers "running" before it has ticked
    // Test hooks, run after the call is recorded.
    std::function<void(int ms)> onWait;
    std::function<void(int page)> onDraw;
    std::function<void()> onPump;

    // What the page `page` looks like: the page number as the lit dots of row 0's first byte
    // (leftmost dot = bit 7), everything else dark.
    static QImage pagePicture(int page, int width, int height);
    static pagerec::PageRecord record(char mode, char speed);

    // transfer::SendHost and the window's services -------------------------------------------
    frame::Link link() override
    {
        return frame::controllerLink(linkTexts, linkState.portNumber, linkState.programFolder,
            linkState.address, linkState.preamble);
    }
    transfer::SendParams sendParams() override { return params; }
    encode::EncodeParams encodeParams() override { return encode; }
    clockblock::ClockParams clockParams() override { return clock; }
    QDateTime now() override { return time; }
    void showStatus(const QString &text) override;
    void setHourglass(bool on) override;
    void pump() override;
    bool wait(int ms) override;
    void beep(int) override { }
    void startTimer(int ms) override;
    bool timerRunning() override;
    void clearStop() override;
    bool stopRequested() override { return stopFlag; }
    std::optional<pagerec::PageRecord> pageRecord(int page) override;
    void rewindPages() override;
    QImage drawPage(int page) override;
    void showSentPage(int page, const QImage &picture) override;
    void returnToPage(int page) override;
    QImage clearPreview() override;

    QString status; // the status line now
    // Each page shown as it went out, kept apart from the script.
    QList<int> shownPages;
    QList<QImage> shownPictures;

private:
    int width() const;
    int height() const;
    sim::FakePort &m_port;
};

// The fake Flash window: frame k (counting the first capture as 0) is drawn like page 100 + k.
class FakeFlash : public transfer::FlashSource
{
public:
    FakeFlash(sim::FakePort &port, int frames, int width, int height);
    int frameCount() override;
    void begin() override;
    void capture() override;
    QImage renderFramePage() override;
    void nextFrame() override;

private:
    sim::FakePort &m_port;
    int m_frames;
    int m_width;
    int m_height;
    int m_frame = 0;
};

// The record as one line a step: "open 2", "settings 9600,M,8,1", "write 05 @9600,M,8,1",
// "close", "clear input", and the marks as they were put.
QStringList script(const sim::FakePort &port);
// Only the lines that start with one of the prefixes.
QStringList only(const QStringList &script, const QStringList &prefixes);

} // namespace testing_transfer
