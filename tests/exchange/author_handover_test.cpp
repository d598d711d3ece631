/*
 * Runs handOver against real temporary folders, with scripted hooks in place of the clock, the
 * pauses and the user's stop command. setUp() builds a complete hand-over, a test then alters a
 * folder or a hook, and run() goes through copying, stamping and waiting in one blocking call.
 * Because that call returns only at the end, whatever the other PC does has to happen in the
 * watcher, inside a wait. The hooks append to one shared log, which lets the tests check order as
 * well as results. The state lives in the bench, so a second run() starts from the stamp of the
 * first.
 */
#include "core/exchange/author_handover.h"
#include "core/exchange/exchange_files.h"
#include "core/files/atomicfile.h"
#include "tests/support/fake_services.h"
#include "tests/support/print_qstring.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace exchange;

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A program folder with the exchange files and two pictures, an empty share folder, and
// hooks that record everything the hand-over does to its window. `watcher` stands in for the
// sign PC: it runs inside each wait, with the number of the wait (0 = the first).
struct AuthorBench {
    // Has to be called before run() on each bench, also on those built inside a loop. The hooks
    // capture this, so the bench must stay where it is afterwards. A failed ASSERT leaves this
    // function early but does not by itself stop the caller.
    void setUp()
    {
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(shareDir.isValid());
        // The trailing slash is needed because the tests join folder and file name by plain
        // concatenation.
        program = programDir.path() + "/";
        share = shareDir.path() + "/";
        put(program + "TAVLOX.RGY", "play file\r\n");
        put(program + "TAVLOX.RTF", "{\\rtf1 text}");
        put(program + "TAVLOX.SET", QByteArray(30, '0'));
        // One picture in upper and one in lower case, so the tests also cover a picture name whose
        // case must survive the copy.
        put(program + "P1.BMP", "BM picture 1");
        put(program + "p2.bmp", "BM picture 2");
        window.onNow = [this] { return clock; };
        // The wait is entered in both lists before the watcher runs. In the first wait
        // waits.size() is 1, and the watcher gets 0.
        window.onWait = [this](int ms) {
            waits << ms;
            log << QStringLiteral("wait %1").arg(ms);
            if (watcher)
                watcher(static_cast<int>(waits.size()) - 1);
            // Ends a wait loop that would otherwise hang the test run: the 101st wait adds a
            // failure and answers false, the same answer that quitting gives.
            if (waits.size() > 100) {
                ADD_FAILURE() << "the hand-over does not end";
                return false;
            }
            // False tells the hand-over that the program is ending. quitAtWait counts from 1,
            // unlike the watcher's number: with 2, the first wait returns true and the second
            // false.
            return !quitAtWait || waits.size() < *quitAtWait;
        };
        // The stop command appears once the given number of waits has been recorded; an unset
        // cancelAfterWaits means no cancelling.
        window.onStopRequested
            = [this] { return cancelAfterWaits && waits.size() >= *cancelAfterWaits; };
        window.onStatus = [this](const QString &text) { log << text; };
        pages.closePageSettings = [this] { log << "close SET"; };
        pages.reopenPageSettings = [this] { log << "reopen SET"; };
    }

    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static void makeFifo(const QString &path)
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    // A file that cannot be opened gives a marker text, so a missing file is told apart from an
    // empty one.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The watcher's answer to the stamp the share holds now.
    void reply()
    {
        // The stamp is read back from the share, not taken from the state, so the reply matches
        // whatever request lies there. The file must therefore exist and be readable; tests that
        // remove it write their reply from state.netstamp instead.
        const auto request = readStampFile(share + "TAVLOX.TXT");
        ASSERT_TRUE(request);
        ASSERT_TRUE(files::writeAnsiLines(share + "TAVLOX.TXT", replyLines(request->stamp)));
    }
    HandOverResult run() { return handOver(program, share, state, window, pages); }

    QTemporaryDir programDir, shareDir;
    QString program, share;
    // Stands still unless a test moves it, so the first stamp of a bench is 03-07-201214:05:09.
    QDateTime clock { QDate(2012, 3, 7), QTime(14, 5, 9) };
    HandOverState state;
    testing_support::FakeServices window;
    PageSettingsAccess pages;
    QStringList log;
    QList<int> waits;
    std::function<void(int)> watcher;
    std::optional<int> cancelAfterWaits;
    std::optional<int> quitAtWait;
};

// Joins the bench to the test fixture. The bench stays a type of its own so that table tests can
// build a fresh one for each case, with new folders and an empty log.
class HandOver : public ::testing::Test, public AuthorBench
{
protected:
    void SetUp() override { setUp(); }
};

