// How long the send of all pages takes against what the line itself needs: a 20-page colour
// message for a 256 x 32 sign at 115200 baud, through the controller simulator on a
// pseudo-terminal. A pseudo-terminal moves the bytes at once, so what the program takes beyond
// the prescribed waits is its own time; the line's limit is every byte's bit times (11 with mark
// or space parity) plus those waits. Run by hand: bench_transfer [rounds]
#include "core/canvas/canvas.h"
#include "core/layout/page_render.h"
#include "core/richtext/richtext.h"
#include "core/serial/posix_serial_port.h"
#include "core/transfer/send_all_pages.h"

#include "tests/sim/controller_simulator.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

constexpr int kPages = 20;
constexpr int kLength = 256;
constexpr int kHeight = 32;
constexpr int kBaud = 115200;

// The main window as far as a send needs it: each page drawn anew from the rich text into the
// preview canvas by the manual layout, waits on a real timer unless `realWaits` is off.
class BenchHost : public transfer::SendHost, public services::WindowServices
{
public:
    // Members initialise in the order they are declared, so m_rich has to stay above m_page, which
    // is built from it. The text itself comes in the body, after both exist.
    BenchHost(const QString &folder, bool realWaits)
        : m_folder(folder)
        , m_realWaits(realWaits)
        , m_canvas(kLength, kHeight)
        , m_page(m_rich)
    {
        QStringList pages;
        // Two lines of text a page, with an empty line between one page and the next. The text has
        // Chinese and Latin characters, so drawing it works with both.
        for (int p = 1; p <= kPages; ++p)
            pages << QStringLiteral("第%1幕 歡迎光臨 LED\r\nWelcome 2012-03-07 14:05").arg(p);
        m_rich.setText(pages.join(QStringLiteral("\r\n\r\n")));
        // The attributes go to the selection, so the text must be set and selected before
        // setSelectionAttributes is called.
        m_rich.setSelection(1, m_rich.length());
        richtext::SelectionAttributes look;
        look.colour = 65535;
        look.fontName = QStringLiteral("新細明體");
        look.size = 12;
        m_rich.setSelectionAttributes(look);
    }

    frame::Link link() override
    {
        // Both places that name the speed are filled from kBaud, giving "115200,M" and "115200".
        // main() works out the line time from the same constant, so the two can't drift apart.
        return frame::controllerLink(
            { QStringLiteral("%1,M").arg(kBaud), QStringLiteral("M"), QString::number(kBaud) }, 1,
            m_folder, 1, false);
    }
    transfer::SendParams sendParams() override { return { 100, 400, 2, 4, 16 }; }
    encode::EncodeParams encodeParams() override
    {
        encode::EncodeParams p;
        p.boardType = 0;
        // The length counts in bytes of eight dots, 256 / 8 = 32, while scrwid is the height in
        // dots.
        p.scrlen = kLength / 8.0;
        p.scrwid = kHeight;
        return p;
    }
    clockblock::ClockParams clockParams() override { return {}; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void showStatus(const QString &) override { }
    void setHourglass(bool) override { }
    void pump() override { QCoreApplication::processEvents(); }
    bool wait(int ms) override
    {
        // Counted before the mode is looked at, so a run that skips its waits still reports how
        // long they would have been.
        waited += ms;
        if (!m_realWaits)
            return true;
        // A nested event loop keeps events flowing while the send waits. The timer is precise
        // because runOnce() measures real time and main() subtracts only the milliseconds asked
        // for: an overshoot would be charged to the program.
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        return true;
    }
    void beep(int) override { }
    void startTimer(int ms) override { m_reply.setRemainingTime(ms); }
    // Polled while a reply is awaited. Yielding lets other threads run between polls; without a
    // startTimer() before it the deadline already counts as expired.
    bool timerRunning() override
    {
        std::this_thread::yield();
        return !m_reply.hasExpired();
    }
    void clearStop() override { }
    bool stopRequested() override { return false; }
    std::optional<pagerec::PageRecord> pageRecord(int) override { return pagerec::PageRecord(); }
    void rewindPages() override { m_walk.startpos = 1; }
    // The page number is not used: the place in the text comes from m_walk. Pages are therefore to
    // be drawn in ascending order, after rewindPages() has put startpos back to 1.
    QImage drawPage(int) override
    {
        const layout::Bands bands { QStringLiteral("00"), layout::BandSign::of(kLength, kHeight) };
        layout::renderPage(
            m_page, m_canvas, layout::DrawParams(), layout::LayoutMode::Manual, m_walk, bands);
        return m_canvas.image();
    }
    void showSentPage(int, const QImage &) override { }
    void returnToPage(int) override { }
    QImage clearPreview() override { return m_canvas.image(); }

    int waited = 0; // ms of prescribed waits

private:
    QString m_folder;
    bool m_realWaits;
    Canvas m_canvas;
    richtext::RichText m_rich;
    layout::RichPageText m_page;
    layout::PageWalk m_walk;
    QDeadlineTimer m_reply;
};

// The outcome of one send. ok stays false until the pages have been looked at, so an early return
// from runOnce() counts as a failed run.
struct Run {
    double toLastByteMs = 0;
    double waitsMs = 0;
    qint64 bytes = 0;
    bool ok = false;
};

Run runOnce(bool realWaits)
{
    Run run;
    // Declared first and so destroyed last: the folder outlives the simulator and the host, which
    // both work with its path.
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    sim::ControllerSimulator controller(folder);
    if (!controller.start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(controller.error()));
        return run;
    }
    // Board 0 and the size must agree with encodeParams(), or the simulator would split the bytes
    // into pages differently from the sender.
    controller.setGeometry({ 0, kLength, kHeight });
    // A reply sent any earlier would be lost when the sender empties its input.
    controller.setReplyAt(sim::ControllerSimulator::ReplyAt::InputCleared);

