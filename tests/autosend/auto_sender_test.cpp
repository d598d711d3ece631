// The run inside the test process, on the recording fake port: every open, settings change
// and write in order, the status box, the status file and the page drawing.
#include "autosend/auto_sender.h"
#include "tests/support/fake_services.h"

#include "tests/autosend/sign_folder.h"
#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using autosend::AutoSender;
using autosend_test::PlayFile;
using autosend_test::record;
using sim::FakePort;
using sim::PortEvent;

// Gives lower-case byte pairs with a space between, so 55 AA reads "55 aa". The expected strings
// in the tests are typed in this form.
QString hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex(' '));
}

// Renders the port's record as one line per event, in order. Both options shape the expected
// lines: an open shows its settings ("open 1 @9600,N,8,1") and a settings change has them in
// quotes. The marks set by the window callbacks come out among the port events.
QStringList script(const FakePort &port)
{
    sim::ScriptStyle style;
    style.openShowsSettings = true;
    style.quoteSettings = true;
    return sim::portScript(port, style);
}

// The time the fake clock gives. Its digits can be followed in the expected clock block: 02 00 01
// 02, 00 03, 00 07, weekday 03 (a Wednesday), 01 04, 00 05, 00 09.
const QDateTime kNow(QDate(2012, 3, 7), QTime(14, 5, 9));

class Run : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each old value is saved before its change, because TearDown runs even when the assertion
        // below stops the test.
        m_codePage = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
        m_cwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
    void TearDown() override
    {
        // Also brings back the test that moves on into a subfolder. Later tests in the same
        // process would otherwise start in this test's folder.
        QDir::setCurrent(m_cwd);
        cp::setSystemCodePage(m_codePage);
    }

    // The run's window: statuses and waits recorded, the reply wait's timer running for a
    // fixed number of tests of the input, the clock standing still.
    void setUpWindow()
    {
        window.onStatus = [this](const QString &t) { statuses << t; };
        // Returns at once and leaves a mark in the port's record, so the tests take no real time
        // and can check where a wait falls between opens and writes.
        window.onWait = [this](int ms) {
            port.mark(QStringLiteral("wait %1").arg(ms));
            return true;
        };
        // Starting the timer resets the polls, so a second run in the same fixture gets the full
        // wait again.
        window.onStartTimer = [this](int ms) {
            port.mark(QStringLiteral("reply wait %1").arg(ms));
            m_polls = 0;
        };
        // True for four polls and false on the fifth, which ends the wait for a reply that does
        // not come.
        window.onTimerRunning = [this] { return ++m_polls < 5; };
        window.onNow = [] { return kNow; };
        // A negative quitAfterPumps means no stop, and the asks are then not counted. With 1, the
        // first ask gives 1 > 1, false, and the second 2 > 1, true.
        window.onStopRequested
            = [this] { return quitAfterPumps >= 0 && ++m_pumpsAsked > quitAfterPumps; };
    }

    // Builds a new sender on the same port and window; Form_Load carries the job through before it
    // returns. The sender stays in the fixture so that a test can look at its picture and text
    // afterwards. Statuses and captions pile up over several runs unless the test clears them.
    AutoSender::Result run()
    {
        setUpWindow();
        sender = std::make_unique<AutoSender>(
            port, window, [this](const QString &t) { captions << t; });
        return sender->Form_Load();
    }

    // Writes after which the controller's reply is in: the address, 55 AA, the count, the mode
    // bytes, the bitmap of every page (one write each) and the clock block.
    static int writesOfTransfer(int pages) { return 3 + 1 + pages + pages + 1; }

    autosend_test::SignFolder folder;
    FakePort port;
    QStringList statuses;
    QStringList captions;
    testing_support::FakeServices window;
    // Bound to the window's counter, so window has to be declared first.
    int &beeps = window.beeps;
    int quitAfterPumps = -1; // the window is closed once the run has asked this often
    // Declared after port and window, on which it is built, and so destroyed before them.
    std::unique_ptr<AutoSender> sender;