TEST_F(HandOver, CopiesTheDataFilesThenTheStampAndEndsOnTheReply)
{
    // The first wait passes without an answer, so the log shows the status and the pause twice
    // before the reply of the second wait is found.
    watcher = [this](int wait) {
        if (wait == 1)
            reply();
    };
    const HandOverResult result = run();
    EXPECT_EQ(result.end, HandOverEnd::Sent);
    // The order matters: the stamp is what the sign PC reacts to, so it may arrive only after the
    // files it announces.
    EXPECT_EQ(result.copied,
        QStringList(
            { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "P1.BMP", "p2.bmp", "TAVLOX.TXT" }));
    for (const char *name : { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "P1.BMP", "p2.bmp" })
        EXPECT_EQ(bytes(share + name), bytes(program + name)) << name;
    // The program folder's stamp file keeps the request form; the reply is stored beside it in
    // TAVLOXRET.TXT.
    EXPECT_EQ(bytes(program + "TAVLOX.TXT"), QByteArray("03-07-201214:05:09\r\n"));
    EXPECT_EQ(state.netstamp, QLatin1String("03-07-201214:05:09"));
    EXPECT_EQ(state.retstamp, QLatin1String("03-07-201214:05:09"));
    EXPECT_EQ(
        bytes(program + "TAVLOXRET.TXT"), QByteArray("03-07-201214:05:09\r\nSEND LED OK!\r\n\r\n"));
    // The page-settings file is open again before the wait; success reloads nothing.
    EXPECT_EQ(log,
        QStringList({ "close SET", "reopen SET", u(kNotReadYet), "wait 1000", u(kNotReadYet),
            "wait 1000", u(kSendOk) }));
}

