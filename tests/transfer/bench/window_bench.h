#pragma once
// What the benchmarks of sends through the real main window share: a sign folder made from the
// shipped files, and a window set up for a send at full speed, without any waits between pages,
// to the controller simulator on COM1.
#include "core/lang/codepage.h"
#include "forms/dialogs.h"
#include "forms/scripteddialogs.h"
#include "main/settings/form2.h"
#include "tests/sim/controller_simulator.h"
#include "tests/support/form1_probe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace windowbench
{

inline bool put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The files of data/ copied into `dir`.
inline bool copyShippedFiles(const QDir &dir)
{
    const QDir data(QStringLiteral(KX_DATA_DIR));
    for (const QString &name : data.entryList(QDir::Files))
        if (!QFile::copy(data.filePath(name), dir.filePath(name)))
            return false;
    return true;
}

// The run's working folder: a temporary sign folder that `fill` fills, with the Big5 code page
// and dialogs that answer nothing and report any question asked.
class SignFolder
{
public:
    explicit SignFolder(const std::function<bool(const QDir &)> &fill)
    {
        cp::setSystemCodePage(QStringLiteral("CP950"));
        m_ok = m_dir.isValid() && fill(QDir(m_dir.path()));
        if (m_ok)
            QDir::setCurrent(m_dir.path());
        m_dialogs.setOnUnexpected([](const QString &q) {
            std::fprintf(stderr, "unexpected question: %s\n", qPrintable(q));
        });
    }

    bool ok() const { return m_ok; }
    QString path() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    forms::ScriptedDialogs m_dialogs;
    forms::ScopedDialogs m_scoped { m_dialogs };
};

// The simulator as a sign of `board` and the given size, replying once the sender has emptied
// its input after the transfer.
inline bool startController(sim::ControllerSimulator &controller, int board, int length, int height)
{
    if (!controller.start())
        return false;
    controller.setGeometry({ board, length, height });
    controller.setReplyAt(sim::ControllerSimulator::ReplyAt::InputCleared);
    return true;
}

// The sign's size and board, COM1 at `baud` with mark parity, address 1, and no waits between
// pages (CSYS, bak1 and bak2 0).
inline void setUpFastSend(Form1Probe &w, int board, int length, int height, int baud)
{
    w.TextLEN.setText(QString::number(length));
    w.TextWID.setText(QString::number(height));
    w.Combo3.setListIndex(board);
    w.TXK1.click();
    w.session.link.setCOMSET(QStringLiteral("%1,M").arg(baud));
    w.session.link.setCHECK(QStringLiteral("M"));
    w.session.link.setDRUX(QString::number(baud));
    w.PH.setText(QStringLiteral("1"));
    w.form2().CSYS.setText(QStringLiteral("0"));
    w.form2().HCYS.setText(QStringLiteral("200"));
    w.form2().bak1.setText(QStringLiteral("0"));
    w.form2().bak2.setText(QStringLiteral("0"));
}

} // namespace windowbench
