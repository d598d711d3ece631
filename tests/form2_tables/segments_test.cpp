// The segment table area: the send with its reply on the fake port, the refusals that send
// nothing, clear, save and load.
#include "core/ctables/ctables_texts.h"
#include "core/ctables/segment_table.h"
#include "core/ctables/table_file.h"
#include "core/texts.h"
#include "tests/form2/settings_fixture.h"

namespace
{

using Segments = SettingsWindowTest;

// The expected bytes of the window's own table: each entry has the same page as start and end. An
// entry takes 2 bytes, or 4 when wide, so 100 narrow entries make 200 bytes and 256 wide ones
// 1024.
QByteArray designPayload(int entries, bool wide)
{
    QByteArray out;
    for (int k = 1; k <= entries; ++k) {
        // Pages stop at 200: entries 201 to 256 carry page 200 again.
        const int page = std::min(k, 200);
        for (int field = 0; field < 2; ++field) {
            // The high byte goes first. Page 200 is 00 c8 when wide and c8 alone when not.
            if (wide)
                out += char(page / 256);
            out += char(page % 256);
        }
    }
    return out;
}

TEST_F(Segments, DesignTableOneByteAPageWithTheControllerReply)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    f.Frame4.setEnabled(true);
    ASSERT_TRUE(f.Command23.enabled());
    // The reply falls due when the head's 3 bytes and the table's 200 are out. Its third byte is
    // the address that the text names.
    port->scriptReply(QByteArray::fromHex("55aa01"), 3 + 200);
    f.Command23.click();
    EXPECT_EQ(
        port->written().toHex(), (frameHead(1, false, 0xBB) + designPayload(100, false)).toHex());
    // The list holds the texts SM went through in order: the note while sending, then the verdict
    // on the reply.
    EXPECT_EQ(sm, QStringList({ texts::segmentSending, QStringLiteral(" 1#LED 返回 OK!") }));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_FALSE(port->isOpen());
}

TEST_F(Segments, ChosenCountOfTwoHundredFiftySixWithTwoBytesAPage)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    // Option2 takes the number of entries from the xzfd box, and Check1 below switches to two
    // bytes a page.
    f.Option2.setValue(true);
    f.xzfd.setText(QStringLiteral("256"));
    f.Check1.setValue(true);
    f.Command23.click();
    const QByteArray payload = port->written().mid(3);
    ASSERT_EQ(payload.size(), 1024);
    EXPECT_EQ(payload, designPayload(256, true));
    // Entry 201 begins at byte 200 * 4 = 800 and repeats page 200, as the very last entry does.
    EXPECT_EQ(payload.mid(200 * 4, 4).toHex(), QByteArray("00c800c8"));
    EXPECT_EQ(payload.right(4).toHex(), QByteArray("00c800c8"));
}

// The empty third line sends 7, 8 again, and the 96 entries after the last line repeat 9, 10. What
// counts is a line's place, not its label: the line marked 03 stands fourth and goes out as the
// fourth entry.
TEST_F(Segments, EmptyAndMissingLinesRepeatTheLineBefore)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    f.FD.setText(QStringLiteral("01:005-006\r\n02:007-008\r\n\r\n03:009-010\r\n"));
    f.Command23.click();
    // fromHex skips the blanks, so they only set the entries apart.
    QByteArray expected = QByteArray::fromHex("0506 0708 0708 090a");
    for (int k = 5; k <= 100; ++k)
        expected += QByteArray::fromHex("090a");
    EXPECT_EQ(port->written().mid(3).toHex(), expected.toHex());
}

TEST_F(Segments, EraseWaitAndReplyWaitFromTheBoxes)
{
    // bak1 counts in steps of 100 ms, so 2 gives a wait of 200 between the parity switch and the
    // reply wait; 0 and an empty box add none. HCYS is taken as plain milliseconds.
    const struct {
        const char *bak1;
        const char *hcys;
        QStringList waits;
    } cases[] = {
        { "0", "400", { "main 100", "settings 400" } },
        { "2", "400", { "main 100", "settings 200", "settings 400" } },
        // A reply wait of 0 ms looks at the input once and does not hang.
        { "", "0", { "main 100" } },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        waited.clear();
        sm.clear();
        f.bak1.setText(QString::fromLatin1(c.bak1));
        f.HCYS.setText(QString::fromLatin1(c.hcys));
        f.Command23.click();
        EXPECT_EQ(waited, c.waits) << c.bak1 << " " << c.hcys;
        // No reply is scripted, so each case ends with the text for no answer, even where the wait
        // is 0.
        EXPECT_EQ(sm.last(), texts::segmentReply.none) << c.bak1;
        EXPECT_EQ(port->written().size(), 203) << c.bak1;
    }
}

TEST_F(Segments, WrongReplyNamesTheAnsweringAddress)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    // The first two bytes are not 55 aa, so the reply is wrong, yet its third byte is still read
    // as the address. The text names 7 although the block went to address 1.
    port->scriptReply(QByteArray::fromHex("000007"), 203);
    f.Command23.click();
    EXPECT_EQ(sm.last(), QStringLiteral(" 7#LED 返回誤碼!"));
}