private:
    QString m_codePage;
    QString m_cwd;
    int m_polls = 0;
    int m_pumpsAsked = 0;
};

TEST_F(Run, FixedFrameFromTheAddressToTheEndSettings)
{
    PlayFile play; // board 1, 16 x 2 dots, COM1, address 7, 12-hour clock
    play.page = QStringLiteral("2");
    play.baudLine = QStringLiteral("19200,N"); // the parity letter is never used
    folder.putPlayFile(play);
    folder.putRecords(QStringLiteral("TAVLOX.SET"),
        { record(3, 2, QStringLiteral("P1")), record(9, 15, QStringLiteral("P2")) });
    folder.putPicture(QStringLiteral("P1.bmp"), autosend_test::patternPicture(16, 2, 1));
    QImage p2(16, 2, QImage::Format_RGB32);
    p2.fill(qRgb(255, 0, 0));
    folder.putPicture(QStringLiteral("p2.BMP"), p2);
    port.scriptReply(QByteArray::fromHex("55aa07"), writesOfTransfer(2));

    const AutoSender::Result result = run();
    EXPECT_EQ(result.end, AutoSender::End::Sent);
    EXPECT_TRUE(result.statusFileWritten);

    const QImage page1 = autosend_test::previewOf(autosend_test::patternPicture(16, 2, 1), 16, 2);
    const QString row0 = hex(autosend_test::expectedRow(page1, sim::Plane::Red, 0, 16, 128, 128));
    const QString row1 = hex(autosend_test::expectedRow(page1, sim::Plane::Red, 1, 16, 128, 128));
    const QStringList expected = {
        "open 1 @9600,N,8,1",
        "settings \"19200,M,8,1\"",
        "write 07 @19200,M,8,1",
        "close",
        "settings \"19200,S,8,1\"",
        "open 1 @19200,S,8,1",
        "write 55 @19200,S,8,1",
        "write aa @19200,S,8,1",
        "close",
        "open 1 @19200,S,8,1",
        "write 02 @19200,S,8,1",
        "write 23 @19200,S,8,1",
        "write f9 @19200,S,8,1",
        "write " + row0 + " " + row1 + " @19200,S,8,1", // a page's rows in one write
        "write ff ff ff ff @19200,S,8,1",
        "write 02 00 01 02 00 03 00 07 03 01 04 00 05 00 09 00 01 00 @19200,S,8,1",
        "reply wait 500",
        "read 55 aa 07",
        "close",
        "settings \"19200,M,8,1\"",
        "wait 500",
    };
    EXPECT_EQ(script(port), expected);
    EXPECT_NE(row0, row1);

    EXPECT_EQ(
        statuses, QStringList({ "BAUD RATE=19200", "SEND: 1", "SEND: 2", " 7#LED：RETURN OK！" }));
    EXPECT_EQ(captions.last(),
        QStringLiteral("[RELMOS]  AUTO SEND FILE NAME:") + folder.path()
            + QStringLiteral("TAVLOX.RGY  COM1: 19200"));
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED OK...\r\n"));
    EXPECT_EQ(beeps, 3);
}

// The 500 ms for the reply must not be used up by bytes still on their way out, so the port is
// drained between the last write and the start of the timer. No reply is scripted, and the run
// still ends as Sent.
TEST_F(Run, TheReplyWaitStartsOnceTheLastByteHasLeft)
{
    folder.putPlayFile(PlayFile());
    EXPECT_EQ(run().end, AutoSender::End::Sent);
    sim::ScriptStyle style;
    style.showDrains = true;
    const QStringList all = sim::portScript(port, style);
    const qsizetype wait = all.indexOf(QStringLiteral("reply wait 500"));
    // indexOf gives -1 when there was no reply wait, so this has to hold before the lines in front
    // of it are read.
    ASSERT_GT(wait, 0);
    EXPECT_EQ(all[wait - 1], QStringLiteral("drain"));
    EXPECT_TRUE(all[wait - 2].startsWith(QStringLiteral("write "))); // the clock block
}