TEST_F(HandOver, RefusesBeforeWritingAnything)
{
    // The status is a function because some texts contain the temporary folder, which is known
    // only once the bench of that case exists.
    const struct {
        const char *what;
        std::function<void(AuthorBench &)> arrange;
        std::function<QString(const AuthorBench &)> status;
    } cases[] = {
        { "no play file", [](AuthorBench &t) { QFile::remove(t.program + "TAVLOX.RGY"); },
            [](const AuthorBench &) { return u(kFileMissing).arg("TAVLOX.RGY"); } },
        { "no text", [](AuthorBench &t) { QFile::remove(t.program + "TAVLOX.RTF"); },
            [](const AuthorBench &) { return u(kFileMissing).arg("TAVLOX.RTF"); } },
        { "no page settings", [](AuthorBench &t) { QFile::remove(t.program + "TAVLOX.SET"); },
            [](const AuthorBench &) { return u(kFileMissing).arg("TAVLOX.SET"); } },
        { "Windows share", [](AuthorBench &t) { t.share = "\\\\LEDPC\\LED\\"; },
            [](const AuthorBench &) { return u(kShareWindowsName).arg("\\\\LEDPC\\LED\\"); } },
        { "empty share", [](AuthorBench &t) { t.share = " "; },
            [](const AuthorBench &) { return u(kShareEmpty); } },
        { "share not there", [](AuthorBench &t) { t.share = t.program + "gone/"; },
            [](const AuthorBench &t) { return u(kShareNotFound).arg(t.program + "gone/"); } },
        { "own folder", [](AuthorBench &t) { t.share = t.program; },
            [](const AuthorBench &t) { return u(kShareOwnFolder).arg(t.program); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AuthorBench t;
        t.setUp();
        c.arrange(t);
        const HandOverResult result = t.run();
        EXPECT_EQ(result.end, HandOverEnd::Refused);
        // Exactly one log line also proves that the page settings were not closed and no wait
        // began.
        EXPECT_EQ(t.log, QStringList({ c.status(t) }));
        EXPECT_FALSE(QFile::exists(t.program + "TAVLOX.TXT"));
        // Looks at the original share folder, since several cases point t.share somewhere else.
        EXPECT_TRUE(QDir(t.shareDir.path()).isEmpty());
    }
}

TEST_F(HandOver, LowerCaseExchangeFilesTravelUnderTheirNames)
{
    // The files are found whatever their case in the program folder, but reach the share under the
    // upper-case names.
    for (const char *name : { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET" })
        ASSERT_TRUE(QFile::rename(program + name, program + QString::fromLatin1(name).toLower()));
    watcher = [this](int) { reply(); };
    EXPECT_EQ(run().end, HandOverEnd::Sent);
    EXPECT_EQ(bytes(share + "TAVLOX.RGY"), QByteArray("play file\r\n"));
}

// A picture that cannot be copied, here for a folder of its name in the share: the stamp does
// not follow, so a watcher never sees the hand-over; nothing is waited for.
TEST_F(HandOver, AFileThatFailsStopsBeforeTheStamp)
{
    // An old, answered stamp file lies in the share; its unchanged bytes show afterwards that no
    // new request was written.
    put(share + "TAVLOX.TXT", "03-06-201210:00:00\r\nSEND LED OK!\r\n\r\n");
    // p2.bmp is the last file before the stamp, so everything ahead of it is copied and the stamp
    // alone is held back.
    ASSERT_TRUE(QDir(share).mkdir("p2.bmp"));
    const HandOverResult result = run();
    EXPECT_EQ(result.end, HandOverEnd::CopyFailed);
    EXPECT_EQ(result.copied, QStringList({ "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "P1.BMP" }));
    EXPECT_EQ(
        bytes(share + "TAVLOX.TXT"), QByteArray("03-06-201210:00:00\r\nSEND LED OK!\r\n\r\n"));
    // The page settings are reopened after a failure too, otherwise the window would be left with
    // them closed.
    EXPECT_EQ(log,
        QStringList({ "close SET", u(kShareNotRegularNotWritten).arg("p2.bmp"), "reopen SET" }));
    // The new stamp is not entered in the state when the copying fails before it.
    EXPECT_TRUE(state.netstamp.isEmpty());
    EXPECT_TRUE(waits.isEmpty());
}

// Every file that does not reach the share names its cause; the share keeps what it held.
TEST_F(HandOver, EveryCopyThatFailsNamesItsCause)
{
    const struct {
        const char *what;
        std::function<void(AuthorBench &)> arrange;
        const char *status;
        const char *name;
    } cases[] = {
        { "a folder where the play file goes",
            [](AuthorBench &t) { ASSERT_TRUE(QDir(t.share).mkdir("TAVLOX.RGY")); },
            kShareNotRegularNotWritten, "TAVLOX.RGY" },
        { "a FIFO where the stamp file goes",
            [](AuthorBench &t) { makeFifo(t.share + "TAVLOX.TXT"); }, kShareNotRegularNotWritten,
            "TAVLOX.TXT" },
        { "a FIFO for the text in the program folder",
            [](AuthorBench &t) {
                // The name still exists, so the check for missing files passes and the failure
                // comes from the copy: CopyFailed, not Refused. Opening a FIFO for reading
                // normally blocks until a writer comes, so it has to be recognised by its type.
                QFile::remove(t.program + "TAVLOX.RTF");
                makeFifo(t.program + "TAVLOX.RTF");
            },
            kFileNotRegular, "TAVLOX.RTF" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AuthorBench t;
        t.setUp();
        c.arrange(t);
        EXPECT_EQ(t.run().end, HandOverEnd::CopyFailed);
        EXPECT_TRUE(t.log.contains(u(c.status).arg(c.name))) << t.log.join('\n').toStdString();
        EXPECT_TRUE(t.waits.isEmpty());
        // isFile() is false for a missing entry and for a FIFO, so one check fits all the cases.
        EXPECT_FALSE(QFileInfo(t.share + "TAVLOX.TXT").isFile());
    }
}

// A share on a disk that is full.
TEST_F(HandOver, AFullShareSaysSo)
{
    // Needs a small mounted disk; where none can be mounted the test is skipped, not failed.
    testing_support::SmallDisk disk(1);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    share = disk.path();
    // 2 << 20 is 2097152 bytes, more than the small disk takes, while the data files before it are
    // tiny.
    put(program + "P1.BMP", QByteArray(2 << 20, 'B'));
    EXPECT_EQ(run().end, HandOverEnd::CopyFailed);
    EXPECT_TRUE(log.contains(u(kShareNoRoom).arg("P1.BMP"))) << log.join('\n').toStdString();
    // The failed copy must leave no partial picture under the final name.
    EXPECT_FALSE(QFile::exists(share + "P1.BMP"));
    EXPECT_FALSE(QFile::exists(share + "TAVLOX.TXT"));
}

// The share's stamp file missing for a while is waited for with a pause; the request is not
// copied again, so it cannot overwrite a reply.
TEST_F(HandOver, AMissingShareStampFileIsWaitedForWithAPause)
{
    // The file vanishes in wait 0 and returns with a reply in wait 3. The first pause is the
    // normal 1000 ms, the three that follow a missing file are 500 ms each.
    watcher = [this](int wait) {
        if (wait == 0)
            QFile::remove(share + "TAVLOX.TXT");
        else if (wait == 3)
            ASSERT_TRUE(files::writeAnsiLines(share + "TAVLOX.TXT", replyLines(state.netstamp)));
    };
    EXPECT_EQ(run().end, HandOverEnd::Sent);
    EXPECT_EQ(waits, QList<int>({ 1000, 500, 500, 500 }));
    EXPECT_EQ(log.last(), u(kSendOk));
}

// The share's stamp file turned, during the wait, into an entry no reply can come through: the
// wait ends with its cause, and the entry is left as it is.
TEST_F(HandOver, AShareStampFileThatCanHoldNoReplyEndsTheWait)
{
    // Lies beside the program folder, not in it, so the temporary folder's cleanup does not reach
    // it and the test removes it at the end.
    const QString outside = programDir.path() + ".passwd";
    put(outside, "root:x:0:0\r\n");
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
        const char *status;
    } cases[] = {
        { "a link", [&](const QString &p) { ASSERT_TRUE(QFile::link(outside, p)); },
            kShareLinkNotRead },
        { "a folder", [](const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); },
            kShareNotRegularNotRead },
        { "a FIFO", [](const QString &p) { makeFifo(p); }, kShareNotRegularNotRead },
        { "2 GB",
            [](const QString &p) {
                put(p, "03-07-201214:05:09\r\n");
                ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), qint64(2) << 30), 0);
            },
            kShareTooLargeNotRead },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AuthorBench t;
        t.setUp();
        t.watcher = [&](int wait) {
            // Swapped in during the first wait, when the request has already been written; an
            // entry there earlier would make the copy fail instead.
            if (wait == 0) {
                QFile::remove(t.share + "TAVLOX.TXT");
                c.make(t.share + "TAVLOX.TXT");
            }
        };
        EXPECT_EQ(t.run().end, HandOverEnd::ReplyRefused);
        EXPECT_EQ(t.log.last(), u(c.status).arg("TAVLOX.TXT"));
        EXPECT_EQ(t.waits, QList<int>({ 1000 }));
        EXPECT_TRUE(t.state.retstamp.isEmpty());
        // Shows that the link's target was not taken over as a reply.
        EXPECT_NE(bytes(t.program + "TAVLOXRET.TXT"), bytes(outside));
    }
    EXPECT_EQ(bytes(outside), QByteArray("root:x:0:0\r\n"));
    QFile::remove(outside);
}

TEST_F(HandOver, AnotherStampInTheShareEndsTheWaitAndIsLeftAlone)
{
    // A valid stamp, but not the one just sent: another hand-over has replaced this request. It is
    // recorded in retstamp, and the file in the share keeps its bytes.
    const QByteArray other = "03-07-201215:00:00\r\n";
    watcher = [&](int) { put(share + "TAVLOX.TXT", other); };
    EXPECT_EQ(run().end, HandOverEnd::Superseded);
    EXPECT_EQ(log.last(), u(kSendFailed));
    EXPECT_EQ(state.retstamp, QLatin1String("03-07-201215:00:00"));
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), other);
    EXPECT_EQ(waits.size(), 1);
}

// A line 1 that is no stamp is a file caught half-written: not yet, not another hand-over.
TEST_F(HandOver, AHalfWrittenStampFileIsNotYet)
{
    // Eight characters of a stamp do not parse, so the wait goes on with the short 500 ms pause
    // until the whole reply is there.
    watcher = [this](int wait) {
        if (wait == 0)
            put(share + "TAVLOX.TXT", "03-07-20");
        else
            ASSERT_TRUE(files::writeAnsiLines(share + "TAVLOX.TXT", replyLines(state.netstamp)));
    };
    ASSERT_EQ(run().end, HandOverEnd::Sent);
    EXPECT_EQ(waits, QList<int>({ 1000, 500 }));
}

TEST_F(HandOver, TheWaitCanBeCancelledAndEndsWithTheProgram)
{
    cancelAfterWaits = 3;
    EXPECT_EQ(run().end, HandOverEnd::Cancelled);
    EXPECT_EQ(waits.size(), 3);
    EXPECT_EQ(log.last(), u(kCancelled));
    // Cancelling ends the wait but does not take back the request, which the sign PC can still
    // pick up.
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), QByteArray("03-07-201214:05:09\r\n"));

    // The second run uses the same bench, so the recorded waits must be cleared: both limits
    // compare with waits.size().
    log.clear();
    waits.clear();
    cancelAfterWaits.reset();
    quitAtWait = 2;
    EXPECT_EQ(run().end, HandOverEnd::Quitting);
    EXPECT_EQ(waits.size(), 2);
    // Quitting adds no closing status; the last entry is the wait that returned false.
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({ u(kNotReadYet), "wait 1000" }));
}

