/*
 * Runs the watcher's window against real files: a watch test writes CONFIG.RGY into the sign
 * folder, builds a Form1 and then reads its status box, its menu marks and the files left behind.
 * A Form_Load or LDW.click() that starts a watch comes back only when that watch has ended, so
 * what happens meanwhile is steered from a timer inside its event loop, which watchUntil sets up.
 * The working folder has to be the sign folder before the window loads. That folder and the
 * quitting flag belong to the whole process and are put back after use.
 */
#include "watcher/form1.h"

#include "core/exchange/watcher_pass.h"
#include "forms/events.h"
#include "forms/scripteddialogs.h"
#include "tests/support/print_qstring.h"
#include "tests/watcher/watcher_folders.h"

#include <QDir>
#include <QMap>
#include <QTimer>
#include <signal.h>
#include <unistd.h>

namespace
{

using namespace watcher_test;

QString l(const char *text)
{
    return QString::fromLatin1(text);
}

// The caption's fixed start. The path of CONFIG.RGY follows it, and port and baud rate are added
// once the file has given them.
const QString kCaption = "READ LED_INFO FROM LAN AND SEND TO LED_SCREEN !  PLAY_FILE_NAME:";

// The watcher's window in a sign folder that is the working folder, as the program starts.
class Watcher : public ::testing::Test, public Folders
{
public:
    void SetUp() override
    {
        saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(sign));
        dialogs.setOnUnexpected([](const QString &q) { ADD_FAILURE() << q.toStdString(); });
        timing.pollMs = 1;
        timing.pass.statusPauseMs = 5;
        timing.pass.shareRetryMs = 5;
        timing.pass.settleMs = 5;
    }
    void TearDown() override { QDir::setCurrent(saved); }

    void putConfig(const QString &share)
    {
        putLines(sign + "CONFIG.RGY", playLines("3", "19200,M", share));
    }

    // Runs the load, which watches until `done` holds (checked between events), then stops the
    // watch as the menu does and ends its wait at once.
    void loadAndWatchUntil(Form1 &form, const std::function<bool()> &done)
    {
        watchUntil(form, done, [&] { form.Form_Load(); });
    }
    // The same for a watch that `start` runs.
    void watchUntil(
        Form1 &form, const std::function<bool()> &done, const std::function<void()> &start)
    {
        QTimer check;
        // Bounds a watch that never meets `done`: after 20 s the next check stops it all the same,
        // and the test fails instead of hanging.
        QDeadlineTimer deadline(20000);
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (!done() && !deadline.hasExpired())
                return;
            // Stopped first, so that `done` is not asked again after it has held; some tests count
            // their steps in it.
            check.stop();
            EXPECT_FALSE(deadline.hasExpired()) << "the watch did not get there";
            form.DKW.click();
            form.Timer1.setEnabled(false);
        });
        // Has to be running before start(), which does not return while the watch goes on.
        check.start(2);
        start();
    }

    forms::ScriptedDialogs dialogs;
    forms::ScopedDialogs scoped { dialogs };
    WatchTiming timing;
    QString saved;
};

TEST_F(Watcher, LoadReadsTheConfigAndWatchesUntilStopped)
{
    putConfig(share);
    Form1 form(timing);
    bool watchedMarked = false;
    loadAndWatchUntil(form, [&] {
        // Taken anew at each check, so what remains is the state at the last one, just before the
        // stop is clicked.
        watchedMarked = form.LDW.checked() && !form.DKW.checked() && form.watching();
        return !form.Text1.text().isEmpty();
    });
    EXPECT_TRUE(watchedMarked);
    EXPECT_EQ(form.windowTitle(),
        kCaption + sign + "CONFIG.RGY" + "  COM_PORT:3" + "  BAUD RATE:19200,M");
    EXPECT_EQ(form.sharepath, share);
    EXPECT_EQ(form.FWQ.text(), share);
    EXPECT_EQ(form.signpath, sign);
    EXPECT_EQ(form.Text1.text(), l(exchange::kWatchStopped));
    EXPECT_FALSE(form.LDW.checked());
    EXPECT_TRUE(form.DKW.checked());
    EXPECT_FALSE(form.watching());
    EXPECT_EQ(form.stop_flag, 255);
}

