// Start of the main program against a bare Qt window: each is started in turn, RUNS times, on an
// X server of its own in a fresh sign folder, and measured from outside: the time from the start
// to its first window mapped, its resident memory once it has settled (no CPU time used for
// 100 ms), and whether a browser library is mapped into it then.
//
//   bench_start [RUNS [PROGRAM [YARDSTICK]]]
//
// PROGRAM defaults to kestorax and YARDSTICK to bench_bare_window, both beside this program.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace
{

struct Start {
    double toWindowMs = 0;
    double residentMb = 0;
    bool browserMapped = false;
};

// Takes its own copy because it sorts, so the caller's values keep their run order. An even count
// gives the mean of the two middle values: 1, 2, 4, 10 gives (2 + 4) / 2 = 3.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// utime + stime of a process, in clock ticks; -1 once it is gone.
long long cpuTicks(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The command name in parentheses may hold blanks; the fields follow its closing one.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    // Keeps the two indexes below in range when the read came back empty or short, as it can when
    // the process ends between open and read.
    if (fields.size() < 13)
        return -1;
    // Index 0 is the state, the third field of the stat line, so the 14th and 15th fields, utime
    // and stime, stand at 11 and 12.
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

// Reads the VmRSS line, which the kernel gives in kB: "VmRSS: 51200 kB" gives 51200 / 1024 = 50.
// The result is 0 when the file cannot be opened or has no such line.
double residentMb(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').at(0).toDouble() / 1024;
    }
    return 0;
}

// The maps file names each file mapped into the process, so a library loaded at run time is found
// as well as a linked one. It tells the state at the moment of the call only.
bool browserMapped(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("libQt6WebEngine");
}

// Owns an Xvfb process and one connection to it that listens for mapped windows. start() must have
// returned true before waitForMap() or drain() is called, since both use the connection unchecked.
class XServer
{
public:
    ~XServer()
    {
        // The connection is closed while its server still runs; only then is the server killed and
        // waited for.
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool start(QString *error)
    {
        // Runs in the child before Xvfb is executed: the kernel then kills the server when this
        // program dies, even in a way that skips the destructor.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // -displayfd 1: the server picks a free display and writes its number once it listens.
        m_process.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x1024x24") });
        QElapsedTimer clock;
        clock.start();
        // Short waits let the loop notice a server that has exited as well as one that stays
        // silent; it gives up after 20 seconds. An empty line then fails the number conversion
        // below.
        while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning
            && clock.elapsed() < 20000)
            m_process.waitForReadyRead(200);
        bool ok = false;
        const int number = m_process.readLine().trimmed().toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("Xvfb gave no display");
            return false;
        }
        m_display = QStringLiteral(":%1").arg(number).toLocal8Bit();
        m_connection = xcb_connect(m_display.constData(), nullptr);
        // xcb_connect returns an object even on failure, so the error has to be asked for. The
        // destructor releases that object too.
        if (xcb_connection_has_error(m_connection)) {
            *error = QStringLiteral("cannot connect to the X server");
            return false;
        }
        // Every top-level window mapped on the screen is reported to the root's listeners.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        // Requests are buffered on this side; without the flush a window could be mapped before
        // the server knows that its events are wanted.
        xcb_flush(m_connection);
        return true;
    }

    QByteArray display() const { return m_display; }

    // Waits for the next top-level window to be mapped; false at the deadline.
    bool waitForMap(const QElapsedTimer &clock, qint64 deadlineMs)
    {
        while (clock.elapsed() < deadlineMs) {
            // Queued events are emptied before the poll, because xcb may already have read them
            // from the socket, where poll would no longer see them. The 5 ms limit on the poll
            // keeps the deadline checked.
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                // The top bit of the type marks an event sent by another client and is masked off.
                // Override-redirect windows, such as menus and tooltips, bypass the window manager
                // and do not count as the program's window.
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                    && !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
                free(event);
                if (mapped)
                    return true;
            }
            pollfd fd { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
            ::poll(&fd, 1, 5);
        }
        return false;
    }

    // Discards what the previous program left in the queue; an old map event would otherwise end
    // the next wait at once with a far too short time.
    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

private:
    QProcess m_process;
    QByteArray m_display;
    xcb_connection_t *m_connection = nullptr;
};

