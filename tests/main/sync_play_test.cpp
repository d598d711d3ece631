// Synchronised play on the real window with the keys an operator presses: Alt leaves the
// keyboard where it is, and what would run the start-up again or put another play file or text
// in place is refused while the play runs, so "停止" stays and every page goes out whole.
#include "core/playlist/channel.h"
#include "core/texts.h"
#include "core/timing/timing_texts.h"
#include "main/playlist/form3.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace
{

const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 4, 5));

// A key as the operator types it: to the open menu when there is one, else to the control with
// the keyboard focus, through its shortcut test as the window system delivers it.
void operatorKey(Qt::Key key)
{
    QWidget *to = QApplication::activePopupWidget();
    if (!to)
        to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, key);
}

// Alt pressed and let go on its own, as it comes from the keyboard: the press carries its own
// modifier.
void operatorAlt()
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr);
    QTest::keyPress(to, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(to, Qt::Key_Alt);
}

class SyncPlay : public WindowTest
{
protected:
    // Three pages, the play cycling over pages 1 and 2; the sign's address byte waits 100 ms
    // for its parity (mark and space), the waits the play lets events run in.
    Form1Probe &startPlayable()
    {
        copyData();
        put(QStringLiteral("SEND.RTF"),
            "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs28\\cf1 P1\\par P2\\par P3}");
        Form1Probe &w = start();
        auto owned = std::make_unique<sim::FakePort>();
        port = owned.get();
        w.setPort(std::move(owned));
        w.setClock([] { return kNow; });
        w.TextLEN.setText(QStringLiteral("64"));
        w.TextWID.setText(QStringLiteral("32"));
        w.Combo3.setListIndex(1);
        w.session.link.setCOMSET(QStringLiteral("9600,M"));
        w.session.link.setCHECK(QStringLiteral("M"));
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("0"));
        dialogs.cancelInput();
        w.QWSX_Click();
        w.VScroll2.setValue(2);
        w.form3();
        QApplication::setActiveWindow(&w);
        // The main window's timer waits end at the next pass of events: the tests run the
        // waits' steps, not their time.
        QObject::connect(&m_endWaits, &QTimer::timeout, &w, [&w] {
            if (w.Timer1.enabled())
                w.Timer1.setEnabled(false);
        });
        m_endWaits.start(0);
        return w;
    }

    // Runs a key-driven play without a second sign. At each "準備:" the next step runs, once
    // events run again; `duringSend`, when given, runs when the page transfer after it first
    // lets events run, in its wait after the address byte. After the last step the play is
    // stopped.
    void play(Form1Probe &w, const QList<std::function<void()>> &steps,
        const std::function<void()> &duringSend = {})
    {
        dialogs.answerInput(QStringLiteral("0"));
        dialogs.answerInput(QStringLiteral("0"));
        port->clearRecord();
        int next = 0;
        bool sending = false;
        const QMetaObject::Connection watch
            = QObject::connect(&w.Text1, &forms::TextBox::changed, &w, [&] {
                  const QString status = w.status();
                  if (status.startsWith(texts::syncReady)) {
                      sending = false;
                      stopShownAtEveryPage = stopShownAtEveryPage && w.TZBF.visible();
                      QTimer::singleShot(0, &w, [&, step = next++] {
                          if (step < steps.size())
                              steps[step]();
                          else
                              w.TZBF.click();
                      });
                  } else if (duringSend && !sending && status.startsWith(QStringLiteral("發送:"))
                      && status.contains(QLatin1Char('/'))) {
                      sending = true;
                      QTimer::singleShot(0, &w, duringSend);
                  }
              });
        // A play that no key releases any more is stopped, and fails the test.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, &w, [&] {
            ADD_FAILURE() << "the play waited for a key that never came";
            w.TZBF.click();
        });
        stuck.start(10000);
        w.TBBF.click();
        QObject::disconnect(watch);
        EXPECT_EQ(w.sync_flag, 0);
        EXPECT_FALSE(w.TZBF.visible());
    }

    // What each page transfer wrote between the port's open and its close.
    QList<QByteArray> transfers() const
    {
        QList<QByteArray> sent;
        for (const sim::PortEvent &e : port->events()) {
            if (e.kind == sim::PortEvent::Kind::Open)
                sent.append(QByteArray());
            else if (e.kind == sim::PortEvent::Kind::Write && !sent.isEmpty())
                sent.last() += e.bytes;
        }
        return sent;
    }

    // Pages 1, 2 and 1 again as a play released by Enter sends them.
    QList<QByteArray> undisturbedPages(Form1Probe &w)
    {
        const auto enter = [] { operatorKey(Qt::Key_Return); };
        play(w, { enter, enter, enter });
        return transfers();
    }

    // What the transfer under way has written so far: nothing while the port is closed.
    QByteArray writtenSinceOpen() const
    {
        const QList<QByteArray> sent = transfers();
        return port->isOpen() && !sent.isEmpty() ? sent.last() : QByteArray();
    }

    sim::FakePort *port = nullptr;
    bool stopShownAtEveryPage = true;