TEST_F(Watcher, AShareFolderItCannotWatchIsRefused)
{
    const struct {
        const char *what;
        std::function<void(Watcher &)> arrange;
        std::function<QString(const Watcher &)> caption;
        QString status;
    } cases[] = {
        { "no CONFIG.RGY", [](Watcher &) {},
            [](const Watcher &t) { return kCaption + t.sign + "CONFIG.RGY"; },
            l(exchange::kWatchShareEmpty) },
        { "empty line 15", [](Watcher &t) { t.putConfig(""); },
            [](const Watcher &t) {
                return kCaption + t.sign + "CONFIG.RGY  COM_PORT:3  BAUD RATE:19200,M";
            },
            l(exchange::kWatchShareEmpty) },
        { "a Windows share name", [](Watcher &t) { t.putConfig("\\\\LEDPC\\LED\\"); },
            [](const Watcher &t) {
                // The file itself was read, so port and baud rate stand in the caption although
                // the share is refused.
                return kCaption + t.sign + "CONFIG.RGY  COM_PORT:3  BAUD RATE:19200,M";
            },
            "\\\\LEDPC\\LED\\" + l(exchange::kWatchShareWindows) },
        { "three lines only",
            [](Watcher &t) {
                putLines(t.sign + "CONFIG.RGY", { "1", "16", "2" });
            },
            [](const Watcher &t) { return kCaption + t.sign + "CONFIG.RGY"; },
            l(exchange::kWatchShareEmpty) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(sign + "CONFIG.RGY");
        c.arrange(*this);
        Form1 form(timing);
        // Called without watchUntil: a refused share starts no watch, so the load returns by
        // itself.
        form.Form_Load();
        EXPECT_EQ(form.windowTitle(), c.caption(*this));
        EXPECT_EQ(form.Text1.text(), c.status);
        EXPECT_FALSE(form.watching());
        EXPECT_FALSE(form.LDW.checked());
        EXPECT_TRUE(form.DKW.checked());
    }
}

TEST_F(Watcher, TheWatchCommandDuringTheWatchStartsNoSecondOne)
{
    putConfig(share);
    Form1 form(timing);
    bool nestedReturned = false;
    bool returnedBeforeTheNextEvent = false;
    bool stillWatching = false;
    int step = 0;
    loadAndWatchUntil(form, [&] {
        if (step == 0) {
            form.DKW.click();
            // This comes from inside the running watch, right after a stop. A second watch started
            // here would keep the click from returning; instead the first one goes on, with
            // stop_flag back at 0.
            form.LDW.click();
            nestedReturned = true;
        } else if (step == 1) {
            returnedBeforeTheNextEvent = nestedReturned;
            stillWatching = form.watching() && form.stop_flag == 0 && form.LDW.checked();
        }
        // step is 1, 2 and 3 after the first three checks and 4 after the fourth, so the resumed
        // watch has to last through further checks before it is stopped.
        return ++step > 3;
    });
    EXPECT_TRUE(returnedBeforeTheNextEvent);
    EXPECT_TRUE(stillWatching);
    EXPECT_EQ(form.Text1.text(), l(exchange::kWatchStopped));
}

TEST_F(Watcher, ClosingTheWindowEndsTheWatchAtOnce)
{
    putConfig(share);
    Form1 form(timing);
    // Queued before the load, because it has to fire while the watch is running; nothing else in
    // this test ends it.
    QTimer::singleShot(5, &form, [&] { form.close(); });
    form.Form_Load();
    // Read and cleared before the checks: the flag is shared by the whole process and would still
    // be set for the next test.
    const bool ended = forms::quitting();
    forms::setQuitting(false);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(form.watching());
    EXPECT_NE(form.Text1.text(), l(exchange::kWatchStopped));
}

TEST_F(Watcher, HelpShowsTheTwelveItems)
{
    Form1 form(timing);
    form.BANZU.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    const auto &q = dialogs.asked().first();
    EXPECT_EQ(q.buttons, forms::MessageButtons::Ok);
    EXPECT_EQ(q.title, QString(QChar(0xF798)) + QString::fromUtf8(" 請 閱 讀 ..."));
    const QStringList items = q.prompt.split("\r\n");
    // Twelve items, each ended by a line break, split into thirteen parts with the last one empty.
    ASSERT_EQ(items.size(), 13);
    EXPECT_TRUE(items.last().isEmpty());
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(items[i].startsWith(QString::number(i) + ",")) << i;
    EXPECT_EQ(items[0],
        QString::fromUtf8(
            "0,所有操作須在顯示屏軟件的[如Program Files\\LED]目錄下操作!否則可能出錯!"));
    EXPECT_EQ(items[5],
        QString::fromUtf8(
            "5,提示[READ AND SEND LED_DAT OK ! ]表示發送結束,并給LED製作者發[SEND LED OK!]信號"));
    EXPECT_EQ(items[11],
        QString::fromUtf8(
            "11,[DORNAX.EXE]監測程序可人工加入到WINDOWS的[啟動]下,或發送快捷方式到桌面 ;"));
}

// The window's watch with a fake sender in the sign folder: what the status box ends with and
// whether the share got the reply.
TEST_F(Watcher, AWatchWithEachKindOfSender)
{
    const QByteArray request = "03-07-201214:05:09\r\n";
    const QByteArray reply = "03-07-201214:05:09\r\nSEND LED OK!\r\n\r\n";
    const struct {
        const char *what;
        QByteArray script;
        QString status;
        bool replied;
    } cases[] = {
        { "sends", kSends, l(exchange::kWatchReplied), true },
        { "fails", kFails, l(exchange::kWatchRelmosError), false },
        { "ends silently", kEndsSilently, l(exchange::kWatchRelmosNoAnswer), false },
        { "hangs", kHangs, l(exchange::kWatchRelmosTimeOut), false },
    };
    timing.pass.relmosTimeoutMs = 300;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's own folders, so that a case starts with none of the files the one
        // before it left.
        Folders f;
        ASSERT_TRUE(QDir::setCurrent(f.sign));
        putLines(f.sign + "CONFIG.RGY", playLines("1", "9600,M", f.share));
        installRelmos(f.sign, c.script);
        f.putHandOver();
        Form1 form(timing);
        // The case's status is tested here, as the condition to stop on. The stop then replaces
        // it, hence the text expected next; a status that never came would fail at the deadline.
        loadAndWatchUntil(form, [&] { return form.Text1.text() == c.status; });
        EXPECT_EQ(form.Text1.text(), l(exchange::kWatchStopped));
        // Without a success the share's file keeps the request as it was, and contents() gives
        // <missing> for the copy that was never made.
        EXPECT_EQ(contents(f.share + "TAVLOX.TXT"), c.replied ? reply : request);
        EXPECT_EQ(contents(f.sign + "TAVLOXB.TXT"), c.replied ? reply : QByteArray("<missing>"));
        // The picture has moved from the share to the sign folder, whatever the sender did
        // afterwards.
        EXPECT_EQ(contents(f.sign + "PIC1.BMP"), QByteArray("BM picture"));
        EXPECT_FALSE(QFile::exists(f.share + "PIC1.BMP"));
        // A hanging sender outlives the stopped watch and would run on after the test.
        if (form.relmos().running())
            ::kill(static_cast<pid_t>(form.relmos().pid()), SIGKILL);
    }
}

