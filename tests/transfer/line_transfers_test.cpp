// The scheduled send's and synchronised play's transfers, step by step on the fake port.
#include "core/timing/line_transfers.h"

#include "core/texts.h"

#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"
#include "tests/transfer/fake_host.h"

#include <gtest/gtest.h>

namespace
{

using sim::FakePort;
using testing_transfer::FakeHost;
using testing_transfer::script;
using Outcome = transfer::SendResult::Outcome;

const QString kClock = QStringLiteral("02 00 01 02 00 03 00 07 03 01 04 00 05 00 09 00 00 00");
// What the script adds to a write once the line has switched: the drux speed under space parity.
// The address byte before it still carries the comset settings, 9600,M.
const QString kData = QStringLiteral(" @19200,S,8,1");

class LineTransfers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.linkState.portNumber = 2;
        host.linkTexts.comset = QStringLiteral("9600,M");
        host.linkTexts.check = QStringLiteral("M");
        host.linkTexts.drux = QStringLiteral("19200");
        host.linkState.address = 5;
        // The flash waits are the send of all pages' alone: bak1 and bak2 wait nothing here.
        host.params = { 100, 400, 2, 3, 16 };
        host.encode.boardType = 1;
        // scrlen counts bytes of eight dots and scrwid counts rows, so the sign is 16 x 2 dots and
        // a page goes out as 2 x 2 = 4 bytes.
        host.encode.scrlen = 2;
        host.encode.scrwid = 2;
        // The speed becomes the high half and the mode the low half of the page's header byte:
        // mode '2' with speed '1' is sent as 12, '5' with '3' as 35.
        host.records[3] = FakeHost::record('2', '1');
        host.records[4] = FakeHost::record('5', '3');
    }

    // The end every transfer shares: the clock block, the input cleared, the reply wait, the
    // port closed with the address settings.
    static QStringList closing()
    {
        // No reply is scripted, so the 400 ms timer from host.params runs out and the status is
        // the text for no answer.
        return { "write " + kClock + kData, "clear input", "pump", "timer 400",
            "status " + texts::lineReply.none, "close", "settings 9600,M,8,1", "hourglass off" };
    }

    FakePort port;
    FakeHost host { port };
};

TEST_F(LineTransfers, APageRangeToTheGroupsAddressWithTheDelayAfterEveryPage)
{
    timing::RangeTransfer request;
    request.firstPage = 3;
    request.lastPage = 4;
    request.address = 7;
    request.pageStatus = [](int page) { return QStringLiteral("07#,page %1").arg(page); };
    const transfer::SendResult r = timing::sendPageRange(port, host, host, request);
    // After 55 and aa comes the page count, 4 - 3 + 1 = 02, then one mode byte a page. A drawn
    // page starts with its own number, so 03 and 04 show which picture went out.
    QStringList expected { "hourglass on", "settings 9600,M,8,1", "open 2",
        "write 07 @9600,M,8,1", // the group's address, not COD
        "wait 100", "settings 19200,S,8,1", "write 55" + kData, "write aa" + kData,
        "write 02" + kData, "write 12" + kData, "write 35" + kData, "status 07#,page 3", "draw 3",
        "pump", "write 03 00 00 00" + kData, "pump", "wait 100", "status 07#,page 4", "draw 4",
        "pump", "write 04 00 00 00" + kData, "pump", "wait 100" };
    expected += closing();
    EXPECT_EQ(script(port), expected);
    EXPECT_EQ(r.outcome, Outcome::Sent);
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(r.status, texts::lineReply.none);
    EXPECT_EQ(host.shownPages, QList<int>({ 3, 4 }));
}

TEST_F(LineTransfers, OnePictureWithTheModeItIsGiven)
{
    const transfer::SendResult r
        = timing::sendOnePage(port, host, host, 0x25, FakeHost::pagePicture(9, 16, 2));
    // The count is 01 and the given mode 25 goes out unchanged. With the picture handed in there
    // is no draw or status step before the data; 09 is the number pagePicture put into it.
    QStringList expected { "hourglass on", "settings 9600,M,8,1", "open 2", "write 05 @9600,M,8,1",
        "wait 100", "settings 19200,S,8,1", "write 55" + kData, "write aa" + kData,
        "write 01" + kData, "write 25" + kData, "pump", "write 09 00 00 00" + kData, "pump",
        "wait 100" };
    expected += closing();
    EXPECT_EQ(script(port), expected);
    EXPECT_EQ(r.outcome, Outcome::Sent);
    EXPECT_EQ(r.beeps, 0);
    // The picture is what the preview shows already.
    EXPECT_TRUE(host.shownPages.isEmpty());
}

TEST_F(LineTransfers, APortThatCannotBeOpenedTakesTheScheduledSendsFailureText)
{
    port.refuseOpen();
    timing::RangeTransfer request;
    request.firstPage = 3;
    request.lastPage = 4;
    EXPECT_EQ(timing::sendPageRange(port, host, host, request).status, texts::scheduledPortError);
    port.allowOpen();
    // The port opens now but the very first write, the address byte, fails: that ends in the same
    // text as a port that does not open.
    port.failWritesFrom(0);
    EXPECT_EQ(timing::sendOnePage(port, host, host, 0x11, FakeHost::pagePicture(1, 16, 2)).status,
        texts::scheduledPortError);
}

} // namespace