// One answer of the controller and the status text it must lead to. An empty reply means a silent
// controller.
struct ReplyCase {
    const char *name;
    QByteArray reply;
    const char *status;
};

class Replies : public Run, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(Replies, EveryReplyEndsWithTheStatusFileSaysSent)
{
    folder.putPlayFile(PlayFile());
    folder.putRecords(QStringLiteral("TAVLOX.SET"), { record(0, 0) });
    folder.put(QStringLiteral("RET.TXT"), "PLEASE SEND LED...\r\n");
    if (!GetParam().reply.isEmpty())
        port.scriptReply(GetParam().reply, writesOfTransfer(1));

    EXPECT_EQ(run().end, AutoSender::End::Sent);
    EXPECT_EQ(statuses.last(), QString::fromUtf8(GetParam().status));
    // The watcher's line is there: ours replaces it at once.
    EXPECT_FALSE(script(port).contains(QStringLiteral("wait 500")));
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED OK...\r\n"));
    EXPECT_EQ(beeps, 3);
}

// Two bytes or none count as no reply. With three, the first two must be 55 AA, and the third is
// the number shown, in the error text too: 05 gives 5# although the transfer went to 7.
INSTANTIATE_TEST_SUITE_P(Cases, Replies,
    ::testing::Values(ReplyCase { "good", QByteArray::fromHex("55aa05"), " 5#LED：RETURN OK！" },
        ReplyCase { "wrong", QByteArray::fromHex("000007"), " 7#LED：RETURN ERROR！" },
        ReplyCase { "short", QByteArray::fromHex("55aa"), "NO RETURN！" },
        ReplyCase { "none", QByteArray(), "NO RETURN！" }),
    [](const auto &info) { return std::string(info.param.name); });

// No write may be tried after a refused open. The user learns of the failure from the status text,
// the watcher from RET.TXT.
TEST_F(Run, APortThatCannotBeOpenedSendsNothingAndReportsTheFailure)
{
    folder.putPlayFile(PlayFile());
    port.refuseOpen();

    EXPECT_EQ(run().end, AutoSender::End::PortFailure);
    EXPECT_EQ(port.writeCount(), 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(statuses.last(), QStringLiteral("OPEN COM PORT ERROR! "));
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(Run, ALineThatGoesAwayMidwayClosesThePort)
{
    PlayFile play;
    play.page = QStringLiteral("3");
    folder.putPlayFile(play);
    port.failWritesFrom(7); // the first page bitmap

    EXPECT_EQ(run().end, AutoSender::End::PortFailure);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.writeCount(), 7);
    EXPECT_EQ(statuses.last(), QStringLiteral("COM PORT LOST DURING SEND! "));
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));
}

TEST_F(Run, ClosingTheWindowMidwayLeavesTheTransferUnfinishedAndSaysSo)
{
    PlayFile play;
    play.page = QStringLiteral("3");
    folder.putPlayFile(play);
    quitAfterPumps = 1; // after the first page

    EXPECT_EQ(run().end, AutoSender::End::Stopped);
    EXPECT_EQ(port.writeCount(), 3 + 1 + 3 + 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));
    EXPECT_EQ(beeps, 0);
}

// The transfer and the status file are judged apart: end stays Sent, statusFileWritten is false,
// and the message comes after the reply's text as the last status.
TEST_F(Run, AStatusFileThatCannotBeWrittenIsReported)
{
    folder.putPlayFile(PlayFile());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("RET.TXT"))); // a folder in its place

    const AutoSender::Result result = run();
    EXPECT_EQ(result.end, AutoSender::End::Sent);
    EXPECT_FALSE(result.statusFileWritten);
    EXPECT_EQ(statuses.last(), QStringLiteral("CAN NOT WRITE RET.TXT! "));
}

// The word "fast" makes no valid baud rate. Nothing may be written, not even the address byte.
TEST_F(Run, AnAddressSettingTheLineRefusesIsAPortFailure)
{
    PlayFile play;
    play.baudLine = QStringLiteral("fast,M");
    folder.putPlayFile(play);

    EXPECT_EQ(run().end, AutoSender::End::PortFailure);
    EXPECT_EQ(port.writeCount(), 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));
}

