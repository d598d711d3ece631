// The settings window's parameter blocks on the fake port: the worked examples byte for byte,
// the refusals that send nothing, the line guard shared with the main window.
#include "core/blocks/texts.h"
#include "core/texts.h"
#include "tests/form2/settings_fixture.h"

namespace
{

using Blocks = SettingsWindowTest;

// The attribute example: sign 240 x 32, board type 0, scan board "S4U2", the presets.
void attributeExample(Form1Probe &w, Form2Probe &f)
{
    // The expected block holds 240 as 1e, which is 240 / 8 = 30, and 32 as 20.
    w.TextLEN.setText(QStringLiteral("240"));
    w.TextWID.setText(QStringLiteral("32"));
    // Two different boxes share this name: the main window's gives the board type, the settings
    // window's the scan board.
    w.Combo3.setListIndex(0);
    f.Combo3.setListIndex(2);
    // Leading zeros do not make a number octal: 016 goes out as hex 10, which is 16, and 010 as
    // 0a.
    f.XZY.setText(QStringLiteral("016"));
    f.GDSG.setText(QStringLiteral("016"));
    f.ZYYS.setText(QStringLiteral("010"));
    f.XSYS.setText(QStringLiteral("001"));
    f.D0D7.setText(QStringLiteral("0"));
    f.JZCPU.setText(QStringLiteral("2*33"));
    // The empty boxes go out as zero bytes and are not refused.
    f.bak1.setText(QString());
    f.bak2.setText(QString());
}

// The block holds each zone's start counted from 0, then its size. The second zone, 9,17 to 30,32,
// gives 08 10 for the start and 30-9+1 = 22 (16) by 32-17+1 = 16 (10) for the size. X counts in
// steps of 8 dots, so 30 is the right edge of 240.
void zoneExample(Form2Probe &f)
{
    f.LEDX.setText(QStringLiteral("240"));
    f.LEDY.setText(QStringLiteral("32"));
    f.FYQX0.setText(QStringLiteral("1"));
    f.FYQY0.setText(QStringLiteral("17"));
    f.FYQX1.setText(QStringLiteral("8"));
    f.FYQY1.setText(QStringLiteral("32"));
    f.ZXQX0.setText(QStringLiteral("9"));
    f.ZXQY0.setText(QStringLiteral("17"));
    f.ZXQX1.setText(QStringLiteral("30"));
    f.ZXQY1.setText(QStringLiteral("32"));
}

void clockAtFormLoad(Form2Probe &f)
{
    const char *xs[] = { "000", "002", "006", "010", "015", "022", "027" };
    // The two arrays run in parallel: the same index is one X/Y pair, in the order the pairs have
    // in the block.
    forms::TextBox *xb[] = { &f.N20X, &f.N09X, &f.YUEX, &f.RIX, &f.XQX, &f.SFX, &f.MIAOX };
    forms::TextBox *yb[] = { &f.N20Y, &f.N09Y, &f.YUEY, &f.RIY, &f.XQY, &f.SFY, &f.MIAOY };
    for (int i = 0; i < 7; ++i) {
        xb[i]->setText(QString::fromLatin1(xs[i]));
        yb[i]->setText(QStringLiteral("000"));
    }
    f.XQD.setText(QStringLiteral("000"));
}

TEST_F(Blocks, AttributeBlockOfTheWorkedExample)
{
    Form2Probe &f = start();
    Form1Probe &w = *window;
    // Has to come before the click, which would otherwise sit out the pause of the parity switch.
    endWaitsAtOnce();
    attributeExample(w, f);
    w.session.link.XY = true;
    dialogs.answerYes();
    f.Command31.click();
    EXPECT_EQ(port->written(),
        frameHead(1, true, 0xAB) + QByteArray::fromHex("1e2000021010 0a0100020000"));
    // written() joins the bytes of the separate writes; the parity can be checked only write by
    // write. The first goes out with mark parity, the rest with space parity.
    const QList<sim::PortEvent> writes = port->writes();
    ASSERT_FALSE(writes.isEmpty());
    EXPECT_EQ(writes.first().settings.parity, serial::Parity::Mark);
    for (int i = 1; i < writes.size(); ++i)
        EXPECT_EQ(writes[i].settings.parity, serial::Parity::Space) << i;
    // The parity switch waits on the main window's timer.
    EXPECT_EQ(waited, QStringList({ "main 100" }));
    EXPECT_EQ(sm, QStringList({ texts::attributeSending, texts::attributeSent }));
    EXPECT_EQ(dialogs.beeps(), 3);
    EXPECT_FALSE(port->isOpen());
    EXPECT_FALSE(f.Text1.visible());
    EXPECT_TRUE(f.Frame3.visible());
}

TEST_F(Blocks, AttributeQuestionAnsweredNoSendsNothingAndShowsTheTimingFrame)
{
    Form2Probe &f = start();
    // Both start out opposite to what is expected, so the checks prove that the answer No changed
    // them.
    f.Text1.setVisible(true);
    f.Frame3.setVisible(false);
    dialogs.answerNo();
    f.Command31.click();
    EXPECT_EQ(port->writeCount(), 0);
    EXPECT_TRUE(f.Frame3.visible());
    EXPECT_FALSE(f.Text1.visible());
}

TEST_F(Blocks, ZoneBlockOfTheWorkedExample)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    zoneExample(f);
    // With these two settings the frame has no preamble and the parity is not switched, so no wait
    // is recorded.
    window->session.link.setCHECK(QStringLiteral("N"));
    window->session.link.setCOMSET(QStringLiteral("9600,N"));
    dialogs.answerYes();
    f.Command34.click();
    EXPECT_EQ(port->written(),
        frameHead(1, false, 0xCC) + QByteArray::fromHex("1e20 0010 0810 0810 1610"));
    EXPECT_TRUE(waited.isEmpty());
    EXPECT_EQ(sm.last(), texts::zoneSent);
    EXPECT_EQ(dialogs.beeps(), 3);
}

