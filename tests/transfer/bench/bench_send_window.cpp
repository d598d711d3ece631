// How much of an F12 send the main window itself takes: the real window in a temporary sign
// folder, 40 colour pages for a 256 x 32 sign, each over the shipped picture CLR.BMP, sent at
// 115200 baud with mark parity through the real serial port onto the controller simulator's
// pseudo-terminal as COM1. A pseudo-terminal moves the bytes at once, so what the send takes
// beyond its prescribed waits is the program's own time; the line itself needs every byte's
// 11 bit times. There are no waits between pages (CSYS, bak1 and bak2 0); the parity switch's
// 100 ms after the address byte is taken off, and the reply wait comes after the last byte.
// Run by hand: bench_send_window [rounds]
#include "core/encode/encoders.h"
#include "tests/transfer/bench/window_bench.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <memory>

namespace
{

constexpr int kPages = 40;
constexpr int kLength = 256;
constexpr int kHeight = 32;
constexpr int kBaud = 115200;
constexpr int kBoardRedGreen = 0;
constexpr int kParitySwitchMs = 100;

using Clock = std::chrono::steady_clock;

// Forty pages of two lines in red, green and yellow, an empty line after each (the manual
// layout's page break), and forty records that all name CLR.
bool writeSignFolder(const QDir &dir)
{
    if (!windowbench::copyShippedFiles(dir))
        return false;
    QByteArray body;
    for (int p = 1; p <= kPages; ++p) {
        if (p > 1)
            body += "\\par\\par ";
        body += "\\cf" + QByteArray::number(1 + p % 3) + " \\'b2\\'c4" + QByteArray::number(p)
            + "\\'b9\\'f5 LED " + QByteArray::number(p * 7) + "\\par\\cf"
            + QByteArray::number(1 + (p + 1) % 3) + " Welcome 2024-03-05";
    }
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset136 "
                           "\\'b7\\'73\\'b2\\'d3\\'a9\\'fa\\'c5\\'e9;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                           "\\red255\\green255\\blue0;}\\f0\\fs24 "
        + body + "}";
    QByteArray set;
    for (int p = 1; p <= kPages; ++p)
        set += QByteArray("21CLR     0 0 0 0 00") + QByteArray(10, '\0');
    return windowbench::put(dir.filePath(QStringLiteral("SEND.RTF")), rtf)
        && windowbench::put(dir.filePath(QStringLiteral("SEND.SET")), set);
}

struct Run {
    bool ok = false;
    qint64 bytes = 0;
    double ownMs = 0; // F12 to the last byte, without the parity switch's wait
    double handlerMs = 0; // the whole key handler, reply wait included
};

// Takes the bytes and does nothing with them.
class NullPort : public serial::SerialPort
{
public:
    serial::Status open(int, const QString &) override { return serial::Status::success(); }
    void close() override { }
    bool isOpen() const override { return true; }
    serial::Status setSettings(const serial::PortSettings &s) override
    {
        m_settings = s;
        return serial::Status::success();
    }
    serial::PortSettings settings() const override { return m_settings; }
    serial::Status write(const QByteArray &) override { return serial::Status::success(); }
    serial::Status drain() override { return serial::Status::success(); }
    int inBufferCount() override { return 0; }
    void clearInput() override { }
    QByteArray readAll() override { return QByteArray(); }

private:
    serial::PortSettings m_settings;
};

// The part no window can save: the page desk's drawing of every page over its picture and the
// encoder's rows, here into a port that drops them, in ms a page.
double drawAndEncodeMs(Form1Probe &w)
{
    desk::PageParams params;
    params.draw.area = layout::LayoutArea::fromTexts(w.TextLEN.text(), w.TextWID.text(),
        w.session.options.add_x.text(), w.session.options.add_y.text());
    params.bands.sign = layout::BandSign::of(kLength, kHeight);
    desk::PageControls controls;
    controls.modeCount = w.Combo1.listCount();
    controls.speedCount = w.Combo2.listCount();
    encode::EncodeParams encode;
    encode.boardType = kBoardRedGreen;
    encode.scrlen = kLength / 8.0;
    encode.scrwid = kHeight;
    NullPort port;
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        w.desk.walk.startpos = 1;
        QElapsedTimer t;
        t.start();
        for (int p = 1; p <= kPages; ++p) {
            controls = w.desk.drawForSending(p, w.PPATH, params, controls, {});
            encode::sendPage(port, w.Picture1.canvas().image(), encode);
        }
        best = qMin(best, t.nsecsElapsed() / 1e6 / kPages);
    }
    return best;
}

