// The scheduled send and synchronised play of the main window on the controller simulator.
#include "core/clock/clock_block.h"
#include "core/texts.h"
#include "core/timing/sync_play.h"
#include "core/timing/timing_texts.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/controller_simulator.h"

#include <QTimer>

namespace
{

using sim::ControllerSimulator;

// The size of the simulated sign. The scheduled entries below repeat it as "064_032", and the
// pictures are decoded with it, so a change here has to be made in those strings too.
constexpr int kLength = 64;
constexpr int kHeight = 32;
// The window's clock is pinned to this moment, so the clock block of every transfer can be
// compared exactly, however long the sending takes.
const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 4, 5));

class LineSend : public WindowTest
{
protected:
    // Six short lines: six pages in either layout (manual: an empty line between pages).
    Form1Probe *startSign(bool manual)
    {
        copyData();
        const QByteArray gap = manual ? "\\par\\par " : "\\par ";
        QByteArray body;
        // The space that ends each gap closes the RTF control word; without it "\par" and "P2"
        // would run together into another word. The automatic layout gives "P1\par P2", the manual
        // one "P1\par\par P2".
        for (int p = 1; p <= 6; ++p)
            body += (p > 1 ? gap : QByteArray()) + "P" + QByteArray::number(p);
        put(QStringLiteral("SEND.RTF"),
            "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 "
                + body + "}");
        controller = std::make_unique<ControllerSimulator>(folder());
        // GTEST_SKIP() returns from the function it stands in without a value, so it cannot be
        // used here; null tells START_SIGN to skip instead.
        if (!controller->start())
            return nullptr;
        controller->setGeometry({ 1, kLength, kHeight });
        controller->setReplyAt(ControllerSimulator::ReplyAt::InputCleared);
        Form1Probe &w = start();
        w.setClock([] { return kNow; });
        w.TXK1.click();
        if (manual)
            w.ZDPB.click();
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("200"));
        return &w;
    }

    // Hands the window a scheduled entry. The entry goes into the status line first, since the
    // change of SEND's text sets the sending off. An entry that is turned down is already answered
    // when this returns, which BadRangeIsAnsweredAtOnceAndSendsNothing relies on.
    void fire(Form1Probe &w, const QString &entry)
    {
        w.setStatus(entry);
        w.SEND.setText(texts::handOverSend);
    }

    // Set before startSign() can fail, so START_SIGN can still ask it for the error.
    std::unique_ptr<ControllerSimulator> controller;
};