// Same play file as in the test above, but stricter about the order: a port opened and closed
// again would pass there, while here no open may be counted.
TEST_F(Run, SettingsTheLineRefusesAreFoundBeforeThePortOpens)
{
    PlayFile play;
    play.baudLine = QStringLiteral("fast,M");
    folder.putPlayFile(play);

    EXPECT_EQ(run().end, AutoSender::End::PortFailure);
    EXPECT_EQ(port.openCount(), 0);
    EXPECT_EQ(statuses.last(), QStringLiteral("OPEN COM PORT ERROR! "));
}

TEST_F(Run, BadPlayFilesNeverOpenThePort)
{
    const struct {
        void (*change)(PlayFile &);
        const char *status;
    } cases[] = {
        { [](PlayFile &p) { p.boardType = 10; },
            "TAVLOX.RGY LINE 1 ERROR: \"10\" (BOARD TYPE 0-9)" },
        { [](PlayFile &p) { p.length = QStringLiteral("4"); },
            "TAVLOX.RGY LINE 2 ERROR: \"4\" (LENGTH 8 DOTS OR MORE)" },
        { [](PlayFile &p) { p.page = QStringLiteral("0"); },
            "TAVLOX.RGY LINE 5 ERROR: \"0\" (PAGE 1-255)" },
        { [](PlayFile &p) { p.page = QStringLiteral("300"); },
            "TAVLOX.RGY LINE 5 ERROR: \"300\" (PAGE 1-255)" },
        { [](PlayFile &p) { p.address = QStringLiteral("256"); },
            "TAVLOX.RGY LINE 6 ERROR: \"256\" (ADDRESS 0-255)" },
        // A text stem with a folder in it would send another folder's text, or blank pages.
        { [](PlayFile &p) { p.textLine = QStringLiteral("FILE:../OUT"); },
            "TAVLOX.RGY LINE 9 ERROR: \"FILE:../OUT\" (A PLAIN FILE NAME)" },
        { [](PlayFile &p) { p.textLine = QStringLiteral("FILE:..\\..\\x"); },
            "TAVLOX.RGY LINE 9 ERROR: \"FILE:..\\..\\x\" (A PLAIN FILE NAME)" },
        { [](PlayFile &p) { p.textLine = QStringLiteral("FILE:SUB\\SEND"); },
            "TAVLOX.RGY LINE 9 ERROR: \"FILE:SUB\\SEND\" (A PLAIN FILE NAME)" },
    };
    for (const auto &c : cases) {
        PlayFile play;
        c.change(play);
        folder.putPlayFile(play);
        QFile::remove(folder.path(QStringLiteral("RET.TXT")));
        port.clearRecord();
        statuses.clear();

        EXPECT_EQ(run().end, AutoSender::End::BadPlayFile) << c.status;
        EXPECT_EQ(port.openCount(), 0) << c.status;
        EXPECT_EQ(statuses.last(), QString::fromUtf8(c.status));
        // No status file yet: the watcher's own line is given time to come first.
        EXPECT_EQ(script(port), QStringList({ "wait 500" }));
        EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));
    }
}

// Without a play file, or with one that ends before its baud line, there is no port or baud
// rate to show: the status box and the caption say only what is true.
TEST_F(Run, AMissingPlayFileSendsNothing)
{
    EXPECT_EQ(run().end, AutoSender::End::BadPlayFile);
    EXPECT_EQ(port.openCount(), 0);
    EXPECT_EQ(statuses, QStringList({ "CAN NOT READ TAVLOX.RGY! " }));
    EXPECT_EQ(captions.last(),
        QStringLiteral("[RELMOS]  AUTO SEND FILE NAME:") + folder.path() + "TAVLOX.RGY");
    EXPECT_EQ(folder.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));

    statuses.clear();
    folder.putLines(QStringLiteral("TAVLOX.RGY"), PlayFile().lines().mid(0, 9));
    EXPECT_EQ(run().end, AutoSender::End::BadPlayFile);
    EXPECT_EQ(statuses, QStringList({ "TAVLOX.RGY ERROR: 9 LINES (10 NEEDED)" }));
    EXPECT_EQ(captions.last(),
        QStringLiteral("[RELMOS]  AUTO SEND FILE NAME:") + folder.path() + "TAVLOX.RGY");
}

