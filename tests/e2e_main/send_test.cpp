// The main window in a sign folder whose COM1 is the controller simulator: the keys go to the
// real window, the bytes go out through the real serial port onto the simulator's line.
#include "core/clock/clock_block.h"
#include "core/texts.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/controller_simulator.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace
{

using sim::ControllerSimulator;
using sim::Plane;

constexpr int kLength = 64;
constexpr int kHeight = 32;
// Serves both as the simulator's board type and as the list index of Combo3.
constexpr int kBoardMono = 1;
// A fixed time makes the clock block of a transfer predictable.
const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 4, 5));

// Sets up a window and a simulator that share one folder, so the window's COM1 leads to the
// simulator. startSign has to run first in a test, because controller is null until then. Sending
// is set off by key presses and menu clicks, and the checks read the frames the simulator decoded.
class SendToSign : public WindowTest
{
protected:
    // Two red lines, one a page on a 64 x 32 sign, laid out with F2; the window on COM1.
    Form1Probe *startSign(bool flashEraseAfterHeader = false)
    {
        copyData();
        put(QStringLiteral("SEND.RTF"),
            "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 L1\\par W2}");
        // The simulator starts first, so its line exists before the window is made. A null return
        // means it could not start; controller stays set, as START_SIGN reads the error from it.
        controller = std::make_unique<ControllerSimulator>(folder());
        if (!controller->start())
            return nullptr;
        controller->setGeometry({ kBoardMono, kLength, kHeight });
        controller->setReplyAt(ControllerSimulator::ReplyAt::InputCleared);
        window = std::make_unique<Form1Probe>(flashEraseAfterHeader);
        Form1Probe &w = *window;
        w.Form_Load();
        w.setClock([] { return kNow; });
        w.TextLEN.setText(QString::number(kLength));
        w.TextWID.setText(QString::number(kHeight));
        w.Combo3.setListIndex(kBoardMono);
        w.TXK1.click();
        w.PH.setText(QStringLiteral("5"));
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("300"));
        w.form2().bak1.setText(QStringLiteral("0"));
        w.form2().bak2.setText(QStringLiteral("0"));
        // Set before the F2 key, because keyClick delivers the key and runs its handler before it
        // returns.
        dialogs.cancelInput();
        QTest::keyClick(w.Rich1.textEdit(), Qt::Key_F2);
        return &w;
    }

    void key(Form1Probe &w, Qt::Key k) { QTest::keyClick(w.xqd.lineEdit(), k); }

    // The preview of each page as the window shows it.
    QList<QImage> previews(Form1Probe &w, int pages)
    {
        QList<QImage> shown;
        for (int p = 1; p <= pages; ++p) {
            w.VScroll2.setValue(p);
            w.CKDQM.click();
            // The copy keeps this page's picture, as Picture1 goes on to show the next page.
            shown.append(w.Picture1.canvas().image().copy());
        }
        return shown;
    }

    // Compares the red plane alone, which suits the red text of SEND.RTF. A dot should be lit
    // where the preview's red is above 40; counting the lit ones keeps two blank pages from
    // passing as equal.
    static void expectPageIs(const sim::DecodedPage &page, const QImage &preview, int n)
    {
        int mismatches = 0;
        int lit = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kLength; ++x) {
                const bool expected = qRed(preview.pixel(x, y)) > 40;
                lit += expected;
                mismatches += page.lit(Plane::Red, x, y) != expected;
            }
        }
        EXPECT_GT(lit, 0) << "page " << n << " has text to compare";
        EXPECT_EQ(mismatches, 0) << "page " << n;
    }

    // Packs the first two characters of the page's record into one byte, the second in the high
    // half: "21" gives 1 * 16 + 2 = 0x12. A zero byte counts as '1', so a pair of them gives 0x11.
    QByteArray modeByte(int page) const
    {
        const QByteArray r = record(QStringLiteral("SEND.SET"), page);
        const auto byteOf = [](char c) { return c == 0 ? '1' : c; };
        return QByteArray(1, char((byteOf(r[1]) - 48) * 16 + (byteOf(r[0]) - 48)));
    }

    std::unique_ptr<ControllerSimulator> controller;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// end the test itself. It expands to several statements and declares w, so it belongs at the top
