// The whole hand-over as it runs between three programs: the author side (the main window's
// hand-over, here called directly), dornax started as a process in a sign folder, and a sender
// started by it: a fake one, or the real relmos talking to the controller simulator.
#include "core/canvas/bmp_file.h"
#include "core/exchange/author_handover.h"
#include "core/exchange/exchange_files.h"
#include "tests/sim/controller_simulator.h"
#include "tests/support/fake_services.h"
#include "tests/support/print_qstring.h"
#include "tests/watcher/watcher_folders.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace
{

using namespace watcher_test;

// Fixture with three folders: Folders supplies sign and share, programDir stands for the author's
// own. The hand-over state is a member, so a test can read the stamp after handOver() has
// returned.
class HandOverChain : public ::testing::Test, public Folders
{
protected:
    // A failed ASSERT or a skip in here keeps the test body from running, so no process is started
    // without its files.
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        program = QDir(programDir.path()).canonicalPath() + "/";
        dornaxPath = buildBin() + "/dornax";
        if (!QFileInfo(dornaxPath).isExecutable())
            GTEST_SKIP() << "dornax not built: " << dornaxPath.toStdString();
        putLines(sign + "CONFIG.RGY", playLines("1", "9600,M", share));
        putLines(program + "TAVLOX.RGY", playLines("1", "9600,M", share));
        put(program + "TAVLOX.RTF",
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl "
            ";\\red255\\green0\\blue0;}"
            "\\f0\\fs18\\cf1 .\\par}");
        // Page 1 shows the picture PIC1.
        put(program + "TAVLOX.SET", QByteArray("00PIC1    0000000000") + QByteArray(10, ' '));
        QImage red(16, 2, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(writeBmp24(program + "PIC1.BMP", red));
    }
    void TearDown() override
    {
        // dornax goes on polling after a test is done, so it is killed and waited for before the
        // temporary folders are removed.
        if (dornax.state() != QProcess::NotRunning) {
            dornax.kill();
            dornax.waitForFinished(5000);
        }
    }

    void startDornax()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets dornax create its window on a machine without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        dornax.setProcessEnvironment(env);
        dornax.setWorkingDirectory(sign);
        dornax.start(dornaxPath, {});
        ASSERT_TRUE(dornax.waitForStarted(10000)) << dornax.errorString().toStdString();
    }

    // The main window's hand-over with the real clock and real pauses; given up after a
    // minute so that a broken chain fails instead of hanging.
    exchange::HandOverEnd handOver()
    {
        QDeadlineTimer deadline(60000);
        testing_support::FakeServices window;
        window.onNow = [] { return QDateTime::currentDateTime(); };
        window.onWait = [](int ms) {
            // A local event loop keeps Qt events running during the pause, which a plain sleep
            // would block. The true returned reports a completed wait.
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec();
            return true;
        };
        window.onStopRequested = [&] { return deadline.hasExpired(); };
        window.onStatus = [this](const QString &text) { statuses << text; };
        exchange::PageSettingsAccess pages;
        pages.closePageSettings = [] {};
        pages.reopenPageSettings = [] {};
        return exchange::handOver(program, share, state, window, pages).end;
    }

    QTemporaryDir programDir;
    QString program;
    QString dornaxPath;
    QProcess dornax;
    exchange::HandOverState state;
    QStringList statuses;
};

TEST_F(HandOverChain, DornaxPullsAndAnswersForAFakeSender)
{
    // Installed before dornax starts, because the sign folder is searched first for the sender.
    installRelmos(sign, kSends);
    startDornax();
    ASSERT_EQ(handOver(), exchange::HandOverEnd::Sent) << statuses.join(" | ").toStdString();
    EXPECT_EQ(statuses.last(), "SEND OK!");
    // SetUp puts none of these four files in the sign folder, so equal bytes there show that they
    // came through the share.
    for (const char *name : { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "PIC1.BMP" })
        EXPECT_EQ(contents(sign + name), contents(program + name)) << name;
    EXPECT_FALSE(QFile::exists(share + "PIC1.BMP"));
    // The answer is the stamp's line, the result and an empty line. With the stamp
    // 03-07-201214:05:09 that is 18 + 2 + 12 + 2 + 2 = 36 bytes.
    const QByteArray reply = state.netstamp.toLatin1() + "\r\nSEND LED OK!\r\n\r\n";
    EXPECT_EQ(contents(share + "TAVLOX.TXT"), reply);
    EXPECT_EQ(contents(sign + "TAVLOXB.TXT"), reply);
    // The sender's own result, ending in three dots, is a different text from the answer above,
    // which ends in an exclamation mark.
    EXPECT_EQ(contents(sign + "RET.TXT"), QByteArray("SEND LED OK...\r\n"));
}

TEST_F(HandOverChain, TheMessageReachesTheSignThroughRelmos)
{
    // No fake is installed in this test, so the search goes on past the sign folder to the relmos
    // beside dornax.
    if (!QFileInfo(buildBin() + "/relmos").isExecutable())
        GTEST_SKIP() << "relmos not built beside dornax";
    sim::ControllerSimulator controller(sign);
    if (!controller.start())
        GTEST_SKIP() << "no pseudo-terminal: " << controller.error().toStdString();
    // Same 16 by 2 size as the play file and the picture.
    controller.setGeometry({ 1, 16, 2 });
    startDornax();

    ASSERT_EQ(handOver(), exchange::HandOverEnd::Sent) << statuses.join(" | ").toStdString();
    EXPECT_EQ(statuses.last(), "SEND OK!");
    expectThePictureFrame(controller);
    EXPECT_EQ(contents(sign + "RET.TXT"), QByteArray("SEND LED OK...\r\n"));
}

} // namespace