// Stopped while the sender works and started again: the window waits for the same sender and
// replies for it, and starts no second one.
TEST_F(Watcher, AWatchStoppedDuringTheSendWaitsForTheSameSender)
{
    Folders f;
    ASSERT_TRUE(QDir::setCurrent(f.sign));
    putLines(f.sign + "CONFIG.RGY", playLines("1", "9600,M", f.share));
    installRelmos(f.sign, kSendsOnGo);
    f.putHandOver();
    Form1 form(timing);
    // STARTS.TXT shows that the sender has begun. It then holds until the file GO appears, so this
    // stop falls in the middle of the send.
    loadAndWatchUntil(form, [&] { return QFile::exists(f.sign + "STARTS.TXT"); });
    ASSERT_TRUE(form.relmos().running());
    const qint64 pid = form.relmos().pid();
    EXPECT_EQ(form.Text1.text(), l(exchange::kWatchStopped));
    EXPECT_EQ(contents(f.sign + "RET.TXT"), QByteArray("PLEASE SEND LED...\r\n"));

    int polls = 0;
    watchUntil(
        form,
        [&] {
            // GO comes only with the 20th check, about 40 ms in, so that the second watch meets a
            // sender still at work.
            if (++polls == 20)
                put(f.sign + "GO", "");
            return form.Text1.text() == l(exchange::kWatchReplied);
        },
        [&] { form.LDW.click(); });
    EXPECT_EQ(contents(f.sign + "STARTS.TXT"), QByteArray("started\n"));
    EXPECT_EQ(form.relmos().pid(), pid);
    EXPECT_EQ(contents(f.share + "TAVLOX.TXT"), "03-07-201214:05:09\r\nSEND LED OK!\r\n\r\n");
    if (form.relmos().running())
        ::kill(static_cast<pid_t>(form.relmos().pid()), SIGKILL);
}

