#include "core/transfer/send_all_pages.h"

#include "core/texts.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"
#include "tests/transfer/fake_host.h"

#include <gtest/gtest.h>

namespace
{

using sim::FakePort;
using testing_transfer::FakeFlash;
using testing_transfer::FakeHost;
using testing_transfer::only;
using testing_transfer::script;
using transfer::EraseWaitAt;
using transfer::LinkGuard;
using transfer::SendResult;
using Outcome = transfer::SendResult::Outcome;

// The clock block as the script prints it, one write after the last page. Some tests also pass it
// to between() as the end mark, so what they compare stops just before it.
const QString kClock = QStringLiteral("02 00 01 02 00 03 00 07 03 01 04 00 05 00 09 00 00 00");

// A two-page send to a mono sign of 16 x 2 dots: each page is two rows of two bytes.
class SendAllPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.linkState.portNumber = 2;
        host.linkState.programFolder = QStringLiteral("/sign/");
        // The address byte goes out with the comset settings, and what follows goes out at the
        // drux rate with space parity. That switch happens because check is M; with N the whole
        // send keeps the comset settings.
        host.linkTexts.comset = QStringLiteral("9600,M");
        host.linkTexts.check = QStringLiteral("M");
        host.linkTexts.drux = QStringLiteral("19200");
        host.linkState.address = 5;
        host.linkState.preamble = false;
        // In order: 100 ms after a page, 400 ms for the reply, 2 x 100 ms for the flash erase and
        // 3 x 1000 ms after a block. In the scripts these appear as wait 100, timer 400, wait 200
        // and wait 3000.
        host.params = { 100, 400, 2, 3, 16 };
        host.encode.boardType = 1;
        // The length counts in units of 8 dots, so 2 gives 16 dots or two bytes a row, and scrwid
        // is the number of rows. A page is therefore two writes, which the write numbers in the
        // failure and reply tests depend on.
        host.encode.scrlen = 2;
        host.encode.scrwid = 2;
        // Gives page 1 the header byte 12: the second character becomes the high digit and the
        // first the low one. Page 2 has no record and falls back to 11.
        host.records[1] = FakeHost::record('2', '1');
        request.lastPage = 2;
    }

    // The host goes in twice because it fills two separate parameters of the call. The result is
    // returned by value, while the traces stay in port and host for the test to read.
    SendResult send() { return transfer::sendAllPages(port, guard, host, host, request); }

    // The lines from the first one starting with `from` up to (not including) the first one
    // after it starting with `to`.
    QStringList between(const QString &from, const QString &to) const
    {
        const QStringList all = script(port);
        QStringList out;
        bool in = false;
        for (const QString &line : all) {
            // The starting line is taken before the end prefix is looked at, so it can't end the
            // range itself. A start that is not found gives an empty list, and an end that is not
            // found gives everything up to the end of the script; some tests pass an end text that
            // cannot occur to get the whole tail.
            if (!in && line.startsWith(from))
                in = true;
            else if (in && line.startsWith(to))
                break;
            if (in)
                out << line;
        }
        return out;
    }

    // The port has to be declared before the host, whose initializer takes it; members are built
    // in the order of their declaration.
    FakePort port;
    FakeHost host { port };
    LinkGuard guard;
    transfer::TransferRequest request;
};

TEST_F(SendAllPages, EveryByteWaitAndSettingsChangeInOrder)
{
    const SendResult r = send();
    const QString s = QStringLiteral(" @19200,S,8,1");
    const QStringList expected {
        "clear stop",
        "hourglass on",
        "settings 9600,M,8,1",
        "open 2",
        "write 05 @9600,M,8,1", // the address under mark parity
        "wait 100", // drained before the switch
        "settings 19200,S,8,1",
        "write 55" + s,
        "write aa" + s,
        "pump",
        "wait 200", // flash erase: bak1 2 x 100 ms, right after 55 AA
        "write 02" + s, // two pages
        "write 12" + s,
        "write 11" + s, // record 2 was never written
        "rewind",
        "status 發送: 1/ 2",
        "draw 1",
        "pump",
        "write 01 00 00 00" + s, // the page's two rows in one write
        "pump",
        "wait 100", // CSYS
        "status 發送: 2/ 2",
        "draw 2",
        "pump",
        "write 02 00 00 00" + s,
        "pump",
        "wait 100",
        "pump",
        "wait 3000", // the last page closes the block: bak2 3 s
        "write " + kClock + s,
        "clear input",
        "return 2",
        "pump",
        "timer 400",
        "status 發送完成!",
        "close",
        "settings 9600,M,8,1",
        "hourglass off",
    };
    EXPECT_EQ(script(port), expected);
    EXPECT_EQ(r.outcome, Outcome::Sent);
    EXPECT_EQ(r.status, QStringLiteral("發送完成!"));
    EXPECT_EQ(r.beeps, 3);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(guard.busy());
}

