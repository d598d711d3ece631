#include "core/exchange/exchange_files.h"
#include "core/exchange/watcher_pass.h"
#include "core/files/atomicfile.h"
#include "tests/support/fake_services.h"
#include "tests/support/print_qstring.h"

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

const char kRequest[] = "03-07-201214:05:09";

QString l(const char *text)
{
    return QString::fromLatin1(text);
}

// A share folder holding a complete request with three pictures, an empty sign folder, and a
// sender that the test scripts: by default it answers "SEND LED OK..." as soon as it starts
// and ends. The clock moves only with the waits.
struct WatchBench {
    void setUp()
    {
        ASSERT_TRUE(signDir.isValid());
        ASSERT_TRUE(shareDir.isValid());
        sign = signDir.path() + "/";
        share = shareDir.path() + "/";
        put(share + "TAVLOX.TXT", QByteArray(kRequest) + "\r\n");
        put(share + "TAVLOX.RGY", "play file\r\n");
        put(share + "TAVLOX.RTF", "{\\rtf1 text}");
        put(share + "TAVLOX.SET", QByteArray(30, '0'));
        for (const char *name : { "P1.BMP", "P2.BMP", "p3.bmp" })
            put(share + name, QByteArray("BM ") + name);
        window.onStatus = [this](const QString &text) { log << text; };
        window.onWait = [this](int ms) {
            waits << ms;
            clock += ms;
            if (during)
                during(static_cast<int>(waits.size()) - 1);
            if (waits.size() > 5000) {
                ADD_FAILURE() << "the pass does not end";
                return false;
            }
            return true;
        };
        window.onStopRequested = [this] { return stop; };
        sender.start = [this] {
            statusAtStart << bytes(sign + "RET.TXT");
            if (!canStart)
                return false;
            running = true;
            if (relmos)
                relmos();
            return true;
        };
        sender.running = [this] { return running; };
        sender.clockMs = [this] { return clock; };
        relmos = [this] { answer("SEND LED OK...\r\n"); };
        // The waits these tests count are the sender's; the settling pause before the pull has
        // tests of its own.
        settings.settleMs = 0;
    }

