// The main window's network hand-over into a share folder, with a fake watcher that answers
// from a timer while the window waits.
#include "core/canvas/bmp_file.h"
#include "core/exchange/author_handover.h"
#include "core/exchange/exchange_files.h"
#include "core/texts.h"
#include "tests/main/window_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

namespace
{

const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 4, 5));
const QString kStamp = QStringLiteral("03-05-202413:04:05");
const QStringList kTravelling = { "TAVLOX.RGY", "TAVLOX.RTF", "TAVLOX.SET", "CLR.BMP", "PIC1.BMP" };

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray replyBytes(const QString &stamp)
{
    return stamp.toLatin1() + "\r\nSEND LED OK!\r\n\r\n";
}

// Polls the share's stamp file on every pass of the event loop and calls onRequest for each
// unanswered request it finds there.
class FakeWatcher
{
public:
    FakeWatcher(const QString &share, std::function<void(const QString &stamp)> onRequest)
        : m_share(share)
        , m_onRequest(std::move(onRequest))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(0);
    }

private:
    void poll()
    {
        const auto file = exchange::readStampFile(m_share + "TAVLOX.TXT");
        if (file && !file->isReply() && !file->stamp.isEmpty())
            m_onRequest(file->stamp);
    }

    QString m_share;
    std::function<void(const QString &)> m_onRequest;
    QTimer m_timer;
};