TEST_F(SendAllPages, ReplyTexts)
{
    const struct {
        const char *bytes;
        frame::Reply::Kind kind;
        QString status;
    } cases[] = {
        { "55aa05", frame::Reply::Kind::Good, QStringLiteral(" 5號屏 返回OK!") },
        { "55aa01", frame::Reply::Kind::Good, QStringLiteral(" 1號屏 返回OK!") },
        { "000007", frame::Reply::Kind::Wrong, QStringLiteral(" 7號屏 返回誤碼!") },
        { "55aa", frame::Reply::Kind::None, QStringLiteral("發送完成!") },
    };
    for (const auto &c : cases) {
        FakePort p;
        FakeHost h(p);
        h.linkState = host.linkState;
        h.params = host.params;
        h.encode = host.encode;
        // Bytes that came before the clock block are thrown away, not taken for the reply.
        h.onDraw = [&p](int) { p.receive(QByteArray::fromHex("55aa09")); };
        p.scriptReply(QByteArray::fromHex(c.bytes), 9);
        const SendResult r = transfer::sendAllPages(p, guard, h, h, request);
        EXPECT_EQ(r.outcome, Outcome::Sent) << c.bytes;
        EXPECT_EQ(r.reply.kind, c.kind) << c.bytes;
        EXPECT_EQ(r.status, c.status) << c.bytes;
        EXPECT_EQ(h.status, c.status) << c.bytes;
    }
}

TEST_F(SendAllPages, AReplyWaitOfNoLengthLooksOnceAndDoesNotWait)
{
    host.params.hcys = 0;
    host.timerPolls = 1000; // a timer that would never tick
    port.scriptReply(QByteArray::fromHex("55aa05"), 9);
    EXPECT_EQ(send().status, QStringLiteral(" 5號屏 返回OK!"));
    port.clearRecord();
    host.params.hcys = -50;
    EXPECT_EQ(send().status, QStringLiteral("發送完成!"));
    EXPECT_TRUE(only(script(port), { "timer" }).isEmpty());
}

// The erase wait comes either right after 55 AA or after the page header, depending on the
// request. Its length is bak1 x 100 ms, so 2 gives 200 and 0.5 gives 50. With 0 the pump still
// runs but no wait line follows.
TEST_F(SendAllPages, TheTwoBuildsPlaceTheEraseWait)
{
    const struct {
        EraseWaitAt at;
        double bak1;
        QStringList afterCommandHeader; // from 0xAA up to the first page
    } cases[] = {
        { EraseWaitAt::CommandHeader, 2,
            { "write aa", "pump", "wait 200", "write 02", "write 12", "write 11" } },
        { EraseWaitAt::PageHeader, 2,
            { "write aa", "write 02", "write 12", "write 11", "pump", "wait 200" } },
        { EraseWaitAt::CommandHeader, 0,
            { "write aa", "pump", "write 02", "write 12", "write 11" } },
        { EraseWaitAt::PageHeader, 0.5,
            { "write aa", "write 02", "write 12", "write 11", "pump", "wait 50" } },
    };
    for (const auto &c : cases) {
        // The cases share one port, and between() takes the first match; without clearing, later
        // cases would compare the lines of the first send.
        port.clearRecord();
        request.eraseWait = c.at;
        host.params.bak1 = c.bak1;
        ASSERT_EQ(send().outcome, Outcome::Sent);
        QStringList got;
        // Keeps the first two words of a line, so "write aa @19200,S,8,1" becomes "write aa" and
        // "wait 200" stays as it is. This leaves the port settings out of the comparison.
        for (const QString &line : between("write aa", "rewind"))
            got << line.section(u' ', 0, 1);
        EXPECT_EQ(got, c.afterCommandHeader) << int(c.at) << " bak1 " << c.bak1;
    }
}

