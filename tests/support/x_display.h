#pragma once
// A private X server (Xvfb) for tests that run windows on a real display, and a window manager
// (openbox) on it for those that need one. Every child dies with the test program, even when
// the test program is killed.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <sys/prctl.h>

#include <csignal>
#include <initializer_list>
#include <utility>

namespace xdisplay
{

constexpr int kStartMs = 20000; // the bound on waiting for a server or a manager to come up

inline void dieWithParent(QProcess &p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

inline void stopProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(5000);
}

// Empty when every program is on the PATH, else which one is missing and its Debian package.
inline QString missingTool(std::initializer_list<std::pair<const char *, const char *>> tools)
{
    for (const auto &[tool, package] : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (Debian package %2)")
                .arg(QLatin1String(tool), QLatin1String(package));
    }
    return {};
}

// Reads the lines `p` writes to its standard output until one passes `wanted`, `p` ends or the
// bound is up; that line without its end, or empty.
template <typename Wanted> QByteArray lineWhere(QProcess &p, Wanted wanted)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartMs) {
        while (p.canReadLine()) {
            const QByteArray line = p.readLine().trimmed();
            if (wanted(line))
                return line;
        }
        if (p.state() != QProcess::Running)
            return {};
        p.waitForReadyRead(200);
    }
    return {};
}

// An Xvfb of its own, on the first free display it finds.
class XServer
{
public:
    ~XServer() { stopProcess(m_process); }

    // `screen` as Xvfb takes it: width x height x depth.
    bool start(QString *error, const QString &screen = QStringLiteral("1280x1024x24"))
    {
        dieWithParent(m_process);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // -displayfd 1: the server picks a free display and writes its number to stdout once
        // it accepts connections.
        m_process.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), screen });
        if (!m_process.waitForStarted(kStartMs)) {
            *error = m_process.errorString();
            return false;
        }
        bool ok = false;
        const int number = lineWhere(m_process, [](const QByteArray &) { return true; }).toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("Xvfb gave no display: ")
                + QString::fromLocal8Bit(m_process.readAllStandardError());
            stopProcess(m_process);
            return false;
        }
        m_display = QStringLiteral(":%1").arg(number);
        return true;
    }

    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

// openbox with its stock settings on a display; it manages the windows that appear once
// start() has returned true.
class WindowManager
{
public:
    ~WindowManager() { stopProcess(m_process); }

    bool start(const QString &display, QString *error)
    {
        dieWithParent(m_process);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        // Its log and session files go to a folder of its own, not the user's.
        if (m_home.isValid()) {
            for (const char *folder : { "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" })
                env.insert(QLatin1String(folder), m_home.path());
        }
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // The start-up command runs once openbox has taken over the screen; openbox writes its
        // own notes to the same output.
        m_process.start(QStringLiteral("openbox"),
            { QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                QStringLiteral("echo managing") });
        if (!m_process.waitForStarted(kStartMs)) {
            *error = m_process.errorString();
            return false;
        }
        if (lineWhere(m_process, [](const QByteArray &l) { return l == "managing"; }).isEmpty()) {
            *error = QStringLiteral("openbox did not take over the screen: ")
                + QString::fromLocal8Bit(m_process.readAllStandardError());
            stopProcess(m_process);
            return false;
        }
        return true;
    }

    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace xdisplay