// Runs the program once and always kills and reaps it before returning, so the next start does not
// share the display with it. nullopt means no folder, no fork, or no window within 30 seconds.
std::optional<Start> startOnce(XServer &x, const QString &program, const QString &dataDir)
{
    QTemporaryDir sign;
    if (!sign.isValid())
        return std::nullopt;
    for (const QString &name : QDir(dataDir).entryList(QDir::Files))
        QFile::copy(dataDir + QLatin1Char('/') + name, sign.filePath(name));
    // The byte arrays are made before the clock starts, so their conversion is not measured and
    // the child finds them ready after the fork.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray folder = QFile::encodeName(sign.path());
    const QByteArray display = x.display();
    x.drain();
    QElapsedTimer clock;
    // Started before the fork, so the time includes creating the process and loading the program.
    clock.start();
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    // The child leaves by _exit when it cannot run the program, so the parent's exit handlers and
    // buffered output are not run a second time. The parent is not told: it waits out the
    // deadline.
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        if (::chdir(folder.constData()) != 0)
            ::_exit(127);
        ::setenv("DISPLAY", display.constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::execl(path.constData(), path.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    std::optional<Start> result;
    if (x.waitForMap(clock, 30000)) {
        Start s;
        s.toWindowMs = clock.nsecsElapsed() / 1e6;
        long long last = cpuTicks(pid);
        int quiet = 0;
        // Five equal samples in a row, 20 ms apart, make the 100 ms of rest; a change starts the
        // count again. Ticks 40, 43, 43, 43, 43, 43, 43 settle at the last one. A program that
        // never rests is measured at 30 seconds from its start.
        while (quiet < 5 && clock.elapsed() < 30000) {
            ::usleep(20000);
            const long long now = cpuTicks(pid);
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        s.residentMb = residentMb(pid);
        s.browserMapped = browserMapped(pid);
        result = s;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString here = QCoreApplication::applicationDirPath();
    // Text that is not a number converts to 0 and is raised to 1, so at least one pair is
    // measured.
    const int runs = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 10;
    const QString programs[] = {
        args.size() > 2 ? args.at(2) : here + QStringLiteral("/kestorax"),
        args.size() > 3 ? args.at(3) : here + QStringLiteral("/bench_bare_window"),
    };
    QTextStream out(stdout);
    for (const QString &p : programs) {
        // What is needed but absent ends the program with status 0, a skip; status 1 is kept for a
        // program that showed no window.
        if (!QFileInfo(p).isExecutable()) {
            out << "skipped: " << p << " is not built\n";
            return 0;
        }
    }
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        out << "skipped: Xvfb is not installed (xvfb)\n";
        return 0;
    }
    XServer x;
    QString error;
    if (!x.start(&error)) {
        out << "skipped: " << error << "\n";
        return 0;
    }
    const QString dataDir = QStringLiteral(KX_DATA_DIR);

    std::vector<Start> starts[2];
    std::vector<double> timeRatios;
    std::vector<double> memoryRatios;
    // One round more than asked for: 10 runs make 11 rounds, and the first is dropped. A program
    // that shows no window in that first round still fails the whole run.
    for (int run = 0; run < runs + 1; ++run) {
        std::optional<Start> pair[2];
        for (int i = 0; i < 2; ++i) {
            pair[i] = startOnce(x, programs[i], dataDir);
            if (!pair[i]) {
                out << "failed: " << programs[i] << " showed no window\n";
                return 1;
            }
        }
        if (run == 0)
            continue; // warms the file cache
        for (int i = 0; i < 2; ++i)
            starts[i].push_back(*pair[i]);
        // Each ratio compares two neighbouring starts, so a slow spell of the machine weighs on
        // both sides. 300 ms against 100 ms gives 3.
        timeRatios.push_back(pair[0]->toWindowMs / pair[1]->toWindowMs);
        memoryRatios.push_back(pair[0]->residentMb / pair[1]->residentMb);
    }

    out << QStringLiteral("%1 starts each, in turn, on Xvfb\n").arg(runs);
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("program"), -24)
               .arg(QStringLiteral("to window ms (min..max)"), 26)
               .arg(QStringLiteral("resident MB"), 12)
               .arg(QStringLiteral("browser mapped"), 15);
    for (int i = 0; i < 2; ++i) {
        std::vector<double> times;
        std::vector<double> memory;
        bool browser = false;
        for (const Start &s : starts[i]) {
            times.push_back(s.toWindowMs);
            memory.push_back(s.residentMb);
            browser = browser || s.browserMapped;
        }
        // Both iterators can be dereferenced because at least one run was stored.
        const auto [lo, hi] = std::minmax_element(times.begin(), times.end());
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(QFileInfo(programs[i]).fileName(), -24)
                   .arg(QStringLiteral("%1 (%2..%3)")
                            .arg(median(times), 0, 'f', 1)
                            .arg(*lo, 0, 'f', 1)
                            .arg(*hi, 0, 'f', 1),
                       26)
                   .arg(median(memory), 12, 'f', 1)
                   .arg(browser ? QStringLiteral("yes") : QStringLiteral("no"), 15);
    }
    out << QStringLiteral("ratio, median of pairs: to window %1x, resident %2x\n")
               .arg(median(timeRatios), 0, 'f', 2)
               .arg(median(memoryRatios), 0, 'f', 2);
    return 0;
}