// With parity N there is no switch, so the drain wait after the address disappears and each write
// keeps 9600,N even though drux still says 19200. The preamble repeats 55 AA before the command.
TEST_F(SendAllPages, NoParitySwitchAndThePreamble)
{
    host.linkTexts.comset = QStringLiteral("9600,N");
    host.linkTexts.check = QStringLiteral("N");
    host.linkState.preamble = true;
    ASSERT_EQ(send().outcome, Outcome::Sent);
    const QStringList all = script(port);
    // The erase wait of 200 ms falls in this range too, but the list is searched for the exact
    // line "wait 100", which here could only come from a parity switch.
    EXPECT_FALSE(between("open", "rewind").contains(QStringLiteral("wait 100")));
    QByteArray start;
    for (const sim::PortEvent &w : port.writes()) {
        EXPECT_EQ(w.settings.toString(), QStringLiteral("9600,N,8,1"));
        // 23 bytes are the address plus 11 pairs of 55 AA: 1 + 11 x 2. Whole writes are collected
        // until that length is reached.
        if (start.size() < 23)
            start += w.bytes;
    }
    EXPECT_EQ(start, QByteArray::fromHex("05" + QByteArray("55aa").repeated(11)));
    // One settings line comes before the port is opened and one after it is closed; a third would
    // mean that the settings were changed in between.
    EXPECT_EQ(
        only(all, { "settings" }), QStringList({ "settings 9600,N,8,1", "settings 9600,N,8,1" }));
}

// A stop noticed before the page's bitmap goes out ends the send there: no further write, no clock
// block and no wait for a reply. The port is still closed, its settings are restored and the
// hourglass is taken down.
TEST_F(SendAllPages, EscStopsAtOnceWithThePortClosed)
{
    request.lastPage = 3;
    // Esc during the delay after page 1: page 2 is drawn, its bitmap not sent.
    host.onWait = [this](int ms) {
        // The wait after the address byte is also 100 ms, so the length alone would not identify
        // the delay after page 1. The status text tells the two apart.
        if (ms == 100 && host.status == QStringLiteral("發送: 1/ 3"))
            host.stopFlag = true;
    };
    const SendResult r = send();
    EXPECT_EQ(r.outcome, Outcome::Stopped);
    EXPECT_EQ(r.beeps, 3);
    EXPECT_EQ(r.status, QStringLiteral("發送: 2/ 3"));
    EXPECT_EQ(host.status, QStringLiteral("發送: 2/ 3"));
    const QStringList tail = between("draw 2", "no such line");
    EXPECT_EQ(tail, QStringList({ "draw 2", "close", "settings 9600,M,8,1", "hourglass off" }));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(guard.busy());
}

TEST_F(SendAllPages, EscDuringTheEncoderSendsThatPageWhole)
{
    request.lastPage = 3;
    bool drawn2 = false;
    host.onDraw = [&](int page) { drawn2 = page == 2; };
    host.onPump = [&] {
        if (drawn2)
            host.stopFlag = true;
    };
    const SendResult r = send();
    EXPECT_EQ(r.outcome, Outcome::Stopped);
    const QString s = QStringLiteral(" @19200,S,8,1");
    EXPECT_EQ(between("draw 2", "no such line"),
        QStringList({ "draw 2", "pump", "write 02 00 00 00" + s, "close", "settings 9600,M,8,1",
            "hourglass off" }));
    EXPECT_EQ(port.writes().size(), 3 + 4 + 2); // frame, header of three pages, two pages
}