TEST_F(HandOver, TwoHandOversInOneSecondCarryTwoStamps)
{
    watcher = [this](int) { reply(); };
    ASSERT_EQ(run().end, HandOverEnd::Sent);
    ASSERT_EQ(run().end, HandOverEnd::Sent);
    // The clock has not moved, so the second stamp is the previous one plus a second, 14:05:10.
    EXPECT_EQ(state.netstamp, QLatin1String("03-07-201214:05:10"));
    EXPECT_EQ(
        bytes(share + "TAVLOX.TXT"), QByteArray("03-07-201214:05:10\r\nSEND LED OK!\r\n\r\n"));

    // Also after the program was restarted: the program folder's stamp file remembers.
    HandOverState fresh;
    ASSERT_EQ(handOver(program, share, fresh, window, pages).end, HandOverEnd::Sent);
    EXPECT_EQ(fresh.netstamp, QLatin1String("03-07-201214:05:11"));
}

// A second hand-over started while the first waits takes over the request; its reply ends
// both, as the one stamp of the window says.
TEST_F(HandOver, ASecondHandOverDuringTheWaitEndsBoth)
{
    HandOverResult inner;
    bool innerStarted = false;
    // The inner run() is called from within the outer one's wait. The outer sends 14:05:09, the
    // clock moves to 14:05:39 and the inner sends that stamp into the same state. Its own wait
    // enters the watcher again and gets the reply. Back in the outer wait, the share's reply
    // matches the state's newer stamp, so that run ends as Sent too.
    watcher = [&](int) {
        if (innerStarted) {
            reply();
            return;
        }
        // Set before run(), because the nested wait calls this same watcher and would otherwise
        // start yet another hand-over.
        innerStarted = true;
        clock = clock.addSecs(30);
        inner = run();
    };
    EXPECT_EQ(run().end, HandOverEnd::Sent);
    EXPECT_EQ(inner.end, HandOverEnd::Sent);
    EXPECT_EQ(state.netstamp, QLatin1String("03-07-201214:05:39"));
    EXPECT_EQ(log.last(), u(kSendOk));
}