// Declares `w` in the test body, or skips the test when the simulator does not start. It has to be
// a macro, because the skip must return from the test itself, and it expands to several
// statements, so it cannot follow an unbraced `if`.
#define START_SIGN(w, manual)                                                                      \
    Form1Probe *w##Ptr = startSign(manual);                                                        \
    if (!w##Ptr)                                                                                   \
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();               \
    Form1Probe &w = *w##Ptr

// The parameter is startSign()'s `manual`: false for the automatic layout, true for the manual
// one.
class ScheduledSend : public LineSend, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ScheduledSend, RangeGoesToEveryAddressInOrder)
{
    START_SIGN(w, GetParam());
    // Beeps made while the window started are left out of the count.
    const int beeps = dialogs.beeps();
    fire(w, QStringLiteral("Y_8_08:30/064_032_1/SEND    /003~005/01,00,03,"));
    ASSERT_TRUE(controller->waitForTransfers(3, 5000));
    const QList<sim::DecodedFrame> t = controller->transfers();
    ASSERT_EQ(t.size(), 3);
    const QByteArray set = contents(QStringLiteral("SEND.SET"));
    // Works out a page's mode byte from its 30-byte record in SEND.SET; page 3 starts at byte 60.
    // The second byte is the high digit and the first the low one, and a zero byte counts as '1':
    // '2' then '0' gives 2, two zero bytes give 17.
    const auto mode = [&](int page) {
        const QByteArray r = set.mid((page - 1) * 30, 30);
        const auto b = [](char c) { return c == 0 ? '1' : c; };
        return char((b(r[1]) - 48) * 16 + (b(r[0]) - 48));
    };
    // The order of the entry, not sorted: address 0 stands between 1 and 3.
    const int addresses[] = { 1, 0, 3 };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].address, addresses[i]);
        EXPECT_EQ(t[i].command, 0xAA);
        EXPECT_EQ(t[i].pageCount, 3);
        EXPECT_EQ(t[i].modes, QByteArray() + mode(3) + mode(4) + mode(5));
        EXPECT_EQ(t[i].pages.size(), 3);
        EXPECT_EQ(t[i].clock, clockblock::clockBlock(kNow, { 0, 0, 0 }));
    }
    // The pages differ from one another: each page of the range went out, not one repeated.
    EXPECT_NE(t[0].pages[0].picture(kLength, kHeight), t[0].pages[1].picture(kLength, kHeight));
    EXPECT_NE(t[0].pages[1].picture(kLength, kHeight), t[0].pages[2].picture(kLength, kHeight));
    EXPECT_EQ(dialogs.beeps() - beeps, 3 + 3); // the refresh's beep and one a transfer
    EXPECT_EQ(w.SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.form2().SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.status(), QString());
    EXPECT_EQ(w.VScroll2.value(), 5);
    EXPECT_EQ(w.pageState.curpage, 6);
    EXPECT_FALSE(w.MSComm1().isOpen());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ScheduledSend, ::testing::Values(false, true));

// The entry names 36 addresses, "01," to "36,", and 34 transfers come; the last goes to address
// 34, so it is the end of the list that is dropped.
TEST_F(LineSend, AtMost34AddressGroups)
{
    START_SIGN(w, false);
    QString groups;
    for (int i = 1; i <= 36; ++i)
        groups += QStringLiteral("%1,").arg(i, 2, 10, QLatin1Char('0'));
    w.form2().HCYS.setText(QStringLiteral("1"));
    fire(w, QStringLiteral("Y_8_08:30/064_032_1/SEND    /001~001/") + groups);
    ASSERT_TRUE(controller->waitForTransfers(34, 10000));
    const QList<sim::DecodedFrame> t = controller->transfers();
    ASSERT_EQ(t.size(), 34);
    EXPECT_EQ(t.last().address, 34);
}

// The three ranges start at page 0, run backwards and end at page 0. Each is answered as done
// while the entry stays in the status line.
TEST_F(LineSend, BadRangeIsAnsweredAtOnceAndSendsNothing)
{
    START_SIGN(w, false);
    for (const char *range : { "000~002", "004~003", "003~000" }) {
        const QString entry
            = QStringLiteral("Y_8_08:30/064_032_1/SEND    /") + QLatin1String(range) + "/01,";
        w.SEND.setText(QString());
        fire(w, entry);
        EXPECT_EQ(w.SEND.text(), texts::handOverDone) << range;
        EXPECT_EQ(w.status(), entry) << range;
    }
    // More than 255 pages: refused before the first byte.
    fire(w, QStringLiteral("Y_8_08:30/064_032_1/SEND    /001~300/01,"));
    EXPECT_EQ(w.status(), texts::refusePageCount);
    // Nothing clears the simulator during the test, so this covers all four entries.
    EXPECT_TRUE(controller->received().isEmpty());
}