TEST_F(SendAllPages, AFailedWriteClosesThePortAndSaysSo)
{
    // Writes: 0 address, 1-2 55 AA, 3-5 header, 6-7 pages, 8 clock block.
    for (int failing : { 0, 3, 5, 7, 8 }) {
        FakePort p;
        FakeHost h(p);
        h.linkState = host.linkState;
        h.params = host.params;
        h.encode = host.encode;
        p.failWritesFrom(failing);
        const SendResult r = transfer::sendAllPages(p, guard, h, h, request);
        // The address and 55 AA open the frame; a write that fails after them lost the line.
        const QString status = failing < 3 ? QStringLiteral("打開串口錯誤,請另選!")
                                           : QStringLiteral("串口連線中斷,發送未完成!");
        EXPECT_EQ(r.outcome, Outcome::PortFailed) << failing;
        EXPECT_EQ(r.status, status) << failing;
        EXPECT_EQ(r.beeps, 0) << failing;
        EXPECT_EQ(p.writeCount(), failing);
        EXPECT_FALSE(p.isOpen()) << failing;
        const QStringList all = script(p);
        ASSERT_GE(all.size(), 4);
        EXPECT_TRUE(all[all.size() - 4].endsWith("FAILED")) << all.join('\n').toStdString();
        EXPECT_EQ(
            all.mid(all.size() - 3), QStringList({ "status " + status, "close", "hourglass off" }))
            << failing;
        EXPECT_FALSE(all.contains("return 2")) << failing;
        EXPECT_FALSE(guard.busy());
    }
}

// No close line appears because the port was never open, but the hourglass that was already on
// must still be taken down.
TEST_F(SendAllPages, APortThatCannotBeOpenedSendsNothing)
{
    port.refuseOpen();
    const SendResult r = send();
    EXPECT_EQ(r.outcome, Outcome::PortFailed);
    EXPECT_EQ(r.status, texts::sendPortError);
    EXPECT_EQ(only(script(port), { "open", "write", "status", "close", "hourglass" }),
        QStringList(
            { "hourglass on", "open 2 FAILED", "status 打開串口錯誤,請另選!", "hourglass off" }));
}

// Each case breaks one thing in a setup that otherwise sends. All checks have to come before the
// port is touched, because a sign that has received part of a send would be left waiting for the
// rest.
TEST_F(SendAllPages, WhatWouldFailPartWayIsRefusedBeforeTheFirstByte)
{
    const struct {
        const char *what;
        std::function<void(FakeHost &, transfer::TransferRequest &)> set;
        QString status;
    } cases[] = {
        { "256 pages", [](FakeHost &, transfer::TransferRequest &r) { r.lastPage = 256; },
            texts::refusePageCount },
        { "no page", [](FakeHost &, transfer::TransferRequest &r) { r.lastPage = 0; },
            texts::refusePageCount },
        { "address 256",
            [](FakeHost &h, transfer::TransferRequest &) { h.linkState.address = 256; },
            texts::refuseAddress },
        { "address -1", [](FakeHost &h, transfer::TransferRequest &) { h.linkState.address = -1; },
            texts::refuseAddress },
        { "no board type",
            [](FakeHost &h, transfer::TransferRequest &) { h.encode.boardType = -1; },
            texts::refuseNoBoard },
        { "board type 11",
            [](FakeHost &h, transfer::TransferRequest &) { h.encode.boardType = 11; },
            texts::refuseBoard },
        { "sign of 3 dots",
            [](FakeHost &h, transfer::TransferRequest &) { h.encode.scrlen = 3.0 / 8; },
            texts::refuseSignLength },
        { "baud text",
            [](FakeHost &h, transfer::TransferRequest &) {
                // These are two letters O, not zeros, so the text is no number and the rate cannot
                // be formed.
                h.linkTexts.drux = QStringLiteral("96OO");
            },
            texts::refuseSettings },
        { "parity letter",
            [](FakeHost &h, transfer::TransferRequest &) {
                // Both texts carry the letter, so they agree with each other and the refusal must
                // come from the letter itself.
                h.linkTexts.comset = QStringLiteral("9600,X");
                h.linkTexts.check = QStringLiteral("X");
            },
            texts::refuseSettings },
        // The window's timer holds at most 65535 ms.
        { "flash-erase wait 65600 ms",
            [](FakeHost &h, transfer::TransferRequest &) { h.params.bak1 = 656; },
            texts::refuseEraseWait },
        { "flash-erase wait below 0",
            [](FakeHost &h, transfer::TransferRequest &) { h.params.bak1 = -1; },
            texts::refuseEraseWait },
        { "flash-write wait 66000 ms",
            [](FakeHost &h, transfer::TransferRequest &) { h.params.bak2 = 66; },
            texts::refuseWriteWait },
        { "flash-write wait below 0",
            [](FakeHost &h, transfer::TransferRequest &) { h.params.bak2 = -0.5; },
            texts::refuseWriteWait },
    };
    for (const auto &c : cases) {
        FakePort p;
        FakeHost h(p);
        h.linkState = host.linkState;
        h.linkTexts = host.linkTexts;
        h.params = host.params;
        h.encode = host.encode;
        transfer::TransferRequest req = request;
        c.set(h, req);
        const SendResult r = transfer::sendAllPages(p, guard, h, h, req);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(h.status, c.status) << c.what;
        EXPECT_EQ(r.beeps, 0) << c.what;
        // The script holds the cleared stop flag and the message, nothing else: no hourglass, no
        // settings change and no open.
        EXPECT_EQ(script(p), QStringList({ "clear stop", "status " + c.status })) << c.what;
    }
}