private:
    QTimer m_endWaits;
};

TEST_F(SyncPlay, AltLeavesTheKeyboardWhereItIsAndEnterReleasesEveryPage)
{
    Form1Probe &w = startPlayable();
    const QList<QByteArray> expected = undisturbedPages(w);
    ASSERT_EQ(expected.size(), 3);
    ASSERT_NE(expected[0], expected[1]);
    ASSERT_EQ(expected[0], expected[2]);

    QWidget *focusBeforeAlt = nullptr;
    bool menuBarTookTheKeyboard = false;
    const auto enter = [] { operatorKey(Qt::Key_Return); };
    play(w,
        {
            [&] {
                focusBeforeAlt = QApplication::focusWidget();
                operatorAlt();
                menuBarTookTheKeyboard = QApplication::focusWidget() != focusBeforeAlt
                    || w.menuBar()->activeAction() != nullptr;
                enter();
            },
            enter,
            enter,
        });
    EXPECT_EQ(focusBeforeAlt, w.Picture1.widget());
    EXPECT_FALSE(menuBarTookTheKeyboard);
    EXPECT_TRUE(stopShownAtEveryPage);
    EXPECT_EQ(transfers(), expected);
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));

    // Once the play has ended, Alt takes the keyboard to the menu bar again.
    w.Picture1.setFocus();
    operatorAlt();
    EXPECT_NE(w.menuBar()->activeAction(), nullptr);
    operatorKey(Qt::Key_Escape);
}

struct IntrusionCase {
    const char *name;
    std::function<void(Form1Probe &)> command;
};

void PrintTo(const IntrusionCase &c, std::ostream *os)
{
    *os << c.name;
}