TEST_F(Blocks, ZoneBlockWithoutAPageFlipZoneGoesOutWhateverThatZoneHolds)
{
    // A start of 0 marks the page-flip zone as unused, so its values are not checked. The start 0
    // - 1 goes out as ff. The size 255 - 0 + 1 = 256 fits no byte, and the byte before it is
    // expected again: 10 after 10 in the first case, 08 after 08 in the second.
    const struct {
        const char *what;
        std::function<void(Form2Probe &)> set;
        const char *payload;
    } cases[] = {
        { "FYQX0 0, FYQX1 255",
            [](Form2Probe &f) {
                f.FYQX0.setText(QStringLiteral("0"));
                f.FYQX1.setText(QStringLiteral("255"));
            },
            "1e20 ff10 1010 0810 1610" },
        { "FYQY0 0, FYQY1 255",
            [](Form2Probe &f) {
                f.FYQY0.setText(QStringLiteral("0"));
                f.FYQY1.setText(QStringLiteral("255"));
            },
            "1e20 00ff 0808 0810 1610" },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        zoneExample(f);
        c.set(f);
        window->session.link.setCHECK(QStringLiteral("N"));
        window->session.link.setCOMSET(QStringLiteral("9600,N"));
        // The beep count runs on from case to case, so each case compares with its own start.
        const int beeps = dialogs.beeps();
        // Called directly, the sender asks no question, so no answer is prepared.
        f.FSFQ();
        EXPECT_EQ(port->written(), frameHead(1, false, 0xCC) + QByteArray::fromHex(c.payload))
            << c.what;
        EXPECT_EQ(sm.last(), texts::zoneSent) << c.what;
        EXPECT_EQ(dialogs.beeps(), beeps + 3) << c.what;
        // The next round starts with a new window, so no box keeps a value from this case.
        window.reset();
    }
}

TEST_F(Blocks, ClockPositionBlockAlwaysCarriesThePreamble)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    clockAtFormLoad(f);
    // This button asks nothing and ends without beeps, unlike those of the attribute and zone
    // blocks.
    f.Command29.click();
    EXPECT_EQ(port->written(),
        frameHead(1, true, 0xA5) + QByteArray::fromHex("0000 0200 0600 0a00 0f00 1600 1b00"));
    EXPECT_EQ(sm, QStringList({ texts::clockSending, texts::clockSent }));
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(Blocks, AValueThatGivesNoByteSendsNothing)
{
    // Widths are checked after the subtraction: 3 - 9 + 1 = -5 is refused, and so is 256 - 1 + 1 =
    // 256. The same 256 passes when the zone starts at 0, because the zone is then unused.
    const struct {
        const char *what;
        std::function<void(Form1Probe &, Form2Probe &)> set;
        std::function<void(Form2Probe &)> send;
        const char *status; // names the box and its range
    } cases[] = {
        { "attribute XZY 300",
            [](Form1Probe &, Form2Probe &f) { f.XZY.setText(QStringLiteral("300")); },
            [](Form2Probe &f) { f.FSLEDSX(); }, "下左移點數應為0~255,不能發送!" },
        { "no scan board", [](Form1Probe &, Form2Probe &f) { f.Combo3.clear(); },
            [](Form2Probe &f) { f.FSLEDSX(); }, "未選LED掃描板型,不能發送!" },
        { "zone width below 0",
            [](Form1Probe &, Form2Probe &f) { f.ZXQX1.setText(QStringLiteral("3")); },
            [](Form2Probe &f) { f.FSFQ(); }, "主顯區寬度(X1-X0+1)應為0~255,不能發送!" },
        { "page-flip zone in use, width 256",
            [](Form1Probe &, Form2Probe &f) { f.FYQX1.setText(QStringLiteral("256")); },
            [](Form2Probe &f) { f.FSFQ(); }, "翻頁區寬度(X1-X0+1)應為0~255,不能發送!" },
        { "clock Y above 255",
            [](Form1Probe &, Form2Probe &f) { f.SFY.setText(QStringLiteral("300")); },
            [](Form2Probe &f) { f.Command29_Click(); }, "時分Y座標應為0~255,不能發送!" },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        // The three blocks are filled with valid values first, so that the one value set next is
        // the sole reason for the refusal.
        attributeExample(*window, f);
        zoneExample(f);
        clockAtFormLoad(f);
        c.set(*window, f);
        // Drops the texts shown while the boxes were filled; exactly one status text must follow.
        sm.clear();
        const int beeps = dialogs.beeps();
        c.send(f);
        // The values are checked before the port is opened, so a refusal does not touch the line.
        EXPECT_EQ(port->openCount(), 0) << c.what;
        EXPECT_EQ(port->writeCount(), 0) << c.what;
        EXPECT_EQ(dialogs.beeps(), beeps) << c.what;
        EXPECT_EQ(sm, QStringList({ QString::fromUtf8(c.status) })) << c.what;
        window.reset();
    }
}