// The upper edge of the range that is refused above: 655.35 x 100 and 65.535 x 1000 both come to
// 65535, which is still accepted. The refused cases start at 65600 and 66000.
TEST_F(SendAllPages, TheLongestWaitsTheTimerHoldsGoAhead)
{
    host.params.bak1 = 655.35; // 65535 ms
    host.params.bak2 = 65.535;
    EXPECT_EQ(send().outcome, Outcome::Sent);
    EXPECT_TRUE(script(port).contains(QStringLiteral("wait 65535")));
}

// A write returns once the driver holds the bytes; every wait must count from the moment they
// have left the line, or the controller gets the next bytes while it still erases or writes.
TEST_F(SendAllPages, EveryWaitStartsAfterTheLineHasDrained)
{
    request.eraseWait = EraseWaitAt::CommandHeader;
    host.timerPolls = 1;
    send();
    sim::ScriptStyle style;
    style.clearInput = QStringLiteral("clear input");
    // Drains are left out of the script in the other tests; here they have to be visible, as they
    // are what is being checked.
    style.showDrains = true;
    const QStringList all = sim::portScript(port, style);
    int waits = 0;
    for (int i = 0; i < all.size(); ++i) {
        if (!all[i].startsWith(QStringLiteral("wait "))
            && !all[i].startsWith(QStringLiteral("timer ")))
            continue;
        ++waits;
        // The line before the wait: the drain, or the pump that every wait point runs first
        // with the drain right before it.
        int j = i - 1;
        // Steps back over the pumps to the line that must be the drain. If there is none, j ends
        // at -1, so the check below has to stop the test before the list is indexed.
        while (j >= 0 && all[j] == QStringLiteral("pump"))
            --j;
        ASSERT_GE(j, 0);
        EXPECT_EQ(all[j], QStringLiteral("drain")) << all[i].toStdString() << " at line " << i;
        // Nothing was written between the drain and the wait.
        for (int k = j; k < i; ++k)
            EXPECT_FALSE(all[k].startsWith(QStringLiteral("write"))) << all[k].toStdString();
    }
    // The parity switch, the erase wait, two page delays, the write wait at the block end and
    // the reply wait.
    EXPECT_GE(waits, 5);
}

// 250 text pages alone would be accepted; with 10 frames the total is 260, more than the one count
// byte in the header can hold. The sum has to be checked, not each part.
TEST_F(SendAllPages, FlashFramesCountedWithTheTextPagesAreRefusedAbove255)
{
    request.lastPage = 250;
    FakeFlash flash(port, 10, 16, 2);
    request.flash = &flash;
    const SendResult r = send();
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.status, texts::refusePageCount);
    EXPECT_TRUE(port.writes().isEmpty());
}