// level of a test body.
#define START_SIGN(w, ...)                                                                         \
    Form1Probe *w##Ptr = startSign(__VA_ARGS__);                                                   \
    if (!w##Ptr)                                                                                   \
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();               \
    Form1Probe &w = *w##Ptr

TEST_F(SendToSign, F12SendsEveryPageUpToTheCurrentOne)
{
    START_SIGN(w);
    // Guards the setup: page 2 has to start after position 1, so that there are really two pages
    // to send.
    ASSERT_GT(w.desk.starttab.pageStart(2), 1);
    w.xy55aa.click();
    // Taken before sending; it also leaves the window on page 2, where the last checks expect to
    // find it again.
    const QList<QImage> shown = previews(w, 2);
    w.cy.setText(QStringLiteral("2"));
    // Forgets what came in earlier, so the counts below belong to this key alone.
    controller->clear();
    const int beeps = dialogs.beeps();
    key(w, Qt::Key_F12);

    const QList<sim::DecodedFrame> transfers = controller->transfers();
    ASSERT_EQ(transfers.size(), 1);
    const sim::DecodedFrame &t = transfers[0];
    EXPECT_EQ(t.address, 5);
    EXPECT_TRUE(t.preamble);
    EXPECT_EQ(t.command, 0xAA);
    EXPECT_EQ(t.pageCount, 2);
    EXPECT_EQ(t.modes, modeByte(1) + modeByte(2));
    ASSERT_EQ(t.pages.size(), 2);
    expectPageIs(t.pages[0], shown[0], 1);
    expectPageIs(t.pages[1], shown[1], 2);
    EXPECT_EQ(t.clock, clockblock::clockBlock(kNow, { 0, 0, 0 }));
    // The line after the address byte runs with space parity at the data rate.
    EXPECT_EQ(controller->lineBaud(), 9600);

    EXPECT_EQ(controller->repliesSent(), 1);
    // The controller's 55 AA n, n with its leading blank.
    EXPECT_EQ(w.status(), QStringLiteral(" 5") + texts::sendReply.good);
    EXPECT_EQ(dialogs.beeps() - beeps, 3);
    EXPECT_FALSE(w.MSComm1().isOpen());
    EXPECT_EQ(w.VScroll2.value(), 2);
    EXPECT_FALSE(w.walkBusy());
}

TEST_F(SendToSign, MenuAsksFirstAndNoSendsNothing)
{
    START_SIGN(w);
    controller->clear();
    dialogs.answerNo();
    w.FSLED.click();
    EXPECT_EQ(dialogs.asked().back().prompt, texts::sendQuestion);
    EXPECT_EQ(controller->received(), QByteArray());
    dialogs.answerYes();
    w.FSLED.click();
    EXPECT_EQ(controller->transfers().size(), 1);
}

TEST_F(SendToSign, EscMidTransferStopsWithThePortClosed)
{
    START_SIGN(w);
    w.cy.setText(QStringLiteral("2"));
    controller->clear();
    // Pressed while the send lets events run, before the first page goes out.
    QCoreApplication::postEvent(
        w.Rich1.textEdit(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    key(w, Qt::Key_F12);
    EXPECT_TRUE(controller->transfers().isEmpty());
    // transfers() leaves the cut frame out, while frames() still lists it, marked incomplete and
    // with fewer than the two pages asked for.
    const QList<sim::DecodedFrame> frames = controller->frames();
    ASSERT_EQ(frames.size(), 1);
    EXPECT_FALSE(frames[0].complete);
    EXPECT_LT(frames[0].pages.size(), 2);
    EXPECT_FALSE(w.MSComm1().isOpen());
    EXPECT_EQ(w.stop_flag, 255);
    EXPECT_FALSE(w.walkBusy());
}

TEST_F(SendToSign, F11ClearsTheSignAndRedrawsThePage)
{
    START_SIGN(w);
    w.VScroll2.setValue(2);
    controller->clear();
    key(w, Qt::Key_F11);
    const QList<sim::DecodedFrame> transfers = controller->transfers();
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_EQ(transfers[0].pageCount, 1);
    EXPECT_EQ(transfers[0].modes, QByteArray("\x12"));
    ASSERT_EQ(transfers[0].pages.size(), 1);
    // Clearing goes out as a transfer of one page whose bytes are all zero; the window still shows
    // page 2 afterwards.
    for (const auto &row : transfers[0].pages[0].rows)
        EXPECT_EQ(row.bytes, QByteArray(row.bytes.size(), '\0'));
    EXPECT_TRUE(w.status().endsWith(texts::clearReply.good)) << w.status().toStdString();
    EXPECT_EQ(w.VScroll2.value(), 2);
    EXPECT_FALSE(w.MSComm1().isOpen());
}

TEST_F(SendToSign, APortThatCannotBeOpenedSendsNothing)
{
    START_SIGN(w);
    // COM16 of the sign folder names a device that is not there, as an unplugged adapter does.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("no-such-device")), path(QStringLiteral("COM16"))));
    dialogs.answerInput(QStringLiteral("16"));
    w.txk6.click();
    ASSERT_EQ(w.session.link.portNumber, 16);
    controller->clear();
    const int beeps = dialogs.beeps();
    key(w, Qt::Key_F12);
    EXPECT_EQ(w.status(), texts::sendPortError);
    EXPECT_EQ(dialogs.beeps(), beeps);
    EXPECT_FALSE(w.MSComm1().isOpen());
    // The simulator stays on COM1, so this also shows that nothing was sent there after the switch
    // to port 16.
    EXPECT_EQ(controller->received(), QByteArray());
    EXPECT_FALSE(w.walkBusy());
}

// The two builds differ in where the flash-erase wait falls: after 55 AA, or after the page
// header. The longest pause on the line shows it.
struct BuildCase {
    // Becomes the last part of the test's name, so it has to be made of letters and digits.
    const char *name;
    bool eraseAfterHeader;
};

class TwoBuilds : public SendToSign, public ::testing::WithParamInterface<BuildCase>
{
};

TEST_P(TwoBuilds, WaitForTheFlashEraseWhereTheBuildSays)
{
    START_SIGN(w, GetParam().eraseAfterHeader);
    w.xypt.click();
    w.cy.setText(QStringLiteral("2"));
    w.form2().bak1.setText(QStringLiteral("5"));
    controller->clear();
    key(w, Qt::Key_F12);
    ASSERT_EQ(controller->transfers().size(), 1);
    const auto arrivals = controller->arrivals();
    int offset = 0;
    int pauseAt = -1;
    std::chrono::steady_clock::duration longest {};
    for (int i = 1; i < arrivals.size(); ++i) {
        // offset counts the bytes before arrival i. With arrivals of 1, 2 and 3 bytes and the
        // longest gap before the third, pauseAt is 3. With fewer than two arrivals it stays -1 and
        // the check fails.
        offset += arrivals[i - 1].bytes.size();
        const auto gap = arrivals[i].at - arrivals[i - 1].at;
        // Strict, so the earliest of equal gaps wins. The result rests on real time: the erase
        // wait has to outlast the other delays on the line.
        if (gap > longest) {
            longest = gap;
            pauseAt = offset;
        }
    }
    // Address byte, 55 AA; then the page count and the two mode bytes.
    const int expected = GetParam().eraseAfterHeader ? 3 + 3 : 3;
    EXPECT_EQ(pauseAt, expected);
}

INSTANTIATE_TEST_SUITE_P(, TwoBuilds,
    ::testing::Values(BuildCase { "kestorax", false }, BuildCase { "kestora", true }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
