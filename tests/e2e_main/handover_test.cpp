// The whole network hand-over with the real programs: the main window hands the exchange files
// to a share folder, dornax runs as a process in a sign folder whose CONFIG.RGY names that
// share, relmos sends to the controller simulator on the sign folder's COM1, and the reply
// comes back to the window.
#include "core/canvas/bmp_file.h"
#include "core/exchange/author_handover.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/controller_simulator.h"
#include "tests/watcher/watcher_folders.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace
{

class NetworkHandOver : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const QString bin = watcher_test::buildBin();
        for (const char *program : { "dornax", "relmos" })
            if (!QFileInfo(bin + "/" + program).isExecutable())
                GTEST_SKIP() << program << " not built in " << bin.toStdString();
        dornaxPath = bin + "/dornax";
    }

    void TearDown() override
    {
        if (dornax.state() != QProcess::NotRunning) {
            dornax.kill();
            dornax.waitForFinished(5000);
        }
        WindowTest::TearDown();
    }

    // The exchange files as the operator leaves them in the program folder: a 16 x 2 sign at
    // address 7 on COM1, page 1 showing the all-red picture PIC1.
    void prepareExchangeFiles()
    {
        copyData();
        watcher_test::putLines(
            path("TAVLOX.RGY"), watcher_test::playLines("1", "9600,M", folders.share));
        put("TAVLOX.RTF",
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl "
            ";\\red255\\green0\\blue0;}\\f0\\fs18\\cf1 .\\par}");
        put("TAVLOX.SET", QByteArray("00PIC1    0000000000") + QByteArray(10, ' '));
        QImage red(16, 2, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(writeBmp24(path("PIC1.BMP"), red));
        watcher_test::putLines(
            folders.sign + "CONFIG.RGY", watcher_test::playLines("1", "9600,M", folders.share));
    }

    void startDornax()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        dornax.setProcessEnvironment(env);
        dornax.setWorkingDirectory(folders.sign);
        dornax.start(dornaxPath, {});
        ASSERT_TRUE(dornax.waitForStarted(10000)) << dornax.errorString().toStdString();
    }

    watcher_test::Folders folders;
    QString dornaxPath;
    QProcess dornax;
};

TEST_F(NetworkHandOver, TheWindowsMessageReachesTheSignAndTheReplyComesBack)
{
    prepareExchangeFiles();
    sim::ControllerSimulator controller(folders.sign);
    if (!controller.start())
        GTEST_SKIP() << "no pseudo-terminal: " << controller.error().toStdString();
    controller.setGeometry({ 1, 16, 2 });
    startDornax();

    Form1Probe &w = start();
    w.session.textname = "TAVLOX";
    ASSERT_TRUE(w.READPLAY());
    const QString settingsPath = w.desk.setFile.path();
    dialogs.answerInput(folders.share);
    w.YSWLLJ.click();
    ASSERT_EQ(w.session.sharepath, folders.share);

    // A broken chain is given up after a minute: Esc stops the hand-over, the test fails.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        QTest::keyClick(w.xqd.lineEdit(), Qt::Key_Escape);
        w.Timer1.setEnabled(false);
    });
    giveUp.start(60000);
    dialogs.answerYes();
    w.CSDFWQ.click();

    ASSERT_EQ(w.status(), "SEND OK!");
    const QString stamp = w.handOverState().netstamp;
    EXPECT_EQ(contents("TAVLOX.TXT"), stamp.toLatin1() + "\r\n");
    const QByteArray reply = stamp.toLatin1() + "\r\nSEND LED OK!\r\n\r\n";
    EXPECT_EQ(contents("TAVLOXRET.TXT"), reply);
    EXPECT_EQ(watcher_test::contents(folders.share + "TAVLOX.TXT"), reply);
    EXPECT_EQ(watcher_test::contents(folders.sign + "TAVLOXB.TXT"), reply);
    EXPECT_FALSE(QFile::exists(folders.share + "PIC1.BMP"));
    for (const char *name : { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "PIC1.BMP" })
        EXPECT_EQ(watcher_test::contents(folders.sign + name), contents(name)) << name;
    ASSERT_TRUE(w.desk.setFile.isOpen());
    EXPECT_EQ(w.desk.setFile.path(), settingsPath);

    watcher_test::expectThePictureFrame(controller);
    EXPECT_EQ(watcher_test::contents(folders.sign + "RET.TXT"), QByteArray("SEND LED OK...\r\n"));
}

} // namespace