// A busy line is detected before anything else is done, even before the stop flag is cleared, so a
// second request cannot swallow a stop meant for the first.
TEST_F(SendAllPages, BusyRefusalChangesNothing)
{
    host.stopFlag = true;
    {
        // The hold is released at the end of the inner block. The second half thus starts with a
        // free guard, and its refusal can only come from the open port.
        const LinkGuard::Hold other = guard.take();
        const SendResult r = send();
        EXPECT_EQ(r.outcome, Outcome::Busy);
        EXPECT_EQ(r.beeps, 2);
        EXPECT_EQ(r.status, QStringLiteral("串口被占用!"));
        EXPECT_EQ(script(port), QStringList({ "status 串口被占用!" }));
        EXPECT_TRUE(host.stopFlag); // an Esc given to the running send is not forgotten
    }
    // The window's port left open by something else counts as busy too, and stays as it is.
    ASSERT_TRUE(port.open(4, QString()).ok());
    port.clearRecord();
    EXPECT_EQ(send().outcome, Outcome::Busy);
    EXPECT_EQ(script(port), QStringList({ "status 串口被占用!" }));
    EXPECT_TRUE(port.isOpen());
}

// Starts a second send from inside the first. It has its own port and host, so the guard is the
// only thing the two share and the only reason for the refusal. The first send must carry on to
// its end unharmed.
TEST_F(SendAllPages, TheLineIsHeldWhileItRuns)
{
    bool busy = false;
    transfer::SendResult second;
    host.onDraw = [&](int page) {
        busy = guard.busy();
        if (page == 2) { // a second F12 meets the running send
            FakePort other;
            FakeHost h(other);
            second = transfer::sendAllPages(other, guard, h, h, request);
        }
    };
    EXPECT_EQ(send().outcome, Outcome::Sent);
    EXPECT_TRUE(busy);
    EXPECT_EQ(second.outcome, Outcome::Busy);
    EXPECT_FALSE(guard.busy());
}

TEST_F(SendAllPages, FlashFramesFollowTheTextPages)
{
    request.lastPage = 1;
    FakeFlash flash(port, 2, 16, 2);
    request.flash = &flash;
    host.records[2] = FakeHost::record('5', '3'); // the frames take page 2's mode and speed
    host.params.bak1 = 0;
    host.params.bak2 = 0;
    ASSERT_EQ(send().outcome, Outcome::Sent);
    const QString s = QStringLiteral(" @19200,S,8,1");
    EXPECT_EQ(between("write aa", "rewind"),
        QStringList({ "write aa" + s, "pump", "write 03" + s, "write 12" + s, "write 35" + s,
            "write 35" + s }));
    EXPECT_EQ(between("flash begin", "write " + kClock),
        QStringList({
            "flash begin", "capture 0",
            "wait 200", // the first capture is not sent
            "capture 1", "render frame 1", "status 發送FLASH幕= 1, 總幕數= 2", "pump",
            "write 65 00 00 00" + s, // frame 1 drawn as 101
            "pump", "wait 100", "capture 2", "render frame 2", "status 發送FLASH幕= 2, 總幕數= 3",
            "pump", "write 66 00 00 00" + s, "pump", "wait 100",
            "pump", // the last frame closes the block; bak2 0 waits nothing
        }));
}

// What the operator sees: each page once, as it is about to go out, with the picture that goes
// out; the Flash frames on the page after the last text page, whose settings they take.
TEST_F(SendAllPages, EachPageIsShownOnceWithThePictureThatGoesOut)
{
    FakeFlash flash(port, 2, 16, 2);
    request.flash = &flash;
    ASSERT_EQ(send().outcome, Outcome::Sent);
    EXPECT_EQ(host.shownPages, QList<int>({ 1, 2, 3, 3 }));
    const QList<QImage> expected { FakeHost::pagePicture(1, 16, 2), FakeHost::pagePicture(2, 16, 2),
        FakeHost::pagePicture(101, 16, 2), FakeHost::pagePicture(102, 16, 2) };
    EXPECT_EQ(host.shownPictures, expected);

    // Esc after page 1: page 2 is drawn and shown, and the window stays on it.
    FakePort p;
    FakeHost h(p);
    h.linkState = host.linkState;
    h.linkTexts = host.linkTexts;
    h.params = host.params;
    h.encode = host.encode;
    request.flash = nullptr;
    request.lastPage = 3;
    h.onDraw = [&h](int page) { h.stopFlag = page == 2; };
    EXPECT_EQ(transfer::sendAllPages(p, guard, h, h, request).outcome, Outcome::Stopped);
    EXPECT_EQ(h.shownPages, QList<int>({ 1, 2 }));
}