// What another PC can put into the share, met by the window's own watch with a fake sender:
// every case shows its cause in the status box and leaves every file outside the sign folder,
// and every earlier file in it, as it was. The sign folder is one folder below the folder that
// holds the outside files, so that a name with "..\" in it would reach them.
TEST_F(Watcher, AHostileShareOnTheWindowsWatch)
{
    constexpr qint64 MB = qint64(1) << 20;
    // The free space the window is told of. Left empty it holds no send back; the case of the
    // large pictures sets it.
    std::optional<qint64> room;
    timing.pass.freeBytes = [&room](const QString &) { return room; };
    const struct {
        const char *what;
        std::function<void(Folders &, const QString &signFolder)> arrange;
        std::function<QString(const Folders &)> status; // seen once the case has run
        bool sent;
    } cases[] = {
        { "picture names with folders",
            [](Folders &f, const QString &) {
                f.putHandOver();
                QString absolute = f.sign + "abs.bmp";
                absolute.replace('/', '\\');
                put(f.share + absolute, "BM absolute");
                // Here a backslash is an ordinary character of a file name. Read as separators
                // from in/, x\..\..\rel.bmp would lead to rel.bmp one folder up, the file filled
                // with "BM outside" below.
                put(f.share + "x\\..\\..\\rel.bmp", "BM relative");
                put(f.share + "..\\rel.bmp", "BM relative");
            },
            [](const Folders &f) {
                return f.share + "..\\rel.bmp" + l(exchange::kWatchNotPlainName);
            },
            true },
        { "a stamp still being written",
            [](Folders &f, const QString &) {
                f.putHandOver();
                put(f.share + "TAVLOX.TXT", "07-01-20");
            },
            [](const Folders &f) {
                return f.share + "TAVLOX.TXT" + l(exchange::kWatchNoStampForm);
            },
            false },
        { "pictures too large for the disk",
            [&room](Folders &f, const QString &) {
                f.putHandOver();
                for (const char *name : { "P1.BMP", "P2.BMP", "P3.BMP" }) {
                    put(f.share + name, "BM");
                    // Grows the file without writing its bytes, so three times 30 MB cost little
                    // real disk. With the small PIC1.BMP that makes just over 90 MB, reported as
                    // 91, and it is refused although 100 MB are free.
                    ASSERT_EQ(
                        ::truncate(QFile::encodeName(f.share + name).constData(), 30 * MB), 0);
                }
                room = 100 * MB;
            },
            [](const Folders &) {
                return QStringLiteral(
                    "NEW LED INFO OF 91 MB TOO LARGE FOR THE DISK (100 MB FREE), NOT READ!");
            },
            false },
        { "the share's stamp file a folder after the send",
            [](Folders &f, const QString &signFolder) {
                f.putHandOver();
                // This sender first turns the share's TAVLOX.TXT into a folder, then runs kSends
                // without its first line, since the new script brings its own. The reply thus
                // meets a folder where the file was.
                installRelmos(signFolder,
                    "#!/bin/sh\nrm -f '" + f.share.toUtf8() + "TAVLOX.TXT'\nmkdir '"
                        + f.share.toUtf8() + "TAVLOX.TXT'\n"
                        + kSends.mid(kSends.indexOf('\n') + 1));
            },
            [](const Folders &f) {
                return f.share + "TAVLOX.TXT" + l(exchange::kWatchNotRegularNotWritten);
            },
            true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        room.reset();
        Folders f;
        const QString signFolder = f.sign + "in/";
        ASSERT_TRUE(QDir(f.sign).mkdir("in"));
        ASSERT_TRUE(QDir::setCurrent(signFolder));
        putLines(signFolder + "CONFIG.RGY", playLines("1", "9600,M", f.share));
        installRelmos(signFolder, kSends);
        put(signFolder + "OLD.BMP", "BM earlier");
        put(f.sign + "rel.bmp", "BM outside");
        c.arrange(f, signFolder);
        // Taken after arrange and before the window exists. Comparing contents shows a file
        // overwritten, comparing the names one added or removed.
        QMap<QString, QByteArray> outside;
        for (const QString &name : QDir(f.sign).entryList(QDir::Files))
            outside[name] = contents(f.sign + name);

        Form1 form(timing);
        // Keeps each text the box has shown, because one may be replaced before the next 2 ms
        // check gets to see it.
        QStringList shown;
        QObject::connect(
            &form.Text1, &forms::TextBox::changed, [&] { shown << form.Text1.text(); });
        const QString status = c.status(f);
        loadAndWatchUntil(form, [&] {
            // The refusal of a name can show before the send is done, so a sent case also waits
            // for TAVLOXB.TXT; stopping on the status alone could cut the send short.
            return shown.contains(status) && (!c.sent || QFile::exists(signFolder + "TAVLOXB.TXT"));
        });
        EXPECT_TRUE(shown.contains(status)) << shown.join('\n').toStdString();

        for (auto it = outside.cbegin(); it != outside.cend(); ++it)
            EXPECT_EQ(contents(f.sign + it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(QDir(f.sign).entryList(QDir::Files), outside.keys());
        EXPECT_EQ(contents(signFolder + "OLD.BMP"), QByteArray("BM earlier"));
        EXPECT_EQ(QFile::exists(signFolder + "TAVLOXB.TXT"), c.sent);
        EXPECT_EQ(QFile::exists(signFolder + "TAVLOX.RGY"), c.sent);
        if (form.relmos().running())
            ::kill(static_cast<pid_t>(form.relmos().pid()), SIGKILL);
    }
}

} // namespace
