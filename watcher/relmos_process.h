#pragma once
// The automatic sender as the watcher runs it: started in the sign folder and not waited for,
// yet watched, so that a sender that has ended without an answer is not waited for either.
#include <QString>

namespace dornax
{

class RelmosProcess
{
public:
    // Starts "RELMOS.EXE" as the programs' process start finds it for the sign folder (there
    // first, then beside the watcher, then on PATH), without arguments, in the sign folder.
    // The process outlives the watcher. False when it cannot be found or started.
    bool start(const QString &signFolder);
    // Whether the process started last is still running.
    bool running() const;

    qint64 pid() const { return m_pid; }
    QString program() const { return m_program; }
    QString reason() const { return m_reason; }

private:
    qint64 m_pid = 0;
    QString m_program;
    QString m_reason;
};

} // namespace dornax