// Text page 2 falls back to 10 when its mode byte cannot be formed. The frame reads record 3, the
// one after the last text page, and falls back to 1f instead. The count byte 03 is two pages and
// one frame.
TEST_F(SendAllPages, ModeBytesThatCannotBeFormed)
{
    request.lastPage = 2;
    host.unreadable = { 2, 3 };
    FakeFlash flash(port, 1, 16, 2);
    request.flash = &flash;
    ASSERT_EQ(send().outcome, Outcome::Sent);
    QStringList header;
    for (const QString &line : between("write 03", "rewind"))
        if (line.startsWith("write"))
            header << line.section(u' ', 1, 1);
    EXPECT_EQ(header, QStringList({ "03", "12", "10", "1f" }));
}

// 256 dots are 32 bytes a row; 32 x 446 rows x 3 colours give the 42816 bytes. With two pages a
// block, five pages make two full blocks and one with a single page, and that last one gets its
// wait as well.
TEST_F(SendAllPages, FlashWriteWaitsAfterEachBlock)
{
    // A full-colour sign of 256 x 446 dots: 42816 bytes a page, two pages a block.
    host.encode.boardType = 10;
    host.encode.scrlen = 32;
    host.encode.scrwid = 446;
    request.lastPage = 5;
    const SendResult r = send();
    ASSERT_EQ(r.outcome, Outcome::Sent);
    EXPECT_EQ(r.blockPages, 2);
    EXPECT_EQ(only(script(port), { "draw", "wait 3000" }),
        QStringList({ "draw 1", "draw 2", "wait 3000", "draw 3", "draw 4", "wait 3000", "draw 5",
            "wait 3000" }));
}

TEST_F(SendAllPages, ChangesMadeDuringTheSendTakeEffectWhereTheyAreRead)
{
    host.onWait = [this](int ms) {
        if (ms != 100 || host.status != QStringLiteral("發送: 1/ 2"))
            return;
        host.linkTexts.comset = QStringLiteral("4800,N"); // the baud menu
        host.encode.inverse = true;
        host.encode.boardType = 0; // the board of the running send stays
        host.encode.scrlen = 4;
        host.params.csys = 7;
    };
    ASSERT_EQ(send().outcome, Outcome::Sent);
    const QString s = QStringLiteral(" @19200,S,8,1");
    EXPECT_EQ(between("draw 2", "write " + kClock),
        QStringList(
            { "draw 2", "pump", "write fd ff ff ff" + s, "pump", "wait 7", "pump", "wait 3000" }));
    EXPECT_EQ(script(port).mid(script(port).size() - 2),
        QStringList({ "settings 4800,N,8,1", "hourglass off" }));
}

// The count is the rounded end minus the rounded start plus one, so 0 to 2 gives 3 and 5 to 4
// gives 0. With 1.5 and 2.5 both ends round to 2, which leaves one frame.
TEST(FlashFrameCount, FromTheStartAndEndFrames)
{
    const struct {
        double start, end;
        int frames;
    } cases[] = {
        { 1, 10, 10 }, { 1, 0, 0 }, // no animation
        { 5, 4, 0 }, // end before start
        { 3, 3, 1 }, { 0, 2, 3 }, { 1.5, 2.5, 1 }, // each rounded half to even: 2 .. 2
    };
    for (const auto &c : cases)
        EXPECT_EQ(transfer::flashFrameCount(c.start, c.end), c.frames) << c.start << ".." << c.end;
}

} // namespace
