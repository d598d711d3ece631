#include "core/exchange/exchange_files.h"
#include "core/exchange/watcher_pass.h"
#include "core/files/atomicfile.h"
#include "core/lang/codepage.h"
#include "tests/support/fake_services.h"
#include "tests/support/non_regular_files.h"
#include "tests/support/print_qstring.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

using namespace exchange;

const char kRequest[] = "03-07-201214:05:09";

QString l(const char *text)
{
    return QString::fromLatin1(text);
}

// A share folder holding a complete request with three pictures, an empty sign folder beside
// it, and a sender that the test scripts: by default it answers "SEND LED OK..." as soon as it
// starts and ends. The clock moves only with the waits.
struct WatchBench {
    void setUp()
    {
        ASSERT_TRUE(baseDir.isValid());
        base = baseDir.path() + "/";
        ASSERT_TRUE(QDir(base).mkdir("sign"));
        ASSERT_TRUE(QDir(base).mkdir("share"));
        sign = base + "sign/";
        share = base + "share/";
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

    // A file of the sign PC outside both folders, and a link to it at `path`.
    void linkOutside(const QString &path)
    {
        outside = base + "outside.passwd";
        put(outside, "root:x:0:0\r\n");
        ASSERT_TRUE(QFile::link(outside, path));
    }
    // Every file outside the sign folder in the folder that holds it and the share, with its
    // content (of a large one its size). FIFOs and sockets are left out: they cannot be read.
    QMap<QString, QByteArray> outsideTheSignFolder() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(sign))
                continue;
            const qint64 size = QFileInfo(path).size();
            files[path.mid(base.size())]
                = size > (1 << 20) ? "<" + QByteArray::number(size) + " bytes>" : bytes(path);
        }
        return files;
    }
    static void makeFifo(const QString &path)
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    }
    // A sparse file of `size` bytes: the size is all the watcher may look at.
    static void putSized(const QString &path, qint64 size)
    {
        put(path, "BM");
        ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
    }
    // Removes a file, a link, a FIFO or an empty folder.
    static void removeEntry(const QString &path)
    {
        ::unlink(QFile::encodeName(path).constData());
        ::rmdir(QFile::encodeName(path).constData());
    }
    QStringList signFiles() const
    {
        return QDir(sign).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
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

    QTemporaryDir baseDir;
    QString base, sign, share;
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
        { "TAVLOX.TXT", [](WatchBench &, const QString &p) { testing_support::makeSocket(p); },
            kWatchNotRegular, PassEnd::NoStamp },
        { "TAVLOX.RGY", [](WatchBench &, const QString &p) { testing_support::makeSocket(p); },
            kWatchNotRegular, PassEnd::Incomplete },
        { "P2.BMP", [](WatchBench &, const QString &p) { makeFifo(p); }, kWatchNotRegular,
            PassEnd::PictureFailed },
        { "P2.BMP", [](WatchBench &, const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); },
            kWatchNotRegular, PassEnd::PictureFailed },
        { "TAVLOX.RTF", [](WatchBench &, const QString &p) { putSized(p, 200 << 20); },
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
        const auto before = t.outsideTheSignFolder();
        EXPECT_EQ(t.pass(), c.end);
        EXPECT_TRUE(t.log.join('\n').contains(t.share + c.name + l(c.status)))
            << t.log.join('\n').toStdString();
        EXPECT_TRUE(t.statusAtStart.isEmpty());
        if (t.outside != QStringLiteral("<none>")) {
            for (const QString &name : QDir(t.sign).entryList(QDir::Files))
                EXPECT_NE(t.bytes(t.sign + name), t.bytes(t.outside)) << name.toStdString();
        }
        // The refused entry stays, and so does every file outside the sign folder but the
        // pictures pulled before the refused one.
        auto after = t.outsideTheSignFolder();
        for (const char *picture : { "share/P1.BMP", "share/P2.BMP", "share/p3.bmp" }) {
            if (!after.contains(picture) && before.contains(picture))
                after[picture] = before.value(picture);
        }
        EXPECT_EQ(after, before);

        // The next hand-over, with plain files again, is taken.
        removeEntry(shared);
        t.put(shared,
            c.name == QByteArray("TAVLOX.TXT") ? QByteArray(kRequest) + "\r\n"
                                               : QByteArray("again"));
        EXPECT_EQ(t.pass(), PassEnd::Replied);
    }
}

