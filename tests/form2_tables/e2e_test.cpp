// The three table areas through the settings window's real serial port onto the controller
// simulator's line, with the texts the replies give.
#include "core/ctables/ctables_texts.h"
#include "core/texts.h"
#include "tests/form2/settings_fixture.h"
#include "tests/sim/controller_simulator.h"

namespace
{

// Adds a controller simulator to the window fixture, so a block travels over a real line and is
// checked as the receiving side decoded it. No test here ends the waits at once: bytes and replies
// take their real time.
class TablesOnTheLine : public SettingsWindowTest
{
protected:
    // Starts the simulator first, because the window needs its line, and gives null if that fails.
    // The caller does not own the probe. Address 7 and the flag XY differ from what the fake-port
    // tests mostly use, so the decoded address and preamble show that the settings reached the
    // line.
    Form2Probe *startOnTheLine()
    {
        controller = std::make_unique<sim::ControllerSimulator>(folder());
        if (!controller->start())
            return nullptr;
        Form2Probe &f = start(true);
        window->TXK1.click();
        window->PH.setText(QStringLiteral("7"));
        window->session.link.XY = true;
        // HCYS is the reply wait in milliseconds; it is as long as the 5000 the tests allow for a
        // block to arrive.
        f.HCYS.setText(QStringLiteral("5000"));
        return &f;
    }

    // Stays set after a failed start, because the skip message reads its error text.
    std::unique_ptr<sim::ControllerSimulator> controller;
};

// This must be a macro: GTEST_SKIP returns from the function it stands in, and from a helper it
// would not leave the test. It expands to several statements and declares f in the caller's scope,
// so it cannot be the body of an if without braces.
#define START_ON_THE_LINE(f)                                                                       \
    Form2Probe *f##Ptr = startOnTheLine();                                                         \
    if (!f##Ptr)                                                                                   \
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();               \
    Form2Probe &f = *f##Ptr

TEST_F(TablesOnTheLine, SegmentTableIsAnswered)
{
    START_ON_THE_LINE(f);
    // Segment and timing blocks share the code 0xBB and the head gives no layout, so the simulator
    // has to be told before the click what to expect.
    controller->setTableLayout({ sim::TableLayout::Kind::Segments, 100, false });
    controller->setAddress(7);
    f.Command23.click();
    ASSERT_TRUE(controller->waitForBlocks(0xBB, 1, 5000));
    const QList<sim::DecodedBlock> blocks = controller->finishedBlocks(0xBB);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].address, 7);
    EXPECT_TRUE(blocks[0].preamble);
    ASSERT_EQ(blocks[0].segments.size(), 100);
    // Entry k, counted from 0, carries page k + 1 as both start and end: entry 0 is the pair 1, 1
    // and entry 99 the pair 100, 100.
    for (int k = 0; k < 100; ++k)
        EXPECT_EQ(blocks[0].segments[k], qMakePair(k + 1, k + 1)) << k;
    // The text comes from the simulator's reply, so it proves the way back as well.
    EXPECT_EQ(f.SM.text(), QStringLiteral(" 7#LED 返回 OK!"));
}

TEST_F(TablesOnTheLine, TimingTableEndsWithTheMarker)
{
    START_ON_THE_LINE(f);
    controller->setTableLayout({ sim::TableLayout::Kind::Timing, 0, false });
    f.DS.setText(QStringLiteral("1___08:15_010-012\r\n"));
    f.Command4.click();
    ASSERT_TRUE(controller->waitForBlocks(0xBB, 1, 5000));
    const sim::DecodedBlock block = controller->finishedBlocks(0xBB).first();
    EXPECT_EQ(block.address, 7);
    EXPECT_TRUE(block.endMarker);
    ASSERT_EQ(block.timingRecords.size(), 100);
    // One byte for each digit of the line: 1, then 0 8, 1 5, 0 1 0 and 0 1 2. The other 99 records
    // are filled up with the default.
    EXPECT_EQ(block.timingRecords[0], QByteArray::fromHex("0100080105000100000102"));
    EXPECT_EQ(block.timingRecords[99], QByteArray::fromHex("0002040600000001000001"));
}

TEST_F(TablesOnTheLine, DigitCodesAndTheirReadBack)
{
    START_ON_THE_LINE(f);
    f.SM.setText(QStringLiteral("0123"));
    f.Command1.click();
    ASSERT_TRUE(controller->waitForBlocks(0xDD, 1, 5000));
    const sim::DecodedBlock codes = controller->finishedBlocks(0xDD).first();
    EXPECT_EQ(codes.address, 7);
    EXPECT_EQ(codes.payload, QByteArray::fromHex("00010203"));

    // The reply has to be in place before the click, which returns only when the answer is in the
    // box; that is why no wait follows it.
    controller->setReadBackReply(QByteArray::fromHex("55aa0705"));
    f.Command2.click();
    EXPECT_EQ(controller->readBacksAnswered(), 1);
    EXPECT_EQ(f.SM.text(), QStringLiteral("85,170,7,5,"));
}

} // namespace