class HandOver : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(shareDir.isValid());
        share = shareDir.path() + "/";
    }

    // The text TAVLOX is current: its page 1 shows the picture PIC1.
    Form1Probe &startWithExchangeFiles()
    {
        copyData();
        QByteArray rgy = contents("CONFIG.RGY");
        put("TAVLOX.RGY", rgy);
        put("TAVLOX.RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 AB\\par}");
        put("TAVLOX.SET", QByteArray("00PIC1    0000000000") + QByteArray(10, ' '));
        QImage red(16, 2, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        EXPECT_TRUE(writeBmp24(path("PIC1.BMP"), red));
        Form1Probe &w = start();
        w.setClock([] { return kNow; });
        w.session.textname = "TAVLOX";
        EXPECT_TRUE(w.READPLAY());
        w.session.sharepath = share;
        return w;
    }

    // The watcher's reply; it also ends the window's pending 1 s wait, as the settings
    // window's "退出等待" does, so that the test does not sit out the pause.
    void answer(Form1Probe &w, const QString &stamp)
    {
        QFile f(share + "TAVLOX.TXT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(replyBytes(stamp));
        w.Timer1.setEnabled(false);
    }

    QByteArray shared(const QString &name) const
    {
        QFile f(share + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir shareDir;
    QString share;
};

TEST_F(HandOver, AnswerNoWritesNothing)
{
    Form1Probe &w = startWithExchangeFiles();
    w.setStatus("before");
    dialogs.answerNo();
    w.CSDFWQ.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt, utf8(exchange::kHandOverQuestion));
    EXPECT_EQ(dialogs.asked()[0].buttons, forms::MessageButtons::YesNo);
    EXPECT_FALSE(QFile::exists(path("TAVLOX.TXT")));
    EXPECT_TRUE(QDir(share).isEmpty());
    EXPECT_EQ(w.status(), "before");
    EXPECT_TRUE(w.desk.setFile.isOpen());
}

TEST_F(HandOver, TheWatchersReplyEndsItWithSendOk)
{
    Form1Probe &w = startWithExchangeFiles();
    EXPECT_TRUE(w.CSDFWQ.enabled());
    // A page edit made just before travels with the hand-over.
    const QByteArray before = record("TAVLOX.SET", 1);
    w.xqd.setText("12");
    const QString settingsPath = w.desk.setFile.path();

    QStringList seenBeforeReply;
    QString statusAtRequest;
    int requests = 0;
    FakeWatcher watcher(share, [&](const QString &stamp) {
        ++requests;
        statusAtRequest = w.status();
        // The stamp goes last: every other file is whole in the share when it arrives.
        for (const QString &name : kTravelling)
            if (shared(name) == contents(name))
                seenBeforeReply << name;
        answer(w, stamp);
    });
    dialogs.answerYes();
    w.CSDFWQ.click();

    EXPECT_EQ(requests, 1);
    EXPECT_EQ(seenBeforeReply, kTravelling);
    EXPECT_EQ(statusAtRequest, utf8(exchange::kNotReadYet));
    EXPECT_EQ(w.status(), "SEND OK!");
    EXPECT_EQ(contents("TAVLOX.TXT"), kStamp.toLatin1() + "\r\n");
    EXPECT_EQ(contents("TAVLOXRET.TXT"), replyBytes(kStamp));
    EXPECT_EQ(w.handOverState().netstamp, kStamp);
    EXPECT_EQ(w.handOverState().retstamp, kStamp);
    EXPECT_NE(record("TAVLOX.SET", 1), before);
    EXPECT_EQ(shared("TAVLOX.SET"), contents("TAVLOX.SET"));
    // The file of the current text is open again and takes the next edit.
    ASSERT_TRUE(w.desk.setFile.isOpen());
    EXPECT_EQ(w.desk.setFile.path(), settingsPath);
    w.xqd.setText("34");
    EXPECT_NE(record("TAVLOX.SET", 1), shared("TAVLOX.SET").left(30));
}

// A second hand-over started while the first waits gets the next second's stamp; the reply
// to it ends both.
TEST_F(HandOver, ASecondHandOverDuringTheWaitSharesTheReply)
{
    Form1Probe &w = startWithExchangeFiles();
    QStringList requests;
    bool secondEnded = false;
    FakeWatcher watcher(share, [&](const QString &stamp) {
        if (requests.contains(stamp))
            return;
        requests << stamp;
        if (requests.size() == 1) {
            QTimer::singleShot(0, [&] {
                dialogs.answerYes();
                w.CSDFWQ.click();
                secondEnded = w.status() == "SEND OK!";
            });
            return;
        }
        answer(w, stamp);
    });
    dialogs.answerYes();
    w.CSDFWQ.click();

    EXPECT_EQ(requests, QStringList({ kStamp, "03-05-202413:04:06" }));
    EXPECT_TRUE(secondEnded);
    EXPECT_EQ(w.status(), "SEND OK!");
    EXPECT_EQ(w.handOverState().netstamp, "03-05-202413:04:06");
}

TEST_F(HandOver, EscAbandonsTheWait)
{
    Form1Probe &w = startWithExchangeFiles();
    const QString settingsPath = w.desk.setFile.path();
    w.stop_flag = 255; // left over from an earlier stop: it must not end this hand-over
    bool pressed = false;
    FakeWatcher watcher(share, [&](const QString &) {
        if (pressed)
            return;
        pressed = true;
        QTest::keyClick(w.xqd.lineEdit(), Qt::Key_Escape);
        w.Timer1.setEnabled(false);
    });
    dialogs.answerYes();
    w.CSDFWQ.click();

    EXPECT_TRUE(pressed);
    EXPECT_EQ(w.status(), utf8(exchange::kCancelled));
    EXPECT_EQ(shared("TAVLOX.TXT"), kStamp.toLatin1() + "\r\n");
    ASSERT_TRUE(w.desk.setFile.isOpen());
    EXPECT_EQ(w.desk.setFile.path(), settingsPath);
}

struct ShareCase {
    const char *name;
    const char *sharepath; // "<missing>": a folder that does not exist
    const char *status; // %1: the share path
};

class UnusableShare : public HandOver, public ::testing::WithParamInterface<ShareCase>
{
};

TEST_P(UnusableShare, IsRefusedBeforeAnythingIsWritten)
{
    const ShareCase &c = GetParam();
    Form1Probe &w = startWithExchangeFiles();
    w.session.sharepath = QString::fromUtf8(c.sharepath).replace("<missing>", share + "gone/");
    dialogs.answerYes();
    w.CSDFWQ.click();
    QString expected = QString::fromUtf8(c.status);
    if (expected.contains("%1"))
        expected = expected.arg(w.session.sharepath);
    EXPECT_EQ(w.status(), expected);
    EXPECT_FALSE(QFile::exists(path("TAVLOX.TXT")));
    EXPECT_TRUE(QDir(share).isEmpty());
    EXPECT_TRUE(w.desk.setFile.isOpen());
}

INSTANTIATE_TEST_SUITE_P(, UnusableShare,
    ::testing::Values(ShareCase { "Empty", "", exchange::kShareEmpty },
        ShareCase { "Blanks", "   ", exchange::kShareEmpty },
        ShareCase { "WindowsName", "\\\\LEDPC\\LED\\", exchange::kShareWindowsName },
        ShareCase { "Missing", "<missing>", exchange::kShareNotFound },
        ShareCase { "OwnFolder", "./", exchange::kShareOwnFolder }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HandOver, AMissingExchangeFileStopsIt)
{
    Form1Probe &w = startWithExchangeFiles();
    ASSERT_TRUE(QFile::remove(path("TAVLOX.RTF")));
    dialogs.answerYes();
    w.CSDFWQ.click();
    EXPECT_EQ(w.status(), utf8(exchange::kFileMissing).arg("TAVLOX.RTF"));
    EXPECT_TRUE(QDir(share).isEmpty());
}

TEST_F(HandOver, RefusedWhileASenderHoldsTheLine)
{
    Form1Probe &w = startWithExchangeFiles();
    auto hold = w.linkGuard().take();
    ASSERT_TRUE(hold);
    w.CSDFWQ.click();
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(w.status(), texts::portBusy);
    EXPECT_TRUE(QDir(share).isEmpty());
}

TEST_F(HandOver, ShareFolderTakesTheAnswerAsTyped)
{
    Form1Probe &w = startWithExchangeFiles();
    w.setStatus(QString());
    dialogs.answerInput(share);
    w.YSWLLJ.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt, utf8(exchange::kSharePrompt));
    EXPECT_EQ(dialogs.asked()[0].title, utf8(exchange::kShareTitle));
    EXPECT_EQ(dialogs.asked()[0].preset, share);
    EXPECT_EQ(w.session.sharepath, share);
    EXPECT_EQ(w.FWQ.text(), w.session.sharepath);
    EXPECT_EQ(w.status(), QString());

    // A Windows share name is kept, as the play file holds it, and the status line says why
    // it will not be used.
    dialogs.answerInput("\\\\PC\\SHARE\\");
    w.YSWLLJ.click();
    EXPECT_EQ(w.session.sharepath, "\\\\PC\\SHARE\\");
    EXPECT_EQ(w.status(), utf8(exchange::kShareWindowsName).arg(w.session.sharepath));

    dialogs.answerInput("   ");
    w.YSWLLJ.click();
    dialogs.cancelInput();
    w.YSWLLJ.click();
    EXPECT_EQ(w.session.sharepath, "\\\\PC\\SHARE\\");
    EXPECT_EQ(w.FWQ.text(), w.session.sharepath);
}

} // namespace