    ~WatchBench()
    {
        if (outside != QStringLiteral("<none>"))
            QFile::remove(outside);
    }
    // A file of the sign PC outside both folders, and a link to it at `path`.
    void linkOutside(const QString &path)
    {
        outside = signDir.path() + "/../" + QFileInfo(signDir.path()).fileName() + ".passwd";
        put(outside, "root:x:0:0\r\n");
        ASSERT_TRUE(QFile::link(outside, path));
    }
    static void makeFifo(const QString &path)
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    static void put(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(f.write(content), content.size());
    }
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The sender writes its answer and ends.
    void answer(const QByteArray &line)
    {
        put(sign + "RET.TXT", line);
        running = false;
    }
    PassEnd pass() { return watchPass(sign, share, state, window, sender, settings); }
    QStringList shareFiles() const { return QDir(share).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir signDir, shareDir;
    QString sign, share;
    QString outside = QStringLiteral("<none>");
    WatchState state;
    testing_support::FakeServices window;
    SenderProcess sender;
    WatchSettings settings;
    QStringList log;
    QList<int> waits;
    qint64 clock = 0;
    bool stop = false;
    bool canStart = true;
    bool running = false;
    QList<QByteArray> statusAtStart;
    std::function<void()> relmos;
    std::function<void(int)> during;
};

class WatchPass : public ::testing::Test, public WatchBench
{
protected:
    void SetUp() override { setUp(); }
};

TEST_F(WatchPass, PullsSendsAndReplies)
{
    EXPECT_EQ(pass(), PassEnd::Replied);
    for (const char *name : { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET" })
        EXPECT_EQ(bytes(sign + name), bytes(share + name)) << name;
    for (const char *name : { "P1.BMP", "P2.BMP", "p3.bmp" })
        EXPECT_EQ(bytes(sign + name), QByteArray("BM ") + name);
    EXPECT_EQ(
        shareFiles(), QStringList({ "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "TAVLOX.TXT" }));
    EXPECT_EQ(statusAtStart, QList<QByteArray>({ "PLEASE SEND LED...\r\n" }));
    const QByteArray reply = QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n";
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), reply);
    EXPECT_EQ(bytes(sign + "TAVLOX.TXT"), reply);
    EXPECT_EQ(bytes(sign + "TAVLOXB.TXT"), reply);
    EXPECT_EQ(log, QStringList({ l(kWatchNewInfo), l(kWatchRelmosOk), l(kWatchReplied) }));

    // Handled: the next pass only fetches the stamp file.
    log.clear();
    EXPECT_EQ(pass(), PassEnd::NothingNew);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(statusAtStart.size(), 1);
}

TEST_F(WatchPass, NoStampFileInTheShare)
{
    QFile::remove(share + "TAVLOX.TXT");
    EXPECT_EQ(pass(), PassEnd::NoStamp);
    EXPECT_EQ(log, QStringList({ share + "TAVLOX.TXT" + l(kWatchNoStamp) }));
    EXPECT_TRUE(statusAtStart.isEmpty());
}

TEST_F(WatchPass, OnlyLineOneCountsAndAReplyIsNoRequest)
{
    const QByteArray handled = QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n";
    // The stamp already handled, in request form.
    put(sign + "TAVLOXB.TXT", handled);
    EXPECT_EQ(pass(), PassEnd::NothingNew);
    EXPECT_EQ(bytes(sign + "TAVLOX.TXT"), QByteArray(kRequest) + "\r\n");
    // A reply in the share, also without a last-stamp file (a first start): its pictures are
    // gone, so sending it again would send a message without them.
    QFile::remove(sign + "TAVLOXB.TXT");
    put(share + "TAVLOX.TXT", "03-06-201210:00:00\r\nSEND LED OK!\r\n\r\n");
    EXPECT_EQ(pass(), PassEnd::NothingNew);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(statusAtStart.isEmpty());
    EXPECT_EQ(shareFiles().size(), 7);
}

TEST_F(WatchPass, WithoutItsPageSettingsTheMessageIsSentAllTheSame)
{
    QFile::remove(share + "TAVLOX.SET");
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(log,
        QStringList({ l(kWatchNewInfo), share + "TAVLOX.SET" + l(kWatchFileMissing),
            l(kWatchRelmosOk), l(kWatchReplied) }));
}

TEST_F(WatchPass, AMissingPlayFileOrTextSendsNothing)
{
    for (const char *name : { "TAVLOX.RGY", "TAVLOX.RTF" }) {
        SCOPED_TRACE(name);
        WatchBench t;
        t.setUp();
        QFile::remove(t.share + name);
        EXPECT_EQ(t.pass(), PassEnd::Incomplete);
        const QString missing = t.share + name + l(kWatchFileMissing);
        EXPECT_EQ(t.log, QStringList({ l(kWatchNewInfo), missing, missing + l(kWatchNotSent) }));
        EXPECT_TRUE(t.statusAtStart.isEmpty());
        // The pictures wait in the share; the request stays unanswered and unhandled.
        EXPECT_EQ(t.shareFiles().size(), 6);
        EXPECT_EQ(t.bytes(t.share + "TAVLOX.TXT"), QByteArray(kRequest) + "\r\n");
        EXPECT_FALSE(QFile::exists(t.sign + "TAVLOXB.TXT"));

        // Once the file has come, the next pass sends.
        t.put(t.share + name, "late\r\n");
        EXPECT_EQ(t.pass(), PassEnd::Replied);
    }
}

// The sign folder holds a folder named like a picture, so that picture cannot be copied: it
// stays in the share, and nothing is sent without it.
TEST_F(WatchPass, APictureThatCannotBeCopiedStaysInTheShare)
{
    ASSERT_TRUE(QDir(sign).mkdir("P2.BMP"));
    EXPECT_EQ(pass(), PassEnd::PictureFailed);
    EXPECT_EQ(log.last(), share + "P2.BMP" + l(kWatchCopyError) + l(kWatchNotSent));
    EXPECT_TRUE(statusAtStart.isEmpty());
    EXPECT_EQ(bytes(sign + "P1.BMP"), QByteArray("BM P1.BMP"));
    EXPECT_EQ(bytes(share + "P2.BMP"), QByteArray("BM P2.BMP"));
    EXPECT_EQ(bytes(share + "p3.bmp"), QByteArray("BM p3.bmp"));
    EXPECT_FALSE(QFile::exists(share + "P1.BMP"));

    ASSERT_TRUE(QDir(sign).rmdir("P2.BMP"));
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(bytes(sign + "P2.BMP"), QByteArray("BM P2.BMP"));
    EXPECT_EQ(shareFiles().size(), 4);
}

// A sender that fails in any way gets no success reply, and the same request is not sent
// again by this watcher: the author sees no "SEND LED OK!" and hands over anew.
TEST_F(WatchPass, ASenderWithoutSuccessGivesNoReply)
{
    const struct {
        const char *what;
        std::function<void(WatchBench &)> arrange;
        PassEnd end;
        std::function<QString(const WatchBench &)> status;
        int waits;
    } cases[] = {
        { "answers an error",
            [](WatchBench &t) { t.relmos = [&t] { t.answer("SEND LED ERROR...\r\n"); }; },
            PassEnd::RelmosFailed, [](const WatchBench &) { return l(kWatchRelmosError); }, 0 },
        { "ends without an answer", [](WatchBench &t) { t.relmos = [&t] { t.running = false; }; },
            PassEnd::RelmosNoAnswer, [](const WatchBench &) { return l(kWatchRelmosNoAnswer); },
            0 },
        { "ends without an answer later",
            [](WatchBench &t) {
                t.relmos = nullptr;
                t.during = [&t](int wait) { t.running = wait < 3; };
            },
            PassEnd::RelmosNoAnswer, [](const WatchBench &) { return l(kWatchRelmosNoAnswer); },
            4 },
        { "never answers", [](WatchBench &t) { t.relmos = nullptr; }, PassEnd::RelmosTimedOut,
            [](const WatchBench &) { return l(kWatchRelmosTimeOut); }, 15 * 60 * 2 },
        { "cannot be started", [](WatchBench &t) { t.canStart = false; }, PassEnd::RelmosNotStarted,
            [](const WatchBench &t) { return t.sign + l(kWatchRelmosMissing); }, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WatchBench t;
        t.setUp();
        c.arrange(t);
        EXPECT_EQ(t.pass(), c.end);
        EXPECT_EQ(t.log.last(), c.status(t));
        EXPECT_EQ(t.waits.size(), c.waits);
        for (int ms : t.waits)
            EXPECT_EQ(ms, 500);
        EXPECT_EQ(t.bytes(t.share + "TAVLOX.TXT"), QByteArray(kRequest) + "\r\n");
        EXPECT_FALSE(QFile::exists(t.sign + "TAVLOXB.TXT"));

        t.log.clear();
        EXPECT_EQ(t.pass(), PassEnd::NothingNew);
        EXPECT_TRUE(t.log.isEmpty());
        EXPECT_EQ(t.statusAtStart.size(), 1);
        // A new hand-over is sent.
        t.put(t.share + "TAVLOX.TXT", "03-07-201214:06:00\r\n");
        t.canStart = true;
        t.relmos = [&t] { t.answer("SEND LED OK...\r\n"); };
        t.during = nullptr;
        EXPECT_EQ(t.pass(), PassEnd::Replied);
    }
}

// An answer in RET.TXT that cannot be read for the moment, here for a folder in its place, is
// no answer yet; the waits have their pause.
TEST_F(WatchPass, AStatusFileThatCannotBeReadIsNotYet)
{
    relmos = [this] {
        QFile::remove(sign + "RET.TXT");
        ASSERT_TRUE(QDir(sign).mkdir("RET.TXT"));
    };
    during = [this](int wait) {
        if (wait == 2) {
            ASSERT_TRUE(QDir(sign).rmdir("RET.TXT"));
            answer("SEND LED OK...\r\n");
        }
    };
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(waits, QList<int>({ 500, 500, 500 }));
    EXPECT_EQ(log.last(), l(kWatchReplied));
}

// "PLEASE SEND LED..." came before the start, so an answer the sender writes at once, and ends
// right after, is seen.
TEST_F(WatchPass, AnAnswerWrittenJustBeforeTheEndCounts)
{
    relmos = nullptr;
    sender.running = [this] {
        answer("SEND LED OK...\r\n");
        return false;
    };
    EXPECT_EQ(pass(), PassEnd::Replied);
}

TEST_F(WatchPass, TheReplyWaitsForTheShareAndNeverHidesANewerRequest)
{
    relmos = [this] {
        answer("SEND LED OK...\r\n");
        QFile::remove(share + "TAVLOX.TXT");
    };
    during = [this](int wait) {
        if (wait == 1)
            put(share + "TAVLOX.TXT", "03-07-201214:07:00\r\n");
    };
    EXPECT_EQ(pass(), PassEnd::Superseded);
    EXPECT_EQ(waits, QList<int>({ 500, 500 }));
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), QByteArray("03-07-201214:07:00\r\n"));
    EXPECT_EQ(bytes(sign + "TAVLOXB.TXT"), QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n");
    EXPECT_EQ(log.last(), l(kWatchRelmosOk));

    // The newer one is the next pass's.
    log.clear();
    relmos = [this] { answer("SEND LED OK...\r\n"); };
    during = nullptr;
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(
        bytes(share + "TAVLOX.TXT"), QByteArray("03-07-201214:07:00\r\nSEND LED OK!\r\n\r\n"));
}

TEST_F(WatchPass, TheStopCommandEndsTheWaits)
{
    // While the sender works: nothing is handled yet.
    relmos = nullptr;
    during = [this](int) { stop = true; };
    EXPECT_EQ(pass(), PassEnd::Stopped);
    EXPECT_EQ(waits.size(), 1);
    EXPECT_FALSE(QFile::exists(sign + "TAVLOXB.TXT"));
    stop = false;
    // While the share's stamp file is gone before the reply: the sender answers meanwhile, and
    // the next pass goes on from its answer.
    answer("SEND LED OK...\r\n");
    QFile::remove(share + "TAVLOX.TXT");
    during = [this](int wait) { stop = wait >= 2; };
    waits.clear();
    EXPECT_EQ(pass(), PassEnd::Stopped);
    EXPECT_EQ(waits.size(), 3);
    EXPECT_FALSE(QFile::exists(share + "TAVLOX.TXT"));
}

// A stopped wait for a sender that still runs is taken up again by the next pass, with the
// time-out of the first: the request is not pulled again, RET.TXT keeps the sender's answer,
// and no second sender is started beside the first.
TEST_F(WatchPass, AStoppedWaitForARunningSenderIsTakenUpAgain)
{
    const struct {
        const char *what;
        std::function<void(WatchBench &)> whileStopped;
        std::function<void(WatchBench &, int)> during;
        PassEnd end;
        int waits; // of both passes
    } cases[] = {
        { "answers while the watch is stopped",
            [](WatchBench &t) { t.answer("SEND LED OK...\r\n"); }, nullptr, PassEnd::Replied, 3 },
        { "answers later", [](WatchBench &) {},
            [](WatchBench &t, int wait) {
                if (wait == 5)
                    t.answer("SEND LED OK...\r\n");
            },
            PassEnd::Replied, 6 },
        { "ends without an answer while the watch is stopped",
            [](WatchBench &t) { t.running = false; }, nullptr, PassEnd::RelmosNoAnswer, 3 },
        { "never answers", [](WatchBench &) {}, nullptr, PassEnd::RelmosTimedOut, 15 * 60 * 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WatchBench t;
        t.setUp();
        t.relmos = nullptr;
        t.during = [&t](int wait) { t.stop = wait == 2; };
        EXPECT_EQ(t.pass(), PassEnd::Stopped);
        EXPECT_EQ(t.state.sendingStamp, l(kRequest));
        t.stop = false;
        t.during = nullptr;
        c.whileStopped(t);
        if (c.during)
            t.during = [&t, &c](int wait) { c.during(t, wait); };
        t.log.clear();
        EXPECT_EQ(t.pass(), c.end);
        EXPECT_EQ(t.waits.size(), c.waits);
        EXPECT_EQ(t.statusAtStart.size(), 1);
        EXPECT_FALSE(t.log.contains(l(kWatchNewInfo)));
        EXPECT_TRUE(t.state.sendingStamp.isEmpty());
        const bool replied = c.end == PassEnd::Replied;
        EXPECT_EQ(t.bytes(t.share + "TAVLOX.TXT"),
            QByteArray(kRequest) + (replied ? "\r\nSEND LED OK!\r\n\r\n" : "\r\n"));
        // Handled, or failed: either way not sent again.
        EXPECT_EQ(t.pass(), PassEnd::NothingNew);
        EXPECT_EQ(t.statusAtStart.size(), 1);
    }
}

TEST_F(WatchPass, ANewerRequestWaitsUntilTheStoppedSendIsAnswered)
{
    relmos = nullptr;
    during = [this](int) { stop = true; };
    EXPECT_EQ(pass(), PassEnd::Stopped);
    stop = false;
    const QByteArray newer = "03-07-201214:06:00\r\n";
    put(share + "TAVLOX.TXT", newer);
    put(share + "TAVLOX.RTF", "{\\rtf1 newer}");
    put(share + "P9.BMP", "BM P9");
    during = [this](int wait) {
        if (wait == 3)
            answer("SEND LED OK...\r\n");
    };
    EXPECT_EQ(pass(), PassEnd::Superseded);
    EXPECT_EQ(statusAtStart.size(), 1);
    EXPECT_EQ(bytes(sign + "TAVLOX.RTF"), QByteArray("{\\rtf1 text}"));
    EXPECT_FALSE(QFile::exists(sign + "P9.BMP"));
    EXPECT_EQ(bytes(sign + "TAVLOXB.TXT"), QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n");
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), newer);

    during = nullptr;
    relmos = [this] { answer("SEND LED OK...\r\n"); };
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(statusAtStart.size(), 2);
    EXPECT_EQ(bytes(sign + "P9.BMP"), QByteArray("BM P9"));
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), "03-07-201214:06:00\r\nSEND LED OK!\r\n\r\n");
}

// The lines of an exchange play file the send time is counted from: board type, length,
// height, pages and port settings; the others as the main program writes them.
QByteArray playFile(const QString &type, const QString &length, const QString &height,
    const QString &pages, const QString &port, int lineCount = 63)
{
    QStringList lines = { type, length, height, "1", pages, "7", "0", "0", "FILE:TAVLOX", port,
        "128", "128", "040", "YES", "/mnt/led/", "ZDQD=FALSE" };
    while (lines.size() < 63)
        lines << "0";
    QByteArray bytes;
    for (const QString &line : lines.mid(0, lineCount))
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

TEST(RelmosSendEstimate, FollowsTheMessageAndItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/TAVLOX.RGY";
    const struct {
        const char *what;
        QByteArray file;
        qint64 ms;
    } cases[] = {
        // 255 pages of 128 x 32 bytes in two planes at 9600 baud: 2088960 bytes, 40 minutes.
        { "large colour board", playFile("0", "1024", "32", "255", "9600,M"), 2393600 + 1000 },
        // 13 bytes a row for 100 dots, three planes.
        { "full colour", playFile("10", "100", "16", "2", "19200,S"), 715 + 1000 },
        { "one colour, a part bit rounded up", playFile("1", "16", "2", "1", "9600"), 5 + 1000 },
        { "a board type without bitmaps", playFile("11", "1024", "32", "255", "9600,M"), 1000 },
        { "no page", playFile("0", "1024", "32", "0", "9600,M"), 1000 },
        { "no baud rate", playFile("0", "1024", "32", "255", "M,9600"), 0 },
        { "no port settings line", playFile("0", "1024", "32", "255", "9600,M", 9), 0 },
        { "no page line", playFile("0", "1024", "32", "255", "9600,M", 4), 0 },
        { "no play file", QByteArray(), 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (!c.file.isEmpty())
            WatchBench::put(path, c.file);
        EXPECT_EQ(relmosSendEstimateMs(path), c.ms);
        WatchSettings settings;
        EXPECT_EQ(relmosTimeoutMs(path, settings), 15 * 60 * 1000 + 3 * c.ms);
    }
}

// A send that takes 40 minutes is waited for; only a sender that runs three times as long as
// the message needs, and 15 minutes more, is given up.
TEST_F(WatchPass, ALongSendIsWaitedForAndOnlyAHangingSenderTimesOut)
{
    put(share + "TAVLOX.RGY", playFile("0", "1024", "32", "255", "9600,M"));
    const qint64 timeout = 15 * 60 * 1000 + 3 * (2393600 + 1000);
    settings.statusPauseMs = 10000;
    relmos = nullptr;
    during = [this](int) {
        if (clock >= 2393600 + 1000)
            answer("SEND LED OK...\r\n");
    };
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(log.last(), l(kWatchReplied));

    put(share + "TAVLOX.TXT", "03-07-201214:06:00\r\n");
    during = nullptr;
    waits.clear();
    clock = 0;
    EXPECT_EQ(pass(), PassEnd::RelmosTimedOut);
    EXPECT_EQ(waits.size(), (timeout + 9999) / 10000);
    EXPECT_EQ(log.last(), l(kWatchRelmosTimeOut));
}

TEST_F(WatchPass, UnusableShareFolders)
{
    const struct {
        QString typed;
        QString status;
    } cases[] = {
        { "", l(kWatchShareEmpty) },
        { "\\\\LEDPC\\LED\\", "\\\\LEDPC\\LED\\" + l(kWatchShareWindows) },
        { sign, sign + l(kWatchShareOwn) },
        { share + "gone\\", QString() },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(watchShareProblemText(c.typed, sign), c.status) << c.typed.toStdString();
        log.clear();
        EXPECT_EQ(watchPass(sign, c.typed, state, window, sender), PassEnd::NoStamp);
        const QString shown
            = c.status.isEmpty() ? c.typed + "TAVLOX.TXT" + l(kWatchNoStamp) : c.status;
        EXPECT_EQ(log, QStringList({ shown }));
    }
    EXPECT_TRUE(statusAtStart.isEmpty());
}

// What another PC can put into the share: a link to a file of the sign PC, a FIFO, a text
// larger than any sign shows. None of it is read, nothing is written through it, the sender is
// not started, and once the share holds a proper hand-over again it is taken.
TEST_F(WatchPass, ShareFilesThatAreNoPlainFilesAreRefused)
{
    const struct {
        const char *name;
        std::function<void(WatchBench &, const QString &)> make;
        const char *status;
        PassEnd end;
    } cases[] = {
        { "TAVLOX.TXT", [](WatchBench &t, const QString &p) { t.linkOutside(p); },
            kWatchLinkRefused, PassEnd::NoStamp },
        { "TAVLOX.RGY", [](WatchBench &t, const QString &p) { t.linkOutside(p); },
            kWatchLinkRefused, PassEnd::Incomplete },
        { "TAVLOX.SET", [](WatchBench &t, const QString &p) { t.linkOutside(p); },
            kWatchLinkRefused, PassEnd::Incomplete },
        { "P2.BMP", [](WatchBench &t, const QString &p) { t.linkOutside(p); }, kWatchLinkRefused,
            PassEnd::PictureFailed },
        { "TAVLOX.TXT", [](WatchBench &, const QString &p) { makeFifo(p); }, kWatchNotRegular,
            PassEnd::NoStamp },
        { "TAVLOX.RTF", [](WatchBench &, const QString &p) { makeFifo(p); }, kWatchNotRegular,
            PassEnd::Incomplete },
        { "TAVLOX.RTF",
            [](WatchBench &t, const QString &p) {
                // 200 MB, sparse: the size is all the watcher may look at.
                t.put(p, "{\\rtf1 ");
                ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), 200 << 20), 0);
            },
            kWatchTooLarge, PassEnd::Incomplete },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.status);
        WatchBench t;
        t.setUp();
        const QString shared = t.share + c.name;
        QFile::remove(shared);
        c.make(t, shared);
        EXPECT_EQ(t.pass(), c.end);
        EXPECT_TRUE(t.log.join('\n').contains(t.share + c.name + l(c.status)))
            << t.log.join('\n').toStdString();
        EXPECT_TRUE(t.statusAtStart.isEmpty());
        if (t.outside != QStringLiteral("<none>")) {
            EXPECT_EQ(t.bytes(t.outside), QByteArray("root:x:0:0\r\n"));
            for (const QString &name : QDir(t.sign).entryList(QDir::Files))
                EXPECT_NE(t.bytes(t.sign + name), t.bytes(t.outside)) << name.toStdString();
        }

        // The next hand-over, with plain files again, is taken.
        QFile::remove(shared);
        t.put(shared,
            c.name == QByteArray("TAVLOX.TXT") ? QByteArray(kRequest) + "\r\n"
                                               : QByteArray("again"));
        EXPECT_EQ(t.pass(), PassEnd::Replied);
    }
}