TEST_F(Blocks, APortThatCannotBeOpenedShowsTheFailureWithoutBeeps)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    attributeExample(*window, f);
    // The values are valid here, so the sender gets as far as opening the port.
    port->refuseOpen();
    f.FSLEDSX();
    EXPECT_EQ(f.SM.text(), texts::settingsPortError);
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(port->writeCount(), 0);
}

TEST_F(Blocks, RefusedWhileTheMainWindowHoldsTheLine)
{
    Form2Probe &f = start();
    zoneExample(f);
    // The hold lasts as long as this variable; without a name it would end at once and the line
    // would be free again.
    const transfer::LinkGuard::Hold mainSends = window->linkGuard().take();
    f.FSFQ();
    EXPECT_EQ(f.SM.text(), texts::portBusy);
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_EQ(port->openCount(), 0);
}

TEST_F(Blocks, TheMainWindowSeesTheSettingsWindowHoldTheLine)
{
    Form2Probe &f = start();
    clockAtFormLoad(f);
    // The parity switch's pause lets events run: the main window's F12 would find the line
    // held then.
    bool heldDuringWait = false;
    QTimer probe;
    // Interval 0 fires whenever the event loop runs, so the probe gets its turn inside the pause.
    // Waits are not shortened in this test: the probe ends the pause itself by stopping Timer1,
    // after it has read the guard.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window->Timer1.enabled()) {
            heldDuringWait = window->linkGuard().busy();
            window->Timer1.setEnabled(false);
        }
    });
    probe.start();
    f.Command29.click();
    EXPECT_TRUE(heldDuringWait);
    EXPECT_FALSE(window->linkGuard().busy());
}

TEST_F(Blocks, SendAllSendsTheFourBlocksWithTheirPauses)
{
    put(QStringLiteral("j_q.bin"), QByteArray::fromHex("0102"));
    Form2Probe &f = start();
    endWaitsAtOnce();
    attributeExample(*window, f);
    zoneExample(f);
    clockAtFormLoad(f);
    f.Text3.setText(path(QStringLiteral("j_q.bin")));
    f.ZKLX.setText(QStringLiteral("16"));
    window->session.link.setCHECK(QStringLiteral("N"));
    window->session.link.setCOMSET(QStringLiteral("9600,N"));
    dialogs.answerYes();
    f.Command35.click();
    // Clock and font carry the preamble even with these settings, yet no "main 100" appears, as
    // the parity is not switched.
    EXPECT_EQ(waited,
        QStringList(
            { "settings 300", "settings 300", "settings 300", "settings 300", "settings 500" }));
    // The order is zone, attributes, clock, font. The font block holds ZKLX 16 as 10, then the
    // file's length in three bytes, high byte first, then its two bytes.
    const QByteArray expected = frameHead(1, false, 0xCC)
        + QByteArray::fromHex("1e20 0010 0810 0810 1610") + frameHead(1, false, 0xAB)
        + QByteArray::fromHex("1e2000021010 0a0100020000") + frameHead(1, true, 0xA5)
        + QByteArray::fromHex("0000 0200 0600 0a00 0f00 1600 1b00") + frameHead(1, true, 0x5A)
        + QByteArray::fromHex("10 000002 0102 fe");
    EXPECT_EQ(port->written(), expected);
    EXPECT_EQ(f.SM.text(), texts::fontSent);
    // Three beeps each for zone and attributes, none for clock and font.
    EXPECT_EQ(dialogs.beeps(), 6);
}

TEST_F(Blocks, SendAllOnAnUnusablePortReportsEachBlockAndStillPauses)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    attributeExample(*window, f);
    zoneExample(f);
    clockAtFormLoad(f);
    put(QStringLiteral("j_q.bin"), QByteArray("x"));
    f.Text3.setText(path(QStringLiteral("j_q.bin")));
    port->refuseOpen();
    dialogs.answerYes();
    f.Command35.click();
    // A failed block does not stop the ones after it, so the error is shown once for each of the
    // four.
    EXPECT_EQ(sm.count(texts::settingsPortError), 4);
    EXPECT_EQ(waited.count(QStringLiteral("settings 300")), 3);
    EXPECT_EQ(port->writeCount(), 0);
}

TEST_F(Blocks, SendAllAnsweredNoSendsNothing)
{
    Form2Probe &f = start();
    dialogs.answerNo();
    f.Command35.click();
    // No also holds back the clock block, which asks no question when sent by its own button.
    EXPECT_EQ(port->openCount(), 0);
}

} // namespace
