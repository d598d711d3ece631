/*
 * Clicks the port, baud, address and option menus of the main window and checks the link settings,
 * ticks and status they leave. The shared fixture starts the window on copied data and then gives
 * it a fake port, so opening the line can be counted without hardware. Answers to input dialogs
 * are queued before the click that asks for them. The parameterised tests trace typed answers
 * through to the stored values, and the last tests cover stepping the address and paired option
 * menus.
 */
#include "core/texts.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"

#include <QLineEdit>
#include <QTest>

namespace
{

class LinkMenus : public WindowTest
{
protected:
    Form1Probe &startOnFakePort()
    {
        copyData();
        Form1Probe &w = start();
        auto port = std::make_unique<sim::FakePort>();
        // Taken before the move, which leaves port null. The window owns the port from then on, so
        // this pointer must not outlive it or be deleted here.
        fake = port.get();
        w.setPort(std::move(port));
        return w;
    }
    sim::FakePort *fake = nullptr;
};

TEST_F(LinkMenus, ComMenuSetsPortChecksAndCaption)
{
    Form1Probe &w = startOnFakePort();
    w.TXK3.click();
    EXPECT_EQ(w.session.link.portNumber, 3);
    EXPECT_EQ(w.session.link.COMK, QStringLiteral("COM3"));
    EXPECT_FALSE(w.TXK1.checked());
    EXPECT_TRUE(w.TXK3.checked());
    EXPECT_EQ(w.txk6.caption(), QStringLiteral("6~15_3"));
    EXPECT_EQ(w.form2().portNumber(), 3);
    EXPECT_EQ(w.windowTitle(),
        texts::captionPrefix + w.PPATH + w.CONFIG + QStringLiteral("| COM3:")
            + w.session.link.COMSET());
}

struct PortEntryCase {
    const char *name;
    const char *entry;
    int port;
    // Kept apart from the port number because the name uses the text as typed: " 07 " gives port 7
    // but COM07.
    const char *comk;
    int checked; // 0: none of COM1..COM5
    const char *status;
};

class OtherPort : public LinkMenus, public ::testing::WithParamInterface<PortEntryCase>
{
};

TEST_P(OtherPort, TakesANumberOrRefusesIt)
{
    const PortEntryCase &c = GetParam();
    Form1Probe &w = startOnFakePort();
    // Port 4 differs from the starting port 1, so a refused entry can be told from a reset, and
    // entry "2" has a tick to move.
    w.TXK4.click();
    // Cleared so that an empty expected status proves the menu wrote no message.
    w.setStatus(QString());
    dialogs.answerInput(QString::fromUtf8(c.entry));
    w.txk6.click();
    EXPECT_EQ(w.session.link.portNumber, c.port);
    EXPECT_EQ(w.session.link.COMK, QString::fromUtf8(c.comk));
    forms::MenuItem *items[] = { &w.TXK1, &w.TXK2, &w.TXK3, &w.TXK4, &w.txk5 };
    // With checked at 0 no i + 1 can match, so all five items must be unticked.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(items[i]->checked(), c.checked == i + 1) << i + 1;
    EXPECT_EQ(w.status(), QString::fromUtf8(c.status));
}

INSTANTIATE_TEST_SUITE_P(, OtherPort,
    ::testing::Values(PortEntryCase { "Twelve", "12", 12, "COM12", 0, "" },
        PortEntryCase { "TypedAsIs", " 07 ", 7, "COM07", 0, "" },
        PortEntryCase { "OneOfTheFive", "2", 2, "COM2", 2, "" },
        PortEntryCase { "Empty", "  ", 4, "COM4", 4, "" },
        PortEntryCase { "NoNumber", "abc", 4, "COM4", 4, "COM口數字不對,未改變!" }),
    [](const auto &info) { return std::string(info.param.name); });

// While a sender holds the line, the port menus and F11 refuse before they change anything.
TEST_F(LinkMenus, LineHeldRefusesPortMenusAndClearScreen)
{
    Form1Probe &w = startOnFakePort();
    // The guard object lives to the end of the test, so the line is still held during all four
    // actions below.
    auto hold = w.linkGuard().take();
    ASSERT_TRUE(hold);
    const int beeps = dialogs.beeps();
    w.TXK2.click();
    w.txk6.click();
    w.FINDCOM.click();
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F11);
    EXPECT_EQ(w.session.link.portNumber, 1);
    EXPECT_EQ(w.status(), texts::portBusy);
    // Four refused actions, three clicks and one F11, give two beeps each, 8 in all.
    EXPECT_EQ(dialogs.beeps() - beeps, 4 * 2);
    EXPECT_EQ(fake->openCount(), 0);
    // txk6 would ask for a port number, so an empty list shows that the refusal comes before the
    // dialog.
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(LinkMenus, F11AtTheLastPageRedrawsItWithoutMoving)
{
    Form1Probe &w = startOnFakePort();
    w.VScroll2.setValue(9999);
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F11);
    // Opened once and closed again: the redraw reaches the port even though there is no next page.
    EXPECT_EQ(fake->openCount(), 1);
    EXPECT_FALSE(fake->isOpen());
    EXPECT_EQ(w.VScroll2.value(), 9999);
    EXPECT_EQ(w.pageState.curpage, 9999);
}

