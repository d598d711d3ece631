#include "watcher/relmos_process.h"

#include "forms/process.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <signal.h>
#include <sys/types.h>

namespace dornax
{

bool RelmosProcess::start(const QString &signFolder)
{
    m_pid = 0;
    m_reason.clear();
    m_program = forms::findProgram(QStringLiteral("RELMOS.EXE"), signFolder);
    if (m_program.isEmpty()) {
        m_reason = QStringLiteral("no program RELMOS.EXE found");
        return false;
    }
    QProcess process;
    process.setProgram(m_program);
    process.setWorkingDirectory(signFolder);
    if (!process.startDetached(&m_pid)) {
        m_reason = process.errorString();
        m_pid = 0;
        return false;
    }
    return true;
}

bool RelmosProcess::running() const
{
    if (m_pid <= 0)
        return false;
    // A detached process belongs to the system's first process, which may leave it a zombie
    // once it has ended: only a process in another state runs.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        if (close < 0 || close + 2 >= line.size())
            return false;
        const char state = line.at(close + 2);
        return state != 'Z' && state != 'X';
    }
    return ::kill(static_cast<pid_t>(m_pid), 0) == 0 || errno == EPERM;
}

} // namespace dornax
