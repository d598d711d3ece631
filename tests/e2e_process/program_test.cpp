// kestorax and kestora as an operator runs them: each program started in a sign folder of its
// own under a private X server, F12 pressed on its main window through XTEST, and the bytes
// read off COM1 by the controller simulator.
#include "core/clock/clock_block.h"
#include "tests/sim/controller_simulator.h"
#include "tests/support/print_qstring.h"
#include "tests/support/x_display.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>
#include <unistd.h>

namespace
{

using sim::ControllerSimulator;

constexpr int kWaitMs = 20000; // the bound on every wait for a process or the line
constexpr int kEraseWaitTenths = 5; // the flash-erase wait, in tenths of a second

using xdisplay::dieWithParent;
using xdisplay::stopProcess;
using xdisplay::XServer;

struct ToolResult {
    bool finished = false;
    int exitCode = -1;
    QString out;
};

QString printable(const QStringList &args)
{
    return args.join(QLatin1Char(' '));
}

struct BuildCase {
    const char *name;
    const char *program;
    bool eraseAfterHeader;
    // The sign and the frame, as the play file gives them.
    int boardType;
    int length;
    int height;
    int address;
    bool preamble;
    int pages; // the current page: F12 sends pages 1 up to it
    // What the controller must see of each page bitmap.
    int rowsPerPage;
    int rowBytes;
    bool greenPlane;
};

void PrintTo(const BuildCase &c, std::ostream *os)
{
    *os << c.name;
}

const BuildCase kBuilds[] = {
    { "kestorax", "kestorax", false, 0, 256, 32, 7, false, 2, 64, 32, true },
    { "kestora", "kestora", true, 1, 80, 16, 3, true, 2, 16, 10, false },
};

class ProgramTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_skip.clear();
        const QString buildDir = qEnvironmentVariable("KX_BUILD_DIR");
        if (buildDir.isEmpty()) {
            s_skip = "KX_BUILD_DIR is not set (run through ctest)";
            return;
        }
        s_binDir = buildDir + QStringLiteral("/bin/");
        for (const char *tool : { "Xvfb", "xdotool" }) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                s_skip = std::string(tool) + " is not installed (Debian packages xvfb, xdotool)";
                return;
            }
        }
        s_server = new XServer;
        QString error;
        if (!s_server->start(&error)) {
            s_skip = "no X server: " + error.toStdString();
            delete s_server;
            s_server = nullptr;
        }
    }

    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void TearDown() override
    {
        // What the program shows on a failure: a message box in the way, for one.
        if (HasFailure() && programRunning()) {
            const ToolResult r
                = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"), QString::number(m_program.processId()),
                    QStringLiteral("--name"), QStringLiteral(".*") });
            for (const QString &w : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                std::cerr << "window " << w.toStdString() << ": "
                          << xdotool({ QStringLiteral("getwindowname"), w }).out.toStdString()
                          << "\n";
        }
        stopProcess(m_program);
        if (HasFailure() && m_program.state() == QProcess::NotRunning)
            std::cerr << "program output:\n" << m_program.readAll().toStdString();
    }

    // Empty when the suite can run.
    std::string skipReason(const char *program) const
    {
        if (!s_skip.empty())
            return s_skip;
        if (!m_dir.isValid())
            return "no temporary folder";
        if (!QFile::exists(s_binDir + QLatin1String(program)))
            return program + std::string(" is not built in ") + s_binDir.toStdString();
        return {};
    }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }

    // The repository's sign folder, with the given play-file lines changed.
    void makeSignFolder(const QMap<int, QString> &lines)
    {
        const QDir data(QStringLiteral(KX_SOURCE_DIR "/data"));
        for (const QString &name : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(name), folder() + name)) << name.toStdString();
        QFile config(folder() + QStringLiteral("CONFIG.RGY"));
        ASSERT_TRUE(config.open(QIODevice::ReadOnly));
        QList<QByteArray> text = config.readAll().split('\n');
        config.close();
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            ASSERT_LT(it.key() - 1, text.size());
            text[it.key() - 1] = it.value().toLatin1() + '\r';
        }
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(text.join('\n'));
        config.close();
        // The page-start table a layout leaves: page 2 begins after the text's blank line.
        QFile starts(folder() + QStringLiteral("SEND.xh"));
        ASSERT_TRUE(starts.open(QIODevice::WriteOnly));
        starts.write("1\r\n18\r\n");
    }

    static QMap<int, QString> playLines(const BuildCase &c)
    {
        return {
            { 1, QString::number(c.boardType) }, { 2, QString::number(c.length) },
            { 3, QString::number(c.height) }, { 4, QStringLiteral("1") },
            { 5, QString::number(c.pages) }, { 6, QString::number(c.address) },
            { 21, QLatin1String(c.preamble ? "1" : "0") },
            { 23, QStringLiteral("0") }, // CSYS: no wait between pages
            { 24, QStringLiteral("300") }, // HCYS: the wait for the reply
            { 51, QString::number(kEraseWaitTenths) }, // bak1
            { 52, QStringLiteral("0") }, // bak2
        };
    }

    // The header mode byte of each page, from the page file: speed digit high, mode digit
    // low.
    QByteArray modeBytes(int pages) const
    {
        QFile set(folder() + QStringLiteral("SEND.SET"));
        if (!set.open(QIODevice::ReadOnly))
            return {};
        const QByteArray records = set.readAll();
        QByteArray modes;
        for (int p = 0; p < pages; ++p) {
            const QByteArray r = records.mid(p * 30, 30);
            modes += char((r[1] - '0') * 16 + (r[0] - '0'));
        }
        return modes;
    }

    ToolResult xdotool(const QStringList &args)
    {
        QProcess p;
        dieWithParent(p);
        p.setProcessEnvironment(xEnvironment());
        p.start(QStringLiteral("xdotool"), args);
        ToolResult r;
        r.finished = p.waitForFinished(kWaitMs);
        if (!r.finished)
            stopProcess(p);
        r.exitCode = p.exitCode();
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        return r;
    }

    static QProcessEnvironment xEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), s_server->display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The code page follows the locale; the sign folder's files are in CP950.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_CTYPE"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // Starts the program in the sign folder and gives its main window the keyboard; the
    // window's id, or empty.
    QString startProgram(const char *program)
    {
        dieWithParent(m_program);
        m_program.setProcessEnvironment(xEnvironment());
        m_program.setWorkingDirectory(m_dir.path());
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(s_binDir + QLatin1String(program), {});
        if (!m_program.waitForStarted(kWaitMs)) {
            ADD_FAILURE() << program << " did not start: " << m_program.errorString().toStdString();
            return {};
        }
        const QString pid = QString::number(m_program.processId());
        // The settings window opens at start as well; the main window's caption names the
        // sign folder.
        const QStringList search { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
            QStringLiteral("--pid"), pid };
        QString window;
        QElapsedTimer clock;
        clock.start();
        while (window.isEmpty() && clock.elapsed() < kWaitMs
            && m_program.state() == QProcess::Running) {
            const ToolResult r = xdotool(search);
            for (const QString &id : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const ToolResult name = xdotool({ QStringLiteral("getwindowname"), id });
                if (name.finished && name.exitCode == 0 && name.out.contains(m_dir.path()))
                    window = id;
            }
            if (window.isEmpty())
                QThread::msleep(100);
        }
        if (window.isEmpty()) {
            ADD_FAILURE() << "no main window of " << program << " within " << kWaitMs << " ms";
            return {};
        }
        m_window = window;
        return window;
    }

    // No window manager runs, so the focus is given straight to the main window. The settings
    // window, shown at start as well, may take it back while the two are being mapped: the
    // focus counts once it has stayed on the main window for three looks in a row.
    bool focusMainWindow()
    {
        const QStringList focus { QStringLiteral("windowfocus"), QStringLiteral("--sync"),
            m_window };
        QElapsedTimer clock;
        clock.start();
        int steady = 0;
        while (steady < 3 && clock.elapsed() < kWaitMs) {
            const ToolResult now = xdotool({ QStringLiteral("getwindowfocus") });
            if (now.finished && now.out == m_window) {
                ++steady;
            } else {
                steady = 0;
                xdotool(focus);
            }
            QThread::msleep(100);
        }
        return steady == 3;
    }

    void pressKey(const char *key)
    {
        ASSERT_TRUE(focusMainWindow()) << "the main window does not keep the focus";
        const QStringList args { QStringLiteral("key"), QLatin1String(key) };
        const ToolResult r = xdotool(args);
        EXPECT_TRUE(r.finished && r.exitCode == 0) << "xdotool " << printable(args).toStdString();
    }

    bool programRunning() const { return m_program.state() == QProcess::Running; }

    static inline std::string s_skip;
    static inline QString s_binDir;
    static inline XServer *s_server = nullptr;

    QTemporaryDir m_dir;
    QProcess m_program;
    QString m_window;
};