struct BaudCase {
    const char *name;
    const char *baud;
    const char *parity; // nullptr: not asked
    const char *drux;
    const char *check;
    const char *status;
};

class BaudMenu : public LinkMenus, public ::testing::WithParamInterface<BaudCase>
{
};

TEST_P(BaudMenu, StoresOnlyAnswersThePortCanRun)
{
    const BaudCase &c = GetParam();
    Form1Probe &w = startOnFakePort();
    w.session.link.setDRUX(QStringLiteral("9600"));
    w.session.link.setCHECK(QStringLiteral("M"));
    w.session.link.setCOMSET(QStringLiteral("9600,M"));
    dialogs.answerInput(QString::fromUtf8(c.baud));
    // A refused baud ends the menu before parity is asked, so no second answer is queued; one left
    // over would fail the pending count below.
    if (c.parity)
        dialogs.answerInput(QString::fromUtf8(c.parity));
    w.GBTL.click();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(w.session.link.DRUX(), QString::fromUtf8(c.drux));
    EXPECT_EQ(w.session.link.CHECK(), QString::fromUtf8(c.check));
    // The joined setting must follow its two halves even when one answer is refused: "19200" then
    // "X" stores the new baud, keeps parity M and gives "19200,M".
    EXPECT_EQ(
        w.session.link.COMSET(), w.session.link.DRUX() + QLatin1Char(',') + w.session.link.CHECK());
    EXPECT_EQ(w.status(), QString::fromUtf8(c.status));
}

INSTANTIATE_TEST_SUITE_P(, BaudMenu,
    ::testing::Values(BaudCase { "Both", " 19200 ", "n", "19200", "n", "19200BPS(位/秒)" },
        BaudCase { "ParityOnly", "", "E", "9600", "E", "9600BPS(位/秒)" },
        BaudCase { "NoParityKeepsTheBaud", "4800", "", "4800", "M", "4800BPS(位/秒)" },
        BaudCase { "BaudRefused", "fast", nullptr, "9600", "M", "波特率不對,未改變!" },
        BaudCase { "ParityRefused", "19200", "X", "19200", "M", "校驗位不對,未改變!" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LinkMenus, AddressLabelsStepTheAddress)
{
    Form1Probe &w = startOnFakePort();
    w.PH.setText(QStringLiteral("000"));
    emit w.Label6.clicked();
    EXPECT_EQ(w.PH.text(), QStringLiteral("000"));
    EXPECT_EQ(w.session.link.COD, 0);
    // The step up goes past 255 to 256, so the address is not held to one byte.
    w.PH.setText(QStringLiteral("255"));
    emit w.Label11.clicked();
    EXPECT_EQ(w.PH.text(), QStringLiteral("256"));
    EXPECT_EQ(w.session.link.COD, 256);
    emit w.Label6.clicked();
    EXPECT_EQ(w.session.link.COD, 255);
    // An address set elsewhere (the continuous read leaves its last one) follows the box
    // first, also when the box reads 0 and goes no lower.
    w.PH.setText(QStringLiteral("000"));
    // Box and stored address disagree on purpose. Stepping down from 9 would give 8; the expected
    // 0 shows that the box is read first.
    w.session.link.COD = 9;
    emit w.Label6.clicked();
    EXPECT_EQ(w.PH.text(), QStringLiteral("000"));
    EXPECT_EQ(w.session.link.COD, 0);
}

TEST_F(LinkMenus, OptionMenusSetTheirFlagAndChecks)
{
    Form1Probe &w = startOnFakePort();
    w.xy55aa.click();
    EXPECT_TRUE(w.session.link.XY);
    EXPECT_FALSE(w.xypt.checked());
    w.YWSZ.click();
    w.XS12.click();
    w.HLJH.click();
    EXPECT_EQ(w.session.options.clocklang, 1);
    EXPECT_EQ(w.session.options.clock12, 1);
    EXPECT_EQ(w.session.options.swap_flag, 1);
    EXPECT_TRUE(w.HLJH.checked());
    EXPECT_FALSE(w.HLZC.checked());
    // The second item of the pair clears the flag that HLJH set.
    w.HLZC.click();
    EXPECT_EQ(w.session.options.swap_flag, 0);
}

} // namespace