// The exchange files come from a share: a FIFO in place of the play file or the text, or a text
// far larger than any sign shows, ends the run at once with its answer in RET.TXT and nothing
// on the line; blank pages in place of an unreadable text would erase the sign's message.
TEST_F(Run, HostileExchangeFilesEndTheRunWithAnAnswer)
{
    const struct {
        const char *what;
        std::function<void(autosend_test::SignFolder &)> make;
        AutoSender::End end;
        const char *status;
    } cases[] = {
        { "play file is a FIFO",
            [](autosend_test::SignFolder &f) {
                ASSERT_EQ(::mkfifo(QFile::encodeName(f.path("TAVLOX.RGY")).constData(), 0644), 0);
            },
            AutoSender::End::BadPlayFile, "CAN NOT READ TAVLOX.RGY! " },
        { "text is a FIFO",
            [](autosend_test::SignFolder &f) {
                f.putPlayFile(PlayFile());
                ASSERT_EQ(::mkfifo(QFile::encodeName(f.path("TAVLOX.RTF")).constData(), 0644), 0);
            },
            AutoSender::End::BadText, "CAN NOT READ TAVLOX.RTF! " },
        { "text of 195 MB",
            [](autosend_test::SignFolder &f) {
                f.putPlayFile(PlayFile());
                f.put(QStringLiteral("TAVLOX.RTF"), "{\\rtf1 ");
                ASSERT_EQ(::truncate(QFile::encodeName(f.path("TAVLOX.RTF")).constData(),
                              qint64(195) << 20),
                    0);
            },
            AutoSender::End::BadText, "CAN NOT READ TAVLOX.RTF! " },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        autosend_test::SignFolder f;
        ASSERT_TRUE(QDir::setCurrent(f.path()));
        c.make(f);
        FakePort p;
        testing_support::FakeServices w;
        QStringList shown;
        w.onStatus = [&shown](const QString &t) { shown << t; };
        AutoSender run(p, w);
        EXPECT_EQ(run.Form_Load().end, c.end);
        EXPECT_EQ(p.openCount(), 0);
        EXPECT_EQ(shown.last(), QString::fromLatin1(c.status));
        EXPECT_EQ(f.contents(QStringLiteral("RET.TXT")), QByteArray("SEND LED ERROR...\r\n"));
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
}

TEST_F(Run, RecordsNeverWrittenAreAnnouncedAndDrawnLikeAnyOther)
{
    PlayFile play;
    play.page = QStringLiteral("4");
    play.minRed = QStringLiteral("040");
    folder.putPlayFile(play);
    pagerec::PageRecord odd = record(0, 0);
    QByteArray bytes = odd.bytes();
    bytes[1] = 0x50; // speed index 32: the mode byte cannot carry it
    folder.putRecords(QStringLiteral("TAVLOX.SET"),
        { record(2, 1), pagerec::PageRecord(), pagerec::PageRecord::fromBytes(bytes) });

    EXPECT_EQ(run().end, AutoSender::End::Sent);
    const QList<PortEvent> writes = port.writes();
    // Address, 55, AA, the count, the four mode bytes, four pages of two rows, the clock.
    ASSERT_EQ(writes.size(), 3 + 1 + 4 + 4 + 1);
    EXPECT_EQ(hex(writes[3].bytes + writes[4].bytes + writes[5].bytes + writes[6].bytes
                  + writes[7].bytes),
        QStringLiteral("04 12 11 10 11"));
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ(hex(writes[i].bytes), QStringLiteral("00 00 00 00")) << i; // empty pages are dark
}

// A page without a picture is black, as the main program's preview and send have it: the
// low minimums that operators use ("040") light no plane of it.
TEST_F(Run, APageWithoutPictureIsDarkAtLowMinimums)
{
    PlayFile play;
    play.boardType = 0;
    play.minRed = QStringLiteral("040");
    play.minGreen = QStringLiteral("040");
    folder.putPlayFile(play);

    EXPECT_EQ(run().end, AutoSender::End::Sent);
    const QList<PortEvent> writes = port.writes();
    ASSERT_EQ(writes.size(), 3 + 1 + 1 + 1 + 1);
    // The red rows, then the green rows.
    EXPECT_EQ(hex(writes[5].bytes), QStringLiteral("00 00 00 00 00 00 00 00"));
    EXPECT_EQ(sender->picture().point(0, 0), 0);
}

TEST_F(Run, YellowBandsTurnRedYellowGreenFromTheTop)
{
    PlayFile play;
    play.boardType = 0;
    play.height = QStringLiteral("4");
    folder.putPlayFile(play);
    folder.putRecords(
        QStringLiteral("TAVLOX.SET"), { record(0, 0, QStringLiteral("Y"), QStringLiteral("1 ")) });
    QImage yellow(16, 4, QImage::Format_RGB32);
    yellow.fill(qRgb(255, 255, 0));
    yellow.setPixel(15, 0, qRgb(0, 255, 0)); // not yellow: stays
    folder.putPicture(QStringLiteral("Y.bmp"), yellow);

    EXPECT_EQ(run().end, AutoSender::End::Sent);
    const QList<PortEvent> writes = port.writes();
    ASSERT_EQ(writes.size(), 3 + 1 + 1 + 1 + 1);
    ASSERT_EQ(writes[5].bytes.size(), 8 * 2);
    QStringList rows;
    for (int i = 0; i < 8; ++i)
        rows << hex(writes[5].bytes.mid(2 * i, 2));
    EXPECT_EQ(rows,
        QStringList({ "ff fe", "ff ff", "00 00", "ff ff", // red rows 0-3: red, yellow, green, red
            "00 01", "ff ff", "ff ff", "00 00" })); // green rows 0-3
}

// The page records come from the share: a picture named with a folder in it, here one and two
// folders up in both spellings, reads nothing outside the sign folder, and the page is drawn
// without it, as for a picture that is not there.
TEST_F(Run, PictureNamesOfTheRecordsStayInTheSignFolder)
{
    QImage red(16, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    folder.putPicture(QStringLiteral("x.bmp"), red);
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a/in")));
    folder.putPicture(QStringLiteral("a/x.bmp"), red);
    folder.putPicture(QStringLiteral("a/in/y.bmp"), red);
    PlayFile play;
    play.page = QStringLiteral("4");
    QStringList lines = play.lines();
    while (lines.size() < 63)
        lines << QStringLiteral("0");
    folder.putLines(QStringLiteral("a/in/TAVLOX.RGY"), lines);
    folder.putRecords(QStringLiteral("a/in/TAVLOX.SET"),
        { record(0, 0, QStringLiteral("../x")), record(0, 0, QStringLiteral("..\\x")),
            record(0, 0, QStringLiteral("..\\..\\x")), record(0, 0, QStringLiteral("y")) });
    ASSERT_TRUE(QDir::setCurrent(folder.path(QStringLiteral("a/in"))));

    EXPECT_EQ(run().end, AutoSender::End::Sent);
    const QList<PortEvent> writes = port.writes();
    ASSERT_EQ(writes.size(), 3 + 1 + 4 + 4 + 1);
    for (int i = 8; i < 11; ++i)
        EXPECT_EQ(hex(writes[i].bytes), QStringLiteral("00 00 00 00")) << i;
    // The sign folder's own picture is read.
    EXPECT_EQ(hex(writes[11].bytes), QStringLiteral("ff ff ff ff"));
    EXPECT_FALSE(folder.exists(QStringLiteral("RET.TXT")));
    EXPECT_TRUE(folder.exists(QStringLiteral("a/in/RET.TXT")));
}

} // namespace