    serial::PosixSerialPort port;
    BenchHost host(folder, realWaits);
    transfer::LinkGuard guard;
    transfer::TransferRequest request;
    request.lastPage = kPages;

    // The steady clock, since the simulator's arrival times are subtracted from this one.
    const auto start = std::chrono::steady_clock::now();
    const transfer::SendResult result = transfer::sendAllPages(port, guard, host, host, request);
    // A successful return says that the bytes are sent, not that the simulator has taken them in.
    // The wait of up to 10 s comes before the arrivals and transfers are read, and constFirst()
    // needs at least one transfer.
    if (result.outcome != transfer::SendResult::Outcome::Sent
        || !controller.waitForTransfers(1, 10000)) {
        std::fprintf(
            stderr, "send failed: %s %s\n", qPrintable(result.status), qPrintable(result.failure));
        return run;
    }
    const QList<sim::ControllerSimulator::Arrival> arrivals = controller.arrivals();
    const sim::DecodedFrame t = controller.transfers().constFirst();
    // Every page must carry the dots of its text, or the measure would be of blank pages.
    run.ok = t.pages.size() == kPages && t.complete;
    for (const sim::DecodedPage &page : t.pages) {
        bool lit = false;
        // One byte other than zero in any row is enough to make the page count as drawn.
        for (const sim::DecodedPage::Row &row : page.rows)
            lit = lit || row.bytes.count('\0') != row.bytes.size();
        run.ok = run.ok && lit;
    }
    run.toLastByteMs
        = std::chrono::duration<double, std::milli>(arrivals.constLast().at - start).count();
    run.waitsMs = host.waited;
    run.bytes = controller.received().size();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when the application object is built, so this has to come first. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Text that is no number gives 0 from atoi, which is raised to one round.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;

    for (bool realWaits : { true, false }) {
        double best = 1e300;
        Run kept;
        for (int i = 0; i < rounds; ++i) {
            const Run r = runOnce(realWaits);
            if (!r.ok) {
                std::fprintf(stderr, "the controller did not get 20 drawn pages\n");
                return 1;
            }
            // The whole Run is kept, not just its time, so that the bytes and waits printed belong
            // to the fastest round.
            if (r.toLastByteMs < best) {
                best = r.toLastByteMs;
                kept = r;
            }
        }
        // 11 bit times a byte: 10000 bytes would take 10000 * 11 * 1000 / 115200 = 954.9 ms.
        const double lineMs = kept.bytes * 11 * 1000.0 / kBaud;
        const double limitMs = lineMs + kept.waitsMs;
        // Skipped waits took no time, so there is nothing to subtract from the second mode. The
        // limit includes them in both modes, which keeps the percentages comparable.
        const double ownMs = realWaits ? kept.toLastByteMs - kept.waitsMs : kept.toLastByteMs;
        std::printf("%s: %lld bytes, F12 to last byte %.1f ms (best of %d)\n",
            realWaits ? "timer waits" : "waits skipped", static_cast<long long>(kept.bytes),
            kept.toLastByteMs, rounds);
        std::printf("  line limit %.1f ms = bytes %.1f ms + prescribed waits %.1f ms\n", limitMs,
            lineMs, kept.waitsMs);
        std::printf("  program's own time %.1f ms = %.2f %% of the limit, %.2f %% of the bytes' "
                    "line time\n",
            ownMs, 100 * ownMs / limitMs, 100 * ownMs / lineMs);
    }
    return 0;
}