// The share's stamp file turned, while the sender works, into an entry no reply can be written
// into: a link, a folder, a FIFO, a file larger than any stamp file. The wait for it ends at
// once, the reply is kept in the sign folder and the request counts as handled, and nothing is
// written into the share.
TEST_F(WatchPass, TheReplyIsWrittenIntoNoShareEntryButAPlainStampFile)
{
    const struct {
        const char *what;
        std::function<void(WatchBench &, const QString &)> make;
        const char *status;
    } cases[] = {
        { "a link", [](WatchBench &t, const QString &p) { t.linkOutside(p); },
            kWatchLinkNotWritten },
        { "a folder", [](WatchBench &, const QString &p) { ASSERT_TRUE(QDir().mkdir(p)); },
            kWatchNotRegularNotWritten },
        { "a FIFO", [](WatchBench &, const QString &p) { makeFifo(p); },
            kWatchNotRegularNotWritten },
        { "a socket", [](WatchBench &, const QString &p) { testing_support::makeSocket(p); },
            kWatchNotRegularNotWritten },
        { "2 GB", [](WatchBench &, const QString &p) { putSized(p, qint64(2) << 30); },
            kWatchTooLargeNotWritten },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WatchBench t;
        t.setUp();
        QMap<QString, QByteArray> before;
        t.relmos = [&] {
            QFile::remove(t.share + "TAVLOX.TXT");
            c.make(t, t.share + "TAVLOX.TXT");
            before = t.outsideTheSignFolder();
            t.answer("SEND LED OK...\r\n");
        };
        EXPECT_EQ(t.pass(), PassEnd::ReplyNotWritten);
        EXPECT_EQ(t.log.last(), t.share + "TAVLOX.TXT" + l(c.status));
        EXPECT_TRUE(t.waits.isEmpty());
        EXPECT_EQ(t.outsideTheSignFolder(), before);
        EXPECT_EQ(
            t.bytes(t.sign + "TAVLOXB.TXT"), QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n");
    }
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

// A disk that fills up under a copy, past the count before the pull (another writer took the
// room meanwhile): the picture that does not fit stays in the share, and a reply that does not
// fit into the share is kept here; each says why.
TEST_F(WatchPass, ADiskThatFillsUpUnderTheCopySaysSo)
{
    const struct {
        const char *what;
        bool shareOnTheDisk; // else the sign folder
        PassEnd end;
        std::function<QString(const WatchBench &)> status;
    } cases[] = {
        { "the sign PC's disk", false, PassEnd::PictureFailed,
            [](const WatchBench &t) {
                return t.share + "P2.BMP" + l(kWatchNoRoom) + l(kWatchNotSent);
            } },
        { "the share's disk", true, PassEnd::ReplyNotWritten,
            [](const WatchBench &t) {
                return t.share + "TAVLOX.TXT" + l(kWatchNoRoomNotWritten);
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::SmallDisk disk(1);
        if (!disk.mounted())
            GTEST_SKIP() << disk.skipReason();
        WatchBench t;
        t.setUp();
        t.settings.freeBytes = [](const QString &) { return std::optional<qint64>(1 << 30); };
        if (c.shareOnTheDisk) {
            for (const QString &name : t.shareFiles())
                ASSERT_TRUE(QFile::rename(t.share + name, disk.path() + name));
            t.share = disk.path();
            // Another writer fills the share while the sender works.
            t.relmos = [&t] {
                QFile fill(t.share + "FILL");
                ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
                const QByteArray block(4096, 'x');
                while (fill.write(block) == block.size() && fill.flush()) { }
                t.answer("SEND LED OK...\r\n");
            };
        } else {
            t.sign = disk.path();
            putSized(t.share + "P2.BMP", 2 << 20);
        }
        EXPECT_EQ(t.pass(), c.end);
        EXPECT_EQ(t.log.last(), c.status(t)) << t.log.join('\n').toStdString();
        EXPECT_EQ(t.bytes(t.share + "TAVLOX.TXT"), QByteArray(kRequest) + "\r\n");
        // No part of a copy is left behind.
        for (const QString &name : QDir(disk.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.endsWith(".tmp")) << name.toStdString();
    }
}

// Share entries named like pictures but with folders in their names, a control character or
// characters the code page lacks. The sign folder's own name rule would take "\" for a folder
// separator and a leading one for the root; such an entry is no picture: it stays in the share,
// is named, and the rest of the hand-over goes on, since no page can name it.
TEST_F(WatchPass, PictureNamesThatAreNoPlainNamesStayInTheShare)
{
    const QString codePage = cp::systemCodePage();
    cp::setSystemCodePage("CP950");
    ASSERT_TRUE(QDir(base).mkdir("other"));
    put(base + "other/rel.bmp", "BM earlier, outside");
    put(sign + "OLD.BMP", "BM earlier, inside");
    QString absolute = base + "abs.bmp";
    absolute.replace('/', '\\');
    const struct {
        QString name;
        QString shown;
    } refused[] = {
        { absolute, absolute },
        { "x\\..\\..\\other\\rel.bmp", "x\\..\\..\\other\\rel.bmp" },
        { "..\\other\\new.BMP", "..\\other\\new.BMP" },
        { QString("a") + QChar(1) + "b.bmp", "a?b.bmp" },
        { QString::fromUtf8("ก.bmp"), QString::fromUtf8("ก.bmp") },
    };
    for (const auto &r : refused)
        put(share + r.name, "BM hostile");
    const auto before = outsideTheSignFolder();

    EXPECT_EQ(pass(), PassEnd::Replied);
    for (const auto &r : refused)
        EXPECT_TRUE(log.contains(share + r.shown + l(kWatchNotPlainName)))
            << r.shown.toStdString() << "\n"
            << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), l(kWatchReplied));

    auto expected = before;
    for (const char *picture : { "share/P1.BMP", "share/P2.BMP", "share/p3.bmp" })
        expected.remove(picture);
    expected["share/TAVLOX.TXT"] = QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n";
    EXPECT_EQ(outsideTheSignFolder(), expected);
    EXPECT_EQ(signFiles(),
        QStringList({ "OLD.BMP", "P1.BMP", "P2.BMP", "RET.TXT", "TAVLOX.RGY", "TAVLOX.RTF",
            "TAVLOX.SET", "TAVLOX.TXT", "TAVLOXB.TXT", "p3.bmp" }));
    EXPECT_EQ(bytes(sign + "OLD.BMP"), QByteArray("BM earlier, inside"));
    cp::setSystemCodePage(codePage);
}

// A stamp file whose line 1 is no hand-over stamp is no request: nothing is pulled, no sender
// started, no reply written, and the status box says so; once the stamp is whole it is taken.
TEST_F(WatchPass, AStampFileWithoutAStampIsNoRequest)
{
    const QByteArray stampFiles[] = { "03-07-20", "", "\r\n", "hello\r\n", "13-45-201299:99:99\r\n",
        "03-07-2012 14:05:09\r\n", "03-07-201214:05:09x\r\n" };
    for (const QByteArray &stamp : stampFiles) {
        SCOPED_TRACE(stamp.toStdString());
        WatchBench t;
        t.setUp();
        t.put(t.share + "TAVLOX.TXT", stamp);
        const auto before = t.outsideTheSignFolder();
        EXPECT_EQ(t.pass(), PassEnd::NoStamp);
        EXPECT_EQ(t.log, QStringList({ t.share + "TAVLOX.TXT" + l(kWatchNoStampForm) }));
        EXPECT_TRUE(t.statusAtStart.isEmpty());
        EXPECT_EQ(t.outsideTheSignFolder(), before);
        EXPECT_EQ(t.signFiles(), QStringList({ "TAVLOX.TXT" }));

        t.put(t.share + "TAVLOX.TXT", QByteArray(kRequest) + "\r\n");
        EXPECT_EQ(t.pass(), PassEnd::Replied);
    }
}

// A stamp file still being written when it is first seen changes during the settling pause: it
// is not taken, nothing is pulled, and the next pass, which finds it as it was, takes it.
TEST_F(WatchPass, AStampFileIsTakenOnlyWhenItStaysAsItIsOverTheSettle)
{
    settings.settleMs = 1000;
    put(share + "TAVLOX.TXT", kRequest);
    const auto before = outsideTheSignFolder();
    during = [this](int wait) {
        if (wait == 0)
            put(share + "TAVLOX.TXT", QByteArray(kRequest) + "\r\n");
    };
    EXPECT_EQ(pass(), PassEnd::Incomplete);
    EXPECT_EQ(waits, QList<int>({ 1000 }));
    EXPECT_EQ(log.last(), share + "TAVLOX.TXT" + l(kWatchChanging) + l(kWatchNotSent));
    EXPECT_TRUE(statusAtStart.isEmpty());
    auto written = before;
    written["share/TAVLOX.TXT"] = QByteArray(kRequest) + "\r\n";
    EXPECT_EQ(outsideTheSignFolder(), written);
    EXPECT_EQ(signFiles(), QStringList({ "TAVLOX.TXT" }));

    during = nullptr;
    EXPECT_EQ(pass(), PassEnd::Replied);
    EXPECT_EQ(bytes(share + "TAVLOX.TXT"), QByteArray(kRequest) + "\r\nSEND LED OK!\r\n\r\n");
}

// The files of a hand-over are counted from their first look, before anything is pulled: one
// that would leave less than 64 MB on the sign PC's disk is refused whole, and a file beyond
// the bound of its kind does not count, since it is never copied.
TEST_F(WatchPass, AHandOverTooLargeForTheDiskIsRefusedWhole)
{
    constexpr qint64 MB = qint64(1) << 20;
    // The data files' own bytes: "play file\r\n", "{\rtf1 text}", 30 bytes of page settings.
    constexpr qint64 dataBytes = 11 + 12 + 30;
    const struct {
        const char *what;
        std::function<void(WatchBench &)> arrange;
        std::optional<qint64> free;
        PassEnd end;
        const char *status; // the last one; nullptr when the hand-over is taken
    } cases[] = {
        { "three 30 MB pictures on a 100 MB disk",
            [](WatchBench &t) {
                for (const char *name : { "P1.BMP", "P2.BMP", "p3.bmp" })
                    putSized(t.share + name, 30 * MB);
            },
            100 * MB, PassEnd::TooLarge,
            "NEW LED INFO OF 91 MB TOO LARGE FOR THE DISK (100 MB FREE), NOT READ!" },
        { "four sparse 63 MB pictures, 300 MB free",
            [](WatchBench &t) {
                for (const char *name : { "P1.BMP", "P2.BMP", "p3.bmp", "P4.BMP" })
                    putSized(t.share + name, 63 * MB);
            },
            300 * MB, PassEnd::TooLarge,
            "NEW LED INFO OF 253 MB TOO LARGE FOR THE DISK (300 MB FREE), NOT READ!" },
        { "a full disk", [](WatchBench &) {}, 0, PassEnd::TooLarge,
            "NEW LED INFO OF 1 MB TOO LARGE FOR THE DISK (0 MB FREE), NOT READ!" },
        { "one byte short", [](WatchBench &) {}, 64 * MB + dataBytes + 3 * 9 - 1, PassEnd::TooLarge,
            "NEW LED INFO OF 1 MB TOO LARGE FOR THE DISK (64 MB FREE), NOT READ!" },
        { "64 MB left", [](WatchBench &) {}, 64 * MB + dataBytes + 3 * 9, PassEnd::Replied,
            nullptr },
        { "a text beyond its bound",
            [](WatchBench &t) { putSized(t.share + "TAVLOX.RTF", 200 * MB); }, 100 * MB,
            PassEnd::Incomplete, nullptr },
        { "room not known", [](WatchBench &) {}, std::nullopt, PassEnd::Replied, nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WatchBench t;
        t.setUp();
        c.arrange(t);
        QStringList asked;
        t.settings.freeBytes = [&](const QString &folder) {
            asked << folder;
            return c.free;
        };
        const auto before = t.outsideTheSignFolder();
        EXPECT_EQ(t.pass(), c.end);
        EXPECT_EQ(asked, QStringList({ t.sign }));
        if (c.end == PassEnd::Incomplete)
            EXPECT_TRUE(t.log.contains(t.share + "TAVLOX.RTF" + l(kWatchTooLarge)))
                << t.log.join('\n').toStdString();
        if (!c.status)
            continue;
        EXPECT_EQ(t.log, QStringList({ l(kWatchNewInfo), l(c.status) }));
        EXPECT_TRUE(t.statusAtStart.isEmpty());
        EXPECT_EQ(t.outsideTheSignFolder(), before);
        EXPECT_EQ(t.signFiles(), QStringList({ "TAVLOX.TXT" }));

        // The next proper hand-over is taken.
        for (const QString &name : t.shareFiles()) {
            if (name.endsWith(".BMP", Qt::CaseInsensitive))
                t.put(t.share + name, "BM small");
        }
        t.put(t.share + "TAVLOX.TXT", "03-07-201214:06:00\r\n");
        t.settings.freeBytes = [](const QString &) { return std::optional<qint64>(100 * MB); };
        EXPECT_EQ(t.pass(), PassEnd::Replied);
    }
}

TEST_F(WatchPass, AHandOverOfMoreThan1024PicturesIsRefusedWhole)
{
    // With the three of the bench, 1025 pictures.
    for (int i = 0; i < 1022; ++i)
        put(share + QString("X%1.BMP").arg(i), "BM");
    const auto before = outsideTheSignFolder();
    EXPECT_EQ(pass(), PassEnd::TooLarge);
    EXPECT_EQ(log.last(), "NEW LED INFO OF 1025 PICTURES, MORE THAN 1024, NOT READ!");
    EXPECT_EQ(outsideTheSignFolder(), before);
    EXPECT_EQ(signFiles(), QStringList({ "TAVLOX.TXT" }));

    // 1024 are not too many: the next check, here of a full disk, is reached.
    QFile::remove(share + "X0.BMP");
    settings.freeBytes = [](const QString &) { return std::optional<qint64>(0); };
    EXPECT_EQ(pass(), PassEnd::TooLarge);
    EXPECT_EQ(log.last(), "NEW LED INFO OF 1 MB TOO LARGE FOR THE DISK (0 MB FREE), NOT READ!");
}

} // namespace
