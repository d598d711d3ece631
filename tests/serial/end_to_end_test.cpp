// A frame through a real pseudo-terminal: the port, the frame, the encoder and the clock block
// on one side, the controller simulator on the other.
#include "core/clock/clock_block.h"
#include "core/encode/encoders.h"
#include "core/frame/frame.h"
#include "core/frame/reply.h"
#include "core/serial/posix_serial_port.h"

#include "tests/sim/controller_simulator.h"
#include "tests/support/print_qstring.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace
{

using frame::Reply;
using sim::ControllerSimulator;

// The reply wait's timer on the wall clock: the reply comes from another thread, so this
// wait is real, and ends as soon as the bytes are in.
struct WallTimer : services::QuietServices {
    // Expired from the start, so timerRunning() is false until startTimer() sets a time.
    QDeadlineTimer deadline;
    void startTimer(int ms) override { deadline.setRemainingTime(ms); }
    bool timerRunning() override { return !deadline.hasExpired(); }
    // Lets Qt handle its events while the wait goes on.
    void pump() override { QCoreApplication::processEvents(); }
    services::WindowServices &timer() { return *this; }
};

class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The simulator and the port's links are given the same folder, which is how the two ends
        // meet.
        folder = dir.path() + "/";
        controller = std::make_unique<ControllerSimulator>(folder);
        // Some systems offer no pseudo-terminal; that skips the test instead of failing it.
        if (!controller->start())
            GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();
        // 16 by 2 dots, the size of the picture below, so that the simulator can take the page
        // data apart.
        controller->setGeometry({ 0, 16, 2 });
        picture = QImage(16, 2, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // One red and one yellow dot on black tell the planes apart: red must light the red plane
        // alone, yellow both red and green.
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(9, 1, qRgb(255, 255, 0));
        params.boardType = 0;
        params.scrlen = 2;
        params.scrwid = 2;
    }

    // Page header, one page bitmap and the clock block after an opened frame.
    void sendPageData()
    {
        // An ASSERT in here ends only this helper. The test goes on, and the later checks then
        // fail as well.
        ASSERT_TRUE(frame::writeByte(port, 1).ok());
        ASSERT_TRUE(frame::writeByte(port, 0x12).ok());
        ASSERT_TRUE(encode::sendPage(port, picture, params).ok());
        // The clock function returns a fixed moment, so the year in the decoded frame can be
        // compared with 2012 whatever the day of the run.
        ASSERT_TRUE(clockblock::SENDCLOCK(port, { 0, 0, 1 }, [] {
            return QDateTime(QDate(2012, 3, 7), QTime(14, 5, 9));
        }).ok());
    }

    void expectTheTransfer(int address, bool preamble)
    {
        // The simulator works on its own thread, so the frame may still be on its way when the
        // sender is done. The wait ends at the first transfer, or fails after five seconds.
        ASSERT_TRUE(controller->waitForTransfers(1, 5000));
        const QList<sim::DecodedFrame> transfers = controller->transfers();
        ASSERT_EQ(transfers.size(), 1);
        const sim::DecodedFrame &t = transfers[0];
        EXPECT_EQ(t.address, address);
        EXPECT_EQ(t.preamble, preamble);
        // The second header byte written by sendPageData().
        EXPECT_EQ(t.modes, QByteArray::fromHex("12"));
        ASSERT_EQ(t.pages.size(), 1);
        EXPECT_TRUE(t.pages[0].lit(sim::Plane::Red, 0, 0));
        EXPECT_TRUE(t.pages[0].lit(sim::Plane::Red, 9, 1));
        EXPECT_TRUE(t.pages[0].lit(sim::Plane::Green, 9, 1));
        EXPECT_FALSE(t.pages[0].lit(sim::Plane::Green, 0, 0));
        EXPECT_EQ(t.clockReading().year, 2012);
        EXPECT_EQ(t.clockReading().clocklang, 1);
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ControllerSimulator> controller;
    serial::PosixSerialPort port;
    QImage picture;
    encode::EncodeParams params;
};

TEST_F(EndToEnd, MainProgramFrameIsAnsweredAfterTheInputIsCleared)
{
    // The simulator holds its answer until the port's input is cleared. An answer sent earlier
    // could be thrown away by that very clearing.
    controller->setReplyAt(ControllerSimulator::ReplyAt::InputCleared);
    const frame::Link link = frame::controllerLink(
        { QStringLiteral("9600,M"), QStringLiteral("M"), QStringLiteral("19200") }, 1, folder, 3,
        true);
    // Records the waits that openFrame() asks for instead of sleeping, so the test can check for
    // the one wait of 100 ms without spending it.
    QList<int> waits;
    const serial::Status opened
        = frame::openFrame(port, link, frame::PageTransfer, [&waits](int ms) { waits << ms; });
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    EXPECT_EQ(waits, QList<int>({ 100 }));
    EXPECT_EQ(controller->lineBaud(), 19200); // the data settings are on the line
    sendPageData();
    // This is what releases the reply, so it has to come after the page data and before
    // awaitReply().
    port.clearInput();

    WallTimer wall;
    EXPECT_EQ(frame::awaitReply(port, 5000, wall.timer()), (Reply { Reply::Kind::Good, 3 }));
    expectTheTransfer(3, true);

    frame::closeFrame(port, link);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(controller->lineBaud(), 19200); // a closed port leaves the line as it was
    // Reopened without a link, so the baud rate seen next comes from what the port itself has
    // kept.
    ASSERT_TRUE(port.open(1, folder).ok());
    EXPECT_EQ(controller->lineBaud(), 9600); // and opens again with the address settings
}

TEST_F(EndToEnd, AutomaticSenderFrameWithAScriptedWrongReply)
{
    // awaitReply() is not told the address, so the 7 in the result comes from these bytes,
    // although the frame went to 6.
    controller->setReply(QByteArray::fromHex("000007"));
    const frame::Link link = frame::fixedLink(QStringLiteral("9600"), 1, folder, 6);
    ASSERT_TRUE(frame::openFrame(port, link, frame::PageTransfer, {}).ok());
    sendPageData();

    WallTimer wall;
    const Reply reply = frame::awaitReply(port, 5000, wall.timer());
    EXPECT_EQ(reply, (Reply { Reply::Kind::Wrong, 7 }));
    EXPECT_EQ(
        frame::replyStatus(reply, texts::autoReply), QStringLiteral(" 7#LED：RETURN ERROR！"));
    // The fixed link sends no preamble, unlike the controller link above.
    expectTheTransfer(6, false);
    // This sender does not clear the input, so the simulator must not have seen it happen.
    EXPECT_EQ(controller->inputClears(), 0);
}

TEST_F(EndToEnd, NoReplyIsNoReply)
{
    controller->setNoReply();
    const frame::Link link = frame::fixedLink(QStringLiteral("9600"), 1, folder, 1);
    ASSERT_TRUE(frame::openFrame(port, link, frame::PageTransfer, {}).ok());
    sendPageData();
    // Waits until the simulator has the whole frame. The silence afterwards is then its choice and
    // not a frame still under way, and 50 ms are enough to see it.
    ASSERT_TRUE(controller->waitForTransfers(1, 5000));
    WallTimer wall;
    EXPECT_EQ(frame::awaitReply(port, 50, wall.timer()).kind, Reply::Kind::None);
    EXPECT_EQ(controller->repliesSent(), 0);
}

TEST_F(EndToEnd, AResponderAnswersOtherCommands)
{
    // Called with the bytes received so far; it answers once they end in 55 ee and gives an empty
    // array before that.
    controller->setResponder([](const QByteArray &received) {
        return received.endsWith(QByteArray::fromHex("55ee")) ? QByteArray::fromHex("55aa0105")
                                                              : QByteArray();
    });
    const frame::Link link = frame::controllerLink(
        { QStringLiteral("9600,N"), QStringLiteral("N"), QStringLiteral("9600") }, 1, folder, 1,
        false);
    // No page data follows: opening the frame with this command is enough to bring the answer.
    ASSERT_TRUE(frame::openFrame(port, link, frame::DigitReadBack, {}).ok());
    const QDeadlineTimer deadline(5000);
    // Waits for the four bytes of the answer. If they do not come within five seconds the loop
    // ends, and the comparison below fails instead of the test hanging.
    while (port.inBufferCount() < 4 && !deadline.hasExpired())
        std::this_thread::yield();
    EXPECT_EQ(port.readAll(), QByteArray::fromHex("55aa0105"));
    ASSERT_EQ(controller->frames().size(), 1);
    EXPECT_EQ(controller->frames()[0].command, frame::DigitReadBack);
}

} // namespace