// The share's stamp file replaced by a link while the sender works: the reply is kept in the
// sign folder and the request counts as handled, but nothing is written through the link.
TEST_F(WatchPass, TheReplyIsNotWrittenThroughALink)
{
    relmos = [this] {
        QFile::remove(share + "TAVLOX.TXT");
        linkOutside(share + "TAVLOX.TXT");
        answer("SEND LED OK...\r\n");
    };
    EXPECT_EQ(pass(), PassEnd::ReplyNotWritten);
    EXPECT_EQ(log.last(), share + "TAVLOX.TXT" + l(kWatchLinkNotWritten));
    EXPECT_EQ(bytes(outside), QByteArray("root:x:0:0\r\n"));
    EXPECT_TRUE(QFileInfo(share + "TAVLOX.TXT").isSymLink());
    EXPECT_EQ(bytes(sign + "TAVLOXB.TXT"), QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n");
}

// A share file written over in place while the watcher looks: the first look and the copy after
// the settling pause differ, so the request waits for a pass at which its files stay as they are.
TEST_F(WatchPass, AFileStillBeingWrittenIsTakenOnlyOnceItStaysAsItIs)
{
    settings.settleMs = 1000;
    during = [this](int wait) {
        if (wait == 0)
            put(share + "TAVLOX.RTF", "");
    };
    EXPECT_EQ(pass(), PassEnd::Incomplete);
    EXPECT_EQ(waits.first(), 1000);
    EXPECT_TRUE(log.contains(share + "TAVLOX.RTF" + l(kWatchChanging)))
        << log.join('\n').toStdString();
    EXPECT_TRUE(statusAtStart.isEmpty());
    EXPECT_EQ(shareFiles().size(), 7);

    during = nullptr;
    put(share + "TAVLOX.RTF", "{\\rtf1 whole}");
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(bytes(sign + "TAVLOX.RTF"), QByteArray("{\\rtf1 whole}"));
}

// A sign folder that cannot take the stamp file's copy (a full disk) says so; the share's stamp
// file is there.
TEST_F(WatchPass, ASignFolderThatCannotBeWrittenIsNoMissingStamp)
{
    ASSERT_TRUE(QDir(sign).mkdir("TAVLOX.TXT"));
    EXPECT_EQ(pass(), PassEnd::NoStamp);
    EXPECT_EQ(log, QStringList({ sign + "TAVLOX.TXT" + l(kWatchWriteError) }));
}

} // namespace
