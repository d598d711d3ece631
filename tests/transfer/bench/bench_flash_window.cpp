// What the Flash frames of a send of all pages cost the program: the real main window and its
// Flash window on the movie player the program loads, in a temporary sign folder, one text page
// and then the frames of a moving box on a 256 x 32 red-and-green sign, sent at 115200 baud with
// mark parity through the real serial port onto the controller simulator's pseudo-terminal as
// COM1. There are no waits between pages (CSYS, bak1 and bak2 0).
//
// Two sends of different frame counts give a frame's own share, the fixed parts of a send (the
// text page, the 200 ms before the frames, the parity switch) falling out:
// - on the pseudo-terminal, which moves the bytes at once, a frame's share is all the program's
//   own time: stepping the player, grabbing and drawing the frame, encoding and writing it;
// - on a port paced as a real line is (a write waits while the driver's 4 KB are full, a drain
//   until the last byte is out at 11 bits a byte), a frame's share against its bytes' line time
//   is what the frames cost on top of the line.
// Run by hand: bench_flash_window [rounds]
#include "core/serial/posix_serial_port.h"
#include "forms/ruffle/movieplayerentry.h"
#include "main/flash/form4.h"
#include "tests/movie/testswf.h"
#include "tests/transfer/bench/window_bench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace
{

constexpr int kLength = 256;
constexpr int kHeight = 32;
constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 11; // start, 8 data, mark parity, stop
constexpr int kBoardRedGreen = 0;
constexpr int kMovieFrames = 30;
constexpr int kFewFrames = 5;
constexpr int kManyFrames = 25;

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The shipped files, a one-page red text and a movie of a box that moves a little each frame.
bool writeSignFolder(const QDir &dir)
{
    if (!windowbench::copyShippedFiles(dir))
        return false;
    kxtest::TestMovie movie = kxtest::movingBox();
    movie.stage = QSize(kLength, kHeight);
    movie.box = QSize(12, 12);
    movie.boxColour = QColor(0, 255, 0);
    movie.background = QColor(0, 0, 0);
    movie.places.clear();
    for (int i = 0; i < kMovieFrames; ++i)
        movie.places.append(QPoint(8 * i, 2 + i % 16));
    const QByteArray rtf("{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 LED 2024}");
    return windowbench::put(dir.filePath(QStringLiteral("love.swf")), kxtest::writeSwf(movie))
        && windowbench::put(dir.filePath(QStringLiteral("SEND.RTF")), rtf);
}

// The real port, paced as a line of the port's baud rate carries the bytes: a write waits while
// the driver's buffer is full, a drain until the last byte has left.
class PacedPort : public serial::SerialPort
{
public:
    serial::Status open(int n, const QString &folder) override
    {
        m_lineFree = Clock::now();
        return m_port.open(n, folder);
    }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    serial::Status setSettings(const serial::PortSettings &s) override
    {
        return m_port.setSettings(s);
    }
    serial::PortSettings settings() const override { return m_port.settings(); }
    serial::Status write(const QByteArray &bytes) override
    {
        const Clock::time_point now = Clock::now();
        m_lineFree = std::max(m_lineFree, now);
        const Clock::duration room = lineTime(kDriverBuffer - int(bytes.size()));
        if (m_lineFree - now > room)
            std::this_thread::sleep_until(m_lineFree - room);
        m_lineFree += lineTime(int(bytes.size()));
        return m_port.write(bytes);
    }
    serial::Status drain() override
    {
        const serial::Status s = m_port.drain();
        std::this_thread::sleep_until(m_lineFree);
        return s;
    }
    int inBufferCount() override { return m_port.inBufferCount(); }
    void clearInput() override { m_port.clearInput(); }
    QByteArray readAll() override { return m_port.readAll(); }

    // When the last byte written leaves the line.
    Clock::time_point lineFree() const { return m_lineFree; }

private:
    static constexpr int kDriverBuffer = 4096;
    Clock::duration lineTime(int bytes) const
    {
        const double seconds = double(std::max(0, bytes)) * kBitsPerByte / settings().baud;
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }

    serial::PosixSerialPort m_port;
    Clock::time_point m_lineFree;
};

// The first column with a green dot; -1 for none.
int leftmostGreen(const sim::DecodedPage &page)
{
    for (int x = 0; x < kLength; ++x)
        for (int y = 0; y < kHeight; ++y)
            if (page.lit(sim::Plane::Green, x, y))
                return x;
    return -1;
}

struct Send {
    bool ok = false;
    double toLastByteMs = 0; // F12 to the last byte: on the simulator, or off the paced line
    qint64 bytes = 0;
};

class Bench
{
public:
    explicit Bench(const QString &folder)
        : m_controller(folder)
    {
    }

    QString start()
    {
        if (!windowbench::startController(m_controller, kBoardRedGreen, kLength, kHeight))
            return QStringLiteral("no pseudo-terminal: ") + m_controller.error();
        m_window = std::make_unique<Form1Probe>();
        Form1Probe &w = *m_window;
        w.Form_Load();
        windowbench::setUpFastSend(w, kBoardRedGreen, kLength, kHeight, kBaud);
        w.cy.setText(QStringLiteral("1"));
        w.FLASHPLAY.click();
        Form4Probe *flash = w.loadedForm4();
        if (!flash)
            return QStringLiteral("the Flash window did not open");
        if (!flash->movieError().isEmpty())
            return flash->movieError();
        m_flash = flash;
        return {};
    }

    Send send(int frames, bool paced)
    {
        Form1Probe &w = *m_window;
        m_flash->DQM.setText(QStringLiteral("1"));
        m_flash->JSM.setText(QString::number(frames));
        PacedPort *pacedPort = nullptr;
        if (paced) {
            auto port = std::make_unique<PacedPort>();
            pacedPort = port.get();
            w.setPort(std::move(port));
        } else {
            w.setPort(std::make_unique<serial::PosixSerialPort>());
        }
        m_controller.clear();
        Send s;
        const Clock::time_point start = Clock::now();
        w.Form_KeyDown(123, 0);
        if (!m_controller.waitForTransfers(1, 20000))
            return s;
        const sim::DecodedFrame t = m_controller.transfers().constFirst();
        s.ok = t.complete && t.pages.size() == 1 + frames;
        // Every frame carries the box, each further right than in the frame before.
        int lastLeft = -1;
        for (int p = 1; s.ok && p < t.pages.size(); ++p) {
            const int left = leftmostGreen(t.pages[p]);
            s.ok = left > lastLeft;
            lastLeft = left;
        }
        const Clock::time_point last
            = paced ? pacedPort->lineFree() : m_controller.arrivals().constLast().at;
        s.toLastByteMs = msBetween(start, last);
        s.bytes = m_controller.received().size();
        return s;
    }

    QString status() const { return m_window->status(); }

private:
    sim::ControllerSimulator m_controller;
    std::unique_ptr<Form1Probe> m_window;
    Form4Probe *m_flash = nullptr;
};

// A frame's share of a send: the difference of the best sends of many and of few frames.
struct Share {
    bool ok = false;
    double ms = 0;
    double lineMs = 0;
};

Share frameShare(Bench &bench, bool paced, int rounds)
{
    Share share;
    Send few, many;
    for (int i = 0; i < rounds; ++i) {
        const Send a = bench.send(kFewFrames, paced);
        const Send b = bench.send(kManyFrames, paced);
        if (!a.ok || !b.ok)
            return share;
        if (!few.ok || a.toLastByteMs < few.toLastByteMs)
            few = a;
        if (!many.ok || b.toLastByteMs < many.toLastByteMs)
            many = b;
    }
    const int frames = kManyFrames - kFewFrames;
    share.ok = true;
    share.ms = (many.toLastByteMs - few.toLastByteMs) / frames;
    share.lineMs = double(many.bytes - few.bytes) * kBitsPerByte * 1000.0 / kBaud / frames;
    return share;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    if (!QFile::exists(forms::ruffleFolder() + QStringLiteral("/ruffle.js"))) {
        std::fprintf(stderr,
            "Ruffle's files are not installed in %s (tools/ruffle.sh installs them)\n",
            qPrintable(forms::ruffleFolder()));
        return 1;
    }

    const windowbench::SignFolder folder(writeSignFolder);
    if (!folder.ok()) {
        std::fprintf(stderr, "cannot make the sign folder\n");
        return 1;
    }

    Bench bench(folder.path());
    const QString problem = bench.start();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    const Share pty = frameShare(bench, false, rounds);
    const Share line = pty.ok ? frameShare(bench, true, rounds) : Share();
    if (!pty.ok || !line.ok) {
        std::fprintf(
            stderr, "the controller did not get every frame: %s\n", qPrintable(bench.status()));
        return 1;
    }
    std::printf("Flash frames of a send through the main window, %d x %d red and green, %d baud "
                "(%d against %d frames, best of %d)\n",
        kLength, kHeight, kBaud, kManyFrames, kFewFrames, rounds);
    std::printf("  on the pseudo-terminal: %.2f ms a frame of the program's own time\n", pty.ms);
    std::printf("  on a line paced at %d baud: %.2f ms a frame against its line time %.2f ms, "
                "%.2f ms on top of the line\n",
        kBaud, line.ms, line.lineMs, line.ms - line.lineMs);
    return 0;
}