#define SKIP_UNLESS_READY(program)                                                                 \
    if (const std::string why = skipReason(program); !why.empty())                                 \
    GTEST_SKIP() << why

class F12Send : public ProgramTest, public ::testing::WithParamInterface<BuildCase>
{
};

// The clock block was read from the PC's clock at some second between the two readings.
bool clockBlockWithin(const QByteArray &block, const QDateTime &before, const QDateTime &after)
{
    QDateTime t = before.addMSecs(-before.time().msec());
    for (; t <= after; t = t.addSecs(1))
        if (block == clockblock::clockBlock(t, { 0, 0, 0 }))
            return true;
    return false;
}

TEST_P(F12Send, SendsThePagesWithTheEraseWaitWhereTheBuildPutsIt)
{
    const BuildCase &c = GetParam();
    SKIP_UNLESS_READY(c.program);
    makeSignFolder(playLines(c));
    ControllerSimulator controller(folder());
    if (!controller.start())
        GTEST_SKIP() << "no pseudo-terminal: " << controller.error().toStdString();
    controller.setGeometry({ c.boardType, c.length, c.height });
    controller.setReplyAt(ControllerSimulator::ReplyAt::InputCleared);

    const QString window = startProgram(c.program);
    ASSERT_FALSE(window.isEmpty());
    const QDateTime before = QDateTime::currentDateTime();
    pressKey("F12");
    ASSERT_TRUE(controller.waitForTransfers(1, kWaitMs))
        << "no page transfer arrived; the line got "
        << controller.received().toHex().left(200).toStdString();
    const QDateTime after = QDateTime::currentDateTime();
    // The reply goes out after the sender has emptied its input.
    EXPECT_TRUE(controller.waitForReplies(1, kWaitMs));

    const QList<sim::DecodedFrame> transfers = controller.transfers();
    ASSERT_EQ(transfers.size(), 1);
    const sim::DecodedFrame &t = transfers[0];
    EXPECT_EQ(t.address, c.address);
    EXPECT_EQ(t.preamble, c.preamble);
    EXPECT_EQ(t.command, 0xAA);
    EXPECT_EQ(t.pageCount, c.pages);
    EXPECT_EQ(t.modes, modeBytes(c.pages));
    ASSERT_EQ(t.pages.size(), c.pages);
    for (int p = 0; p < c.pages; ++p) {
        const auto &rows = t.pages[p].rows;
        EXPECT_EQ(rows.size(), c.rowsPerPage) << "page " << p + 1;
        for (const auto &row : rows)
            EXPECT_EQ(row.bytes.size(), c.rowBytes) << "page " << p + 1 << " row " << row.y;
        EXPECT_EQ(!t.pages[p].row(sim::Plane::Green, 0).isEmpty(), c.greenPlane);
    }
    // Both pages carry text: some of their dots are lit.
    for (int p = 0; p < c.pages; ++p) {
        int lit = 0;
        for (const auto &row : t.pages[p].rows)
            for (char b : row.bytes)
                lit += b != 0;
        EXPECT_GT(lit, 0) << "page " << p + 1 << " went out blank";
    }
    EXPECT_TRUE(clockBlockWithin(t.clock, before, after)) << t.clock.toHex().toStdString();

    // Nothing went out but this one frame: the line's bytes add up to it exactly.
    const int header = 1 + (c.preamble ? 20 : 0) + 2;
    const int total
        = header + 1 + c.pages + c.pages * c.rowsPerPage * c.rowBytes + clockblock::kClockBlockSize;
    EXPECT_EQ(controller.received().size(), total);

    // The longest pause on the line is the flash-erase wait: right after 55 AA, or after the
    // page header.
    const auto arrivals = controller.arrivals();
    int offset = 0;
    int pauseAt = -1;
    std::chrono::steady_clock::duration longest {};
    for (int i = 1; i < arrivals.size(); ++i) {
        offset += arrivals[i - 1].bytes.size();
        const auto gap = arrivals[i].at - arrivals[i - 1].at;
        if (gap > longest) {
            longest = gap;
            pauseAt = offset;
        }
    }
    EXPECT_EQ(pauseAt, c.eraseAfterHeader ? header + 1 + c.pages : header);
    EXPECT_GE(longest, std::chrono::milliseconds(kEraseWaitTenths * 100 - 20));

    // Done with the send, the program takes the next F12 as a new one.
    controller.clear();
    pressKey("F12");
    EXPECT_TRUE(controller.waitForTransfers(1, kWaitMs)) << "the second F12 sent nothing";
    EXPECT_TRUE(programRunning());
}