// A blank answer gives no value, which leaves the old folder in use. Other text comes back
// unchanged, with its outer spaces and before any check that the folder is usable.
TEST(ShareFolderAnswer, BlankAnswersKeepTheFolder)
{
    EXPECT_FALSE(shareFolderAnswer(""));
    EXPECT_FALSE(shareFolderAnswer("   "));
    EXPECT_EQ(shareFolderAnswer(" /mnt/led/ "), QString(" /mnt/led/ "));
    EXPECT_EQ(shareFolderAnswer("\\\\LEDPC\\LED\\"), QString("\\\\LEDPC\\LED\\"));
}

// Links that another PC put into the share: the hand-over writes through none of them (a
// linked stamp file is not read for the reply either:
// AShareStampFileThatCanHoldNoReplyEndsTheWait).
TEST_F(HandOver, WritesThroughNoLinkInTheShare)
{
    const QString outside = programDir.path() + ".passwd";
    put(outside, "root:x:0:0\r\n");
    // One data file, one picture and the stamp, so each kind of copy meets a link.
    for (const char *name : { "TAVLOX.RGY", "P1.BMP", "TAVLOX.TXT" }) {
        SCOPED_TRACE(name);
        AuthorBench t;
        t.setUp();
        ASSERT_TRUE(QFile::link(outside, t.share + name));
        EXPECT_EQ(t.run().end, HandOverEnd::CopyFailed);
        EXPECT_TRUE(t.log.contains(u(kShareLinkNotWritten).arg(name)))
            << t.log.join('\n').toStdString();
        EXPECT_EQ(bytes(outside), QByteArray("root:x:0:0\r\n"));
        // The link itself must remain, neither replaced by a file nor removed.
        EXPECT_TRUE(QFileInfo(t.share + name).isSymLink());
        // The stamp goes last: a refused file keeps the request from the share.
        if (QByteArray(name) != "TAVLOX.TXT")
            EXPECT_FALSE(QFile::exists(t.share + "TAVLOX.TXT"));
    }
    QFile::remove(outside);
}

} // namespace
