#pragma once
// Folders for the watcher's tests: a sign folder with its CONFIG.RGY, a share folder holding a
// hand-over, and fake senders: small scripts installed as the sign folder's "relmos".
#include "core/lang/codepage.h"
#include "tests/sim/controller_simulator.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace watcher_test
{

inline void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The frame of the chain tests' hand-over as the controller received it: address 7, one page,
// every dot lit, since the page shows the picture that travelled with the hand-over.
inline void expectThePictureFrame(sim::ControllerSimulator &controller)
{
    ASSERT_TRUE(controller.waitForTransfers(1, 5000));
    const QList<sim::DecodedFrame> transfers = controller.transfers();
    ASSERT_EQ(transfers.size(), 1);
    const sim::DecodedFrame &t = transfers.first();
    EXPECT_EQ(t.address, 7);
    EXPECT_EQ(t.pageCount, 1);
    ASSERT_EQ(t.pages.size(), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_TRUE(t.pages.first().lit(sim::Plane::Red, x, y)) << x << "," << y;
}

inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void putLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += cp::encode(line, QStringLiteral("CP950")) + "\r\n";
    put(path, bytes);
}

// A play file whose lines 4, 10 and 15 are given, the others as the main program writes them.
inline QStringList playLines(const QString &port, const QString &baud, const QString &share)
{
    QStringList lines = { "1", "16", "2", port, "1", "7", "0", "0", "FILE:TAVLOX", baud, "128",
        "128", "040", "YES", share, "ZDQD=FALSE", "0", "0", "0", "0", "1", "0" };
    while (lines.size() < 63)
        lines << "0";
    return lines;
}

// Fake senders, each run in the sign folder as the watcher starts the real one.
inline const QByteArray kSends = "#!/bin/sh\nprintf 'SEND LED OK...\\r\\n' > RET.TXT\n";
inline const QByteArray kFails = "#!/bin/sh\nprintf 'SEND LED ERROR...\\r\\n' > RET.TXT\n";
inline const QByteArray kEndsSilently = "#!/bin/sh\nexit 0\n";
inline const QByteArray kHangs = "#!/bin/sh\nexec sleep 120\n";
// Notes its start in STARTS.TXT, then sends once the file GO is there.
inline const QByteArray kSendsOnGo = "#!/bin/sh\necho started >> STARTS.TXT\n"
                                     "while [ ! -f GO ]; do sleep 0.02; done\n"
                                     "printf 'SEND LED OK...\\r\\n' > RET.TXT\n";

inline void installRelmos(const QString &folder, const QByteArray &script)
{
    const QString path = folder + "relmos";
    put(path, script);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// Lets events run until the condition holds or `ms` have passed; the condition's value.
inline bool eventually(const std::function<bool()> &condition, int ms = 20000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// The folder beside this test program, where the build puts dornax and relmos.
inline QString buildBin()
{
    const QString dir = qEnvironmentVariable("KX_BUILD_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir + "/bin";
}

struct Folders {
    Folders()
    {
        EXPECT_TRUE(signDir.isValid());
        EXPECT_TRUE(shareDir.isValid());
        sign = QDir(signDir.path()).canonicalPath() + "/";
        share = QDir(shareDir.path()).canonicalPath() + "/";
    }
    // A request in the share with its exchange files and one picture.
    void putHandOver(const QString &stamp = "03-07-201214:05:09")
    {
        put(share + "TAVLOX.TXT", stamp.toLatin1() + "\r\n");
        putLines(share + "TAVLOX.RGY", playLines("1", "9600,M", share));
        put(share + "TAVLOX.RTF", "{\\rtf1 AB}");
        put(share + "TAVLOX.SET", QByteArray(30, '0'));
        put(share + "PIC1.BMP", "BM picture");
    }

    QTemporaryDir signDir, shareDir;
    QString sign, share;
};

} // namespace watcher_test