void triggerPlayList(Form1Probe &w, const char *item)
{
    auto *action = w.form3().findChild<QAction *>(QString::fromLatin1(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

const IntrusionCase kIntrusions[] = {
    { "NewPlayFileMenu", [](Form1Probe &w) { w.XJWJ.click(); } },
    { "OpenPlayFileMenu", [](Form1Probe &w) { w.DKBFWJ.click(); } },
    { "SavePlayFileAsMenu", [](Form1Probe &w) { w.BCBFWJ.click(); } },
    { "LoadTextMenu", [](Form1Probe &w) { w.DRWB.click(); } },
    { "ImportPlainTextMenu", [](Form1Probe &w) { w.DRTXT.click(); } },
    { "ChannelNewPlayFile", [](Form1Probe &w) { w.RGYRTF.setText(QStringLiteral("NEWRGY")); } },
    { "ChannelWritePlayFile", [](Form1Probe &w) { w.RGYRTF.setText(QStringLiteral("WRITERGY")); } },
    { "ChannelLoadText", [](Form1Probe &w) { w.RGYRTF.setText(QStringLiteral("LOADRTF")); } },
    { "ChannelPlayFileByName",
        [](Form1Probe &w) {
            w.RGYRTF.setText(playlist::nameMessage(QStringLiteral("CONFIG.RGY")));
        } },
    { "ChannelTextByName",
        [](Form1Probe &w) {
            w.RGYRTF.setText(playlist::nameMessage(QStringLiteral("SEND.RTF")));
        } },
    { "ChannelNewText", [](Form1Probe &w) { w.RGYRTF.setText(QStringLiteral("NEWRTFNEW.RTF")); } },
    { "PlayListNewPlayFile", [](Form1Probe &w) { triggerPlayList(w, "XJBFWJ"); } },
    { "PlayListSavePlayFileAs", [](Form1Probe &w) { triggerPlayList(w, "LCBF"); } },
    { "PlayListNewText", [](Form1Probe &w) { triggerPlayList(w, "XJWD"); } },
};

class SyncPlayIntrusion : public SyncPlay, public ::testing::WithParamInterface<IntrusionCase>
{
protected:
    // The command as the operator gives it, with what the window showed and beeped right
    // after it.
    void intrude(Form1Probe &w)
    {
        const int beeps = dialogs.beeps();
        GetParam().command(w);
        refusals << QStringLiteral("%1, %2 beeps").arg(w.status()).arg(dialogs.beeps() - beeps);
    }

    QStringList refusals;
};

const QString kRefused = texts::portBusy + QStringLiteral(", 2 beeps");

// Asked while the play waits for its key, the command is refused: no question, nothing loaded,
// the play goes on.
TEST_P(SyncPlayIntrusion, IsRefusedWhileThePlayWaitsForItsKey)
{
    Form1Probe &w = startPlayable();
    const QList<QByteArray> expected = undisturbedPages(w);
    const QByteArray pointer = contents(QStringLiteral("PLAYNAME.LED"));
    const auto enter = [] { operatorKey(Qt::Key_Return); };
    play(w,
        {
            [&] {
                intrude(w);
                enter();
            },
            enter,
            enter,
        });
    EXPECT_EQ(refusals, QStringList { kRefused });
    EXPECT_TRUE(stopShownAtEveryPage);
    EXPECT_EQ(transfers(), expected);
    EXPECT_EQ(contents(QStringLiteral("PLAYNAME.LED")), pointer);
    EXPECT_EQ(w.CONFIG, QStringLiteral("CONFIG.RGY"));
}

// Asked while a page goes out, right after its address byte, the command is refused and the
// page goes out whole.
TEST_P(SyncPlayIntrusion, IsRefusedWhileAPageGoesOut)
{
    Form1Probe &w = startPlayable();
    const QList<QByteArray> expected = undisturbedPages(w);
    const auto enter = [] { operatorKey(Qt::Key_Return); };
    QByteArray writtenBefore = "<no send>";
    play(w, { enter, enter, enter }, [&] {
        if (!refusals.isEmpty())
            return;
        writtenBefore = writtenSinceOpen();
        intrude(w);
    });
    EXPECT_EQ(writtenBefore.toHex(' '), expected[0].left(1).toHex(' ')) << "the address byte";
    EXPECT_EQ(refusals, QStringList { kRefused });
    EXPECT_TRUE(stopShownAtEveryPage);
    EXPECT_EQ(transfers(), expected);
}

INSTANTIATE_TEST_SUITE_P(, SyncPlayIntrusion, ::testing::ValuesIn(kIntrusions),
    [](const auto &info) { return std::string(info.param.name); });

// A sender holding the line (the send of all pages, say) is not cut short either: the port it
// opened stays open.
TEST_F(SyncPlay, CommandsThatLoadAreRefusedWhileASenderHoldsTheLine)
{
    Form1Probe &w = startPlayable();
    for (const IntrusionCase &c : kIntrusions) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(w.MSComm1().open(1, w.PPATH).ok());
        const transfer::LinkGuard::Hold hold = w.linkGuard().take();
        const int beeps = dialogs.beeps();
        c.command(w);
        EXPECT_EQ(w.status(), texts::portBusy);
        EXPECT_EQ(dialogs.beeps() - beeps, 2);
        EXPECT_TRUE(w.MSComm1().isOpen());
        w.MSComm1().close();
        w.RGYRTF.setText(QString());
    }
}

} // namespace