Run sendOnce(Form1Probe &w, sim::ControllerSimulator &controller)
{
    Run run;
    controller.clear();
    QElapsedTimer handler;
    const Clock::time_point start = Clock::now();
    handler.start();
    w.Form_KeyDown(123, 0);
    run.handlerMs = handler.nsecsElapsed() / 1e6;
    if (!controller.waitForTransfers(1, 10000))
        return run;
    const sim::DecodedFrame t = controller.transfers().constFirst();
    run.ok = t.complete && t.pages.size() == kPages;
    for (const sim::DecodedPage &page : t.pages) {
        bool lit = false;
        for (const sim::DecodedPage::Row &row : page.rows)
            lit = lit || row.bytes.count('\0') != row.bytes.size();
        run.ok = run.ok && lit;
    }
    const QList<sim::ControllerSimulator::Arrival> arrivals = controller.arrivals();
    // The address byte goes out alone under mark parity; the parity switch waits before 55 AA.
    const auto ms
        = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const Clock::time_point addressAt = arrivals.constFirst().at;
    const Clock::time_point afterSwitch
        = arrivals.size() > 1 && arrivals.constFirst().bytes.size() == 1 ? arrivals[1].at
                                                                         : addressAt;
    run.ownMs = ms(addressAt - start) + ms(arrivals.constLast().at - afterSwitch)
        + qMax(0.0, ms(afterSwitch - addressAt) - kParitySwitchMs);
    run.bytes = controller.received().size();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;

    const windowbench::SignFolder folder(writeSignFolder);
    if (!folder.ok()) {
        std::fprintf(stderr, "cannot make the sign folder\n");
        return 1;
    }

    sim::ControllerSimulator controller(folder.path());
    if (!windowbench::startController(controller, kBoardRedGreen, kLength, kHeight)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(controller.error()));
        return 1;
    }

    auto window = std::make_unique<Form1Probe>();
    Form1Probe &w = *window;
    w.Form_Load();
    windowbench::setUpFastSend(w, kBoardRedGreen, kLength, kHeight, kBaud);
    if (w.automaticLayout())
        w.ZDPB_Click(); // the manual layout: a page ends at each empty line
    w.cy.setText(QString::number(kPages));

    Run best;
    for (int i = 0; i < rounds; ++i) {
        const Run r = sendOnce(w, controller);
        if (!r.ok) {
            std::fprintf(stderr, "the controller did not get %d drawn pages: %s\n", kPages,
                qPrintable(w.status()));
            return 1;
        }
        if (!best.ok || r.ownMs < best.ownMs)
            best = r;
    }
    const double lineMs = best.bytes * 11 * 1000.0 / kBaud;
    std::printf("F12 of %d pages %d x %d over CLR.BMP, %lld bytes at %d baud (best of %d)\n",
        kPages, kLength, kHeight, static_cast<long long>(best.bytes), kBaud, rounds);
    std::printf("  line time %.1f ms; program's own time %.2f ms = %.3f ms a page = %.3f %% of "
                "the line time\n",
        lineMs, best.ownMs, best.ownMs / kPages, 100 * best.ownMs / lineMs);
    std::printf("  the key handler, reply wait included: %.1f ms\n", best.handlerMs);
    std::printf(
        "  of a page's own time, the page desk's drawing and the encoder alone take %.3f ms\n",
        drawAndEncodeMs(w));
    return 0;
}