TEST_F(LineSend, SyncPlayWithKeysStepsThePages)
{
    START_SIGN(w, false);
    dialogs.cancelInput();
    w.QWSX_Click();
    w.VScroll2.setValue(2);
    dialogs.answerInput(QStringLiteral("0"));
    dialogs.answerInput(QStringLiteral("0"));
    int sent = 0;
    QList<sim::DecodedFrame> t;
    // Drives the play from its own status: each "ready" triggers one step. The first three press a
    // key; the second to fourth first collect the transfer of the key before, and the fourth then
    // stops the play. That makes three transfers for four steps. The zero timer lets the change
    // handler return before the key is pressed.
    QObject::connect(&w.Text1, &forms::TextBox::changed, [&] {
        if (w.status().startsWith(texts::syncReady))
            QTimer::singleShot(0, &w, [&] {
                // Each transfer is taken apart on its own.
                if (sent > 0 && controller->waitForTransfers(1, 5000))
                    t += controller->transfers();
                // Cleared before the next key, so that the next wait cannot be met by the old
                // transfer and no byte of the new one is lost.
                controller->clear();
                if (++sent <= 3)
                    w.Form_KeyDown(sent == 2 ? 32 : 13, 0);
                else
                    w.TZBF.click();
            });
    });
    // Returns only when the play has ended, so the handler above must be connected first and the
    // checks can follow directly.
    w.TBBF.click();
    ASSERT_EQ(t.size(), 3);
    for (const sim::DecodedFrame &f : t) {
        EXPECT_EQ(f.pageCount, 1);
        EXPECT_EQ(f.pages.size(), 1);
    }
    // Pages 1, 2 and page 1 again: the cycle ends at the page shown at the start.
    EXPECT_EQ(t[0].pages[0].picture(kLength, kHeight), t[2].pages[0].picture(kLength, kHeight));
    EXPECT_NE(t[0].pages[0].picture(kLength, kHeight), t[1].pages[0].picture(kLength, kHeight));
    EXPECT_FALSE(w.TZBF.visible());
    EXPECT_EQ(w.sync_flag, 0);
    EXPECT_FALSE(w.MSComm1().isOpen());
}

TEST_F(LineSend, SyncPlayTimedSendsTheSecondSignFirst)
{
    START_SIGN(w, false);
    // The window is already running with the six-page text, so the new file has to be read in by
    // READPLAY(), under the name set in the session.
    put(QStringLiteral("SEND.RTF"),
        "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0\\fs24 "
        "\\'a4\\'a4\\'a4\\'e5AB}");
    w.DRWB.setEnabled(true);
    w.session.textname = QStringLiteral("SEND");
    w.READPLAY();
    dialogs.cancelInput();
    w.QWSX_Click();
    ASSERT_EQ(w.desk.FSTXT, QString::fromUtf8("中文AB"));
    w.session.link.COD = 1;
    dialogs.answerInput(QStringLiteral("0.05"));
    dialogs.answerInput(QStringLiteral("10"));
    QObject::connect(&w.Text1, &forms::TextBox::changed, [&] {
        if (w.status() == timing::syncDoneStatus(1))
            w.TZBF.click();
    });
    w.TBBF.click();
    EXPECT_EQ(w.session.sign.HP.text(), QStringLiteral("10"));
    const quint8 mode = timing::syncModeValue(w.desk.pagerec);
    QByteArray expected("1");
    for (int i = 0; i < 10; ++i)
        expected += "\x55\xAA";
    expected += QByteArray("\x55\xDD\x31");
    // The mode travels as two characters, high half first, each with 0x30 added: 0x12 becomes
    // "12", but 0x1A becomes "1:", not "1A".
    expected += char(mode / 16 + 0x30);
    expected += char(mode % 16 + 0x30);
    // The literal is split because a hex escape takes every hex digit after it: "\xE5AB" would be
    // read as one number. The four bytes before "AB" are the two Chinese characters in Big5, as in
    // the RTF.
    expected += QByteArray("\x31  \xA4\xA4\xA4\xE5"
                           "AB\x0D");
    EXPECT_TRUE(controller->waitForBytes(int(expected.size()), 5000));
    const QByteArray got = controller->received();
    // Only the start is compared, as the play may have sent more before it stopped.
    EXPECT_EQ(got.left(expected.size()).toHex(' '), expected.toHex(' '));
    // The stop came after page 1; the play had already made ready the next page, page 1 again.
    EXPECT_EQ(w.status(), timing::syncReadyStatus(1));
}

} // namespace