TEST_F(Segments, TablesThatGiveNoByteSendNothing)
{
    // Page 300 does not fit the one byte of a narrow table. Letters and blanks are no page number
    // in either width. The messages give the line, counted from 1, and whether the start or the
    // end page is at fault.
    const struct {
        const char *table;
        bool wide;
        QString shown;
    } cases[] = {
        { "01:001-001\r\n02:300-300\r\n", false,
            texts::refusePageAbove255.arg(2).arg(texts::startPageField) },
        { "01:001-001\r\n02:002-abc\r\n", false,
            texts::refusePageField.arg(2).arg(texts::endPageField) },
        { "01:   -001\r\n", true, texts::refusePageField.arg(1).arg(texts::startPageField) },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        dialogs.clear();
        f.FD.setText(QString::fromLatin1(c.table));
        f.Check1.setValue(c.wide);
        f.Command23.click();
        EXPECT_EQ(port->writeCount(), 0) << c.table;
        EXPECT_EQ(port->openCount(), 0) << c.table;
        EXPECT_EQ(f.SM.text(), c.shown) << c.table;
        EXPECT_EQ(dialogs.beeps(), 0) << c.table;
    }
}

// In steps of 100 ms, 999 asks for 99900 ms. The send is turned down before the port is opened,
// with the same text as a port failure.
TEST_F(Segments, EraseWaitTheTimerCannotHoldSendsNothing)
{
    Form2Probe &f = start();
    f.bak1.setText(QStringLiteral("999"));
    f.Command23.click();
    EXPECT_EQ(port->openCount(), 0);
    EXPECT_EQ(f.SM.text(), texts::settingsPortError);
}

TEST_F(Segments, BusyLineIsRefused)
{
    Form2Probe &f = start();
    // Held to the end of the test, so the line is still taken when the button is clicked.
    const transfer::LinkGuard::Hold other = window->linkGuard().take();
    f.Command23.click();
    EXPECT_EQ(port->openCount(), 0);
    EXPECT_EQ(f.SM.text(), texts::portBusy);
    EXPECT_EQ(dialogs.beeps(), 2);
}

TEST_F(Segments, ClearAsksFirst)
{
    Form2Probe &f = start();
    const QString before = f.FD.text();
    dialogs.answerNo();
    f.Command25.click();
    EXPECT_EQ(f.FD.text(), before);
    dialogs.answerYes();
    f.Command25.click();
    EXPECT_EQ(f.FD.text(), QString());
    EXPECT_EQ(dialogs.asked().last().prompt, texts::segmentClearQuestion);
}

// One window and one file name serve all cases, so each save replaces the longer or equal file
// before it. The empty case comes last and shows that nothing of the old content is left.
TEST_F(Segments, SaveThenLoadGivesTheSameText)
{
    Form2Probe &f = start();
    const struct {
        const char *box;
        QByteArray file;
        const char *loaded;
    } cases[] = {
        { "01:001-002\r\n02:003-004\r\n", "01:001-002\r\n02:003-004\r\n",
            "01:001-002\r\n02:003-004\r\n" },
        // The last line without CR LF keeps its characters.
        { "01:001-002\r\n02:003-004", "01:001-002\r\n02:003-004\r\n",
            "01:001-002\r\n02:003-004\r\n" },
        { "", "", "" },
    };
    for (const auto &c : cases) {
        f.FD.setText(QString::fromLatin1(c.box));
        dialogs.answerSaveFile(path(QStringLiteral("ABC")));
        f.Command20.click();
        const QFileInfo saved(path(QStringLiteral("ABC.PLY")));
        // An empty box still makes a file, of length 0.
        ASSERT_TRUE(saved.isFile()) << c.box;
        QFile file(saved.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.file) << c.box;
        // A mark that no file contains: the load must replace it, and for the empty file must
        // leave the box empty.
        f.FD.setText(QStringLiteral("x"));
        dialogs.answerOpenFile(saved.filePath());
        f.Command19.click();
        EXPECT_EQ(f.FD.text(), QString::fromLatin1(c.loaded)) << c.box;
    }
    // The log is not cleared between the passes, so its first entry is the first save.
    const auto &save = dialogs.asked().first();
    EXPECT_EQ(save.title, texts::segmentSaveTitle);
    EXPECT_EQ(save.file.fileName, texts::segmentFile);
    EXPECT_EQ(save.file.defaultExt, QStringLiteral("PLY"));
}

// Three ways to load nothing: a cancel is silent, an empty name beeps once, and a file that is not
// there also leaves the table as it was. The beeps of the last case are not checked.
TEST_F(Segments, LoadCancelledOrEmptyKeepsTheBox)
{
    Form2Probe &f = start();
    const QString before = f.FD.text();
    dialogs.cancelOpenFile();
    f.Command19.click();
    EXPECT_EQ(dialogs.beeps(), 0);
    dialogs.answerOpenFile(QString());
    f.Command19.click();
    EXPECT_EQ(dialogs.beeps(), 1);
    dialogs.answerOpenFile(path(QStringLiteral("none.ply")));
    f.Command19.click();
    EXPECT_EQ(f.FD.text(), before);
    EXPECT_EQ(dialogs.asked().first().title, texts::segmentOpenTitle);
    EXPECT_EQ(dialogs.asked().first().file.filter, texts::segmentOpenFilter);
    EXPECT_EQ(dialogs.asked().first().file.fileName, window->PPATH + texts::segmentOpenPreset);
}

// Needs no window, since the name is worked out from the string alone.
TEST(TableFileName, AddsTheExtensionOnlyToANameWithoutOne)
{
    // An extension already there is kept in its own case. The dot in the folder "/s.d/" does not
    // count as one, so ABC still gets PLY, and an empty name stays empty instead of becoming
    // ".PLY".
    const struct {
        const char *chosen, *saved;
    } cases[] = {
        { "/s/ABC", "/s/ABC.PLY" },
        { "/s/WEEK.ply", "/s/WEEK.ply" },
        { "/s.d/ABC", "/s.d/ABC.PLY" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            ctables::tableFileName(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.saved));
}

} // namespace