INSTANTIATE_TEST_SUITE_P(, F12Send, ::testing::ValuesIn(kBuilds),
    [](const auto &info) { return std::string(info.param.name); });

// COM1 names a device that has gone (an adapter pulled out): F12 fails to open it, and the
// program stays up and sends once the line is back.
TEST_F(ProgramTest, APortThatCannotBeOpenedLeavesTheProgramRunning)
{
    const BuildCase &c = kBuilds[0];
    SKIP_UNLESS_READY(c.program);
    makeSignFolder(playLines(c));
    const QByteArray link = QFile::encodeName(folder() + QStringLiteral("COM1"));
    ASSERT_EQ(::symlink("/nonexistent/ttyUSB9", link.constData()), 0);

    const QString window = startProgram(c.program);
    ASSERT_FALSE(window.isEmpty());
    pressKey("F12");
    pressKey("F12");
    // The failure leaves nothing to watch from outside but a process that is still there; a
    // crash would have ended it by now.
    QThread::msleep(1500);
    ASSERT_TRUE(programRunning()) << "the program ended: exit code " << m_program.exitCode();

    ControllerSimulator controller(folder());
    if (!controller.start())
        GTEST_SKIP() << "no pseudo-terminal: " << controller.error().toStdString();
    controller.setGeometry({ c.boardType, c.length, c.height });
    controller.setReplyAt(ControllerSimulator::ReplyAt::InputCleared);
    pressKey("F12");
    ASSERT_TRUE(controller.waitForTransfers(1, kWaitMs)) << "no page transfer after the failure";
    EXPECT_EQ(controller.transfers()[0].address, c.address);
    EXPECT_TRUE(programRunning());
}

} // namespace
