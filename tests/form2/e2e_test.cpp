// The settings window's blocks through its real serial port onto the controller simulator's
// line, as the controller takes them apart.
#include "core/blocks/texts.h"
#include "tests/form2/settings_fixture.h"
#include "tests/sim/controller_simulator.h"

namespace
{

// Puts the settings window on its real port with the simulator at the far end. The simulator is
// held here as a member, so it outlives startOnTheLine() and can still be asked for its error()
// when that returns null.
class OnTheLine : public SettingsWindowTest
{
protected:
    // The simulator must run before the window is started. The overrides come after start(), which
    // itself sets address 1 and XY to false. The 7 written to PH is the address the test expects
    // in front of each block.
    Form2Probe *startOnTheLine()
    {
        controller = std::make_unique<sim::ControllerSimulator>(folder());
        if (!controller->start())
            return nullptr;
        Form2Probe &f = start(true);
        window->TXK1.click();
        window->PH.setText(QStringLiteral("7"));
        window->session.link.XY = true;
        return &f;
    }

    std::unique_ptr<sim::ControllerSimulator> controller;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would run on with a null pointer.
#define START_ON_THE_LINE(f)                                                                       \
    Form2Probe *f##Ptr = startOnTheLine();                                                         \
    if (!f##Ptr)                                                                                   \
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();               \
    Form2Probe &f = *f##Ptr

TEST_F(OnTheLine, SendAllReachesTheControllerBlockByBlock)
{
    START_ON_THE_LINE(f);
    Form1Probe &w = *window;
    put(QStringLiteral("j_q.bin"), QByteArray::fromHex("a1a2a3"));
    endWaitsAtOnce();
    w.TextLEN.setText(QStringLiteral("240"));
    w.TextWID.setText(QStringLiteral("32"));
    // Two different lists: w.Combo3 belongs to the main window, f.Combo3 to the settings window.
    w.Combo3.setListIndex(0);
    f.Combo3.setListIndex(2);
    const char *attributes[] = { "016", "016", "010", "001", "0", "2*33", "", "" };
    forms::TextBox *attributeBoxes[]
        = { &f.XZY, &f.GDSG, &f.ZYYS, &f.XSYS, &f.D0D7, &f.JZCPU, &f.bak1, &f.bak2 };
    for (int i = 0; i < 8; ++i)
        attributeBoxes[i]->setText(QString::fromLatin1(attributes[i]));
    const char *zones[] = { "240", "32", "1", "17", "8", "32", "9", "17", "30", "32" };
    forms::TextBox *zoneBoxes[] = { &f.LEDX, &f.LEDY, &f.FYQX0, &f.FYQY0, &f.FYQX1, &f.FYQY1,
        &f.ZXQX0, &f.ZXQY0, &f.ZXQX1, &f.ZXQY1 };
    for (int i = 0; i < 10; ++i)
        zoneBoxes[i]->setText(QString::fromLatin1(zones[i]));
    f.ZKLX.setText(QStringLiteral("16"));
    // The double-click fills the clock position boxes for font code 16, so the edits to SFX and
    // SFY must follow it. Changing ZKLX to 32 further down does not move the positions; it only
    // changes the code sent with the font.
    f.ZKLX_DblClick();
    f.XQD.setText(QStringLiteral("010"));
    f.SFX.setText(QStringLiteral("250")); // with the offset beyond 254: sent as 255
    f.SFY.setText(QStringLiteral("016"));
    f.Text3.setText(path(QStringLiteral("j_q.bin")));
    f.ZKLX.setText(QStringLiteral("32"));
    f.ZKYS.setText(QStringLiteral("0"));

    dialogs.answerYes();
    f.Command35.click();
    // The font block is the last of the four, so once it has arrived the other three are in as
    // well. The simulator takes the bytes from a real line, hence the time limit.
    ASSERT_TRUE(controller->waitForBlocks(0x5A, 1, 5000)) << f.SM.text().toStdString();
    EXPECT_EQ(f.SM.text(), texts::fontSent);

    const QList<sim::DecodedBlock> blocks = controller->blocks();
    // Must be an ASSERT, as the lines below index the list up to blocks[3].
    ASSERT_EQ(blocks.size(), 4);
    // Zones: 240 dots are 30 bytes (1e), starts count from 0 (column 9 gives 08, row 17 gives 10)
    // and sizes include both ends (30 - 9 + 1 = 22, 16). Attributes: 016 gives 10, 010 gives 0a,
    // and of "2*33" only the 2 is sent. Clock: each X is its default plus the offset 10, so 27 +
    // 10 = 37 gives 25, while 250 + 10 is held at ff.
    const struct {
        quint8 command;
        const char *payload;
    } expected[] = {
        { 0xCC, "1e20 0010 0810 0810 1610" },
        { 0xAB, "1e2000021010 0a0100020000" },
        { 0xA5, "0a00 0c00 1000 1400 1900 ff10 2500" },
        { 0x5A, "20 000003 a1a2a3" },
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(blocks[i].address, 7) << i;
        EXPECT_TRUE(blocks[i].preamble) << i;
        EXPECT_EQ(blocks[i].command, expected[i].command) << i;
        EXPECT_TRUE(blocks[i].finished) << i;
        EXPECT_EQ(blocks[i].payload.toHex(), QByteArray::fromHex(expected[i].payload).toHex()) << i;
    }
    EXPECT_TRUE(blocks[3].endMarker);
    EXPECT_EQ(blocks[3].fontCode, 0x20);
    EXPECT_EQ(blocks[3].fontLength, 3);
    EXPECT_EQ(blocks[3].fontData, QByteArray::fromHex("a1a2a3"));
}

} // namespace
