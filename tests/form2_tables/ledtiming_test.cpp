// The controller timing table area: the send and timing off with the end marker on the fake
// port, the refusals that send nothing, adding a line, clear, save and load.
#include "core/ctables/ctables_texts.h"
#include "core/ctables/timing_table.h"
#include "core/texts.h"
#include "tests/form2/settings_fixture.h"

namespace
{

using LedTiming = SettingsWindowTest;

// Fills each of the 100 places that has no line of its own. By the digit rule of the worked lines
// below it reads as 0___24:60_001-001.
const QByteArray kDefaultRecord = QByteArray::fromHex("0002040600000001000001");
// The same 11 digits as the default record, but with both page numbers 000.
const QByteArray kOffRecord = QByteArray::fromHex("0002040600000000000000");

// What a timing table block puts on the line after the frame head: the records and, on the
// port opened again with the address settings, 0xFE.
void expectEndMarker(const sim::FakePort &port)
{
    // Walks the port's event log backwards from its end. The ASSERT macros leave only this helper,
    // not the test that called it, so the checks after the call still run.
    const QList<sim::PortEvent> &events = port.events();
    ASSERT_GE(events.size(), 3);
    // Skips whatever follows the last write, such as the closing of the port.
    int last = int(events.size()) - 1;
    while (last >= 0 && events[last].kind != sim::PortEvent::Kind::Write)
        --last;
    ASSERT_GE(last, 2);
    EXPECT_EQ(events[last].bytes, QByteArray(1, char(0xFE)));
    // The marker goes out with mark parity, so it cannot share an opening with the records before
    // it.
    EXPECT_EQ(events[last].settings.parity, serial::Parity::Mark);
    // Finds the opening that the marker was written under, the nearest one before it.
    int open = last - 1;
    while (open >= 0 && events[open].kind != sim::PortEvent::Kind::Open)
        --open;
    ASSERT_GE(open, 1);
    // Between the records' write and that opening there must be a close. The expected order is
    // write, close, open, write; a port that was never closed in between leaves this false.
    bool closedBefore = false;
    for (int i = open - 1; i >= 0 && events[i].kind != sim::PortEvent::Kind::Write; --i)
        closedBefore = closedBefore || events[i].kind == sim::PortEvent::Kind::Close;
    EXPECT_TRUE(closedBefore);
}

TEST_F(LedTiming, DesignTableIsItsRecordAndNinetyNineDefaults)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    // The button is checked as usable once its frame is enabled; the tests below click it without
    // this step.
    f.Frame1.setEnabled(true);
    ASSERT_TRUE(f.Command4.enabled());
    f.Command4.click();
    const QByteArray expected = frameHead(1, false, 0xBB)
        + QByteArray::fromHex("0000000300000001000001") + kDefaultRecord.repeated(99)
        + QByteArray(1, char(0xFE));
    EXPECT_EQ(port->written().toHex(), expected.toHex());
    expectEndMarker(*port);
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_FALSE(port->isOpen());
    // No reply wait, no erase wait: only the parity switch.
    EXPECT_EQ(waited, QStringList({ "main 100" }));
}

TEST_F(LedTiming, RecordsOfTheWorkedLines)
{
    // Every character of a field gives its code less 0x30, so 'X' (0x58) gives 0x28 and is
    // accepted. The third table has no CR LF at its end and its line still counts. The empty table
    // sends no line of its own but still makes a full block of defaults.
    const struct {
        const char *table;
        QByteArray firstRecords;
        int sentLines;
    } cases[] = {
        { "1___08:15_010-012\r\n", QByteArray::fromHex("0100080105000100000102"), 1 },
        { "0___12:00_XXX-XXX\r\n", QByteArray::fromHex("0001020000282828282828"), 1 },
        { "0___00:00_000-000", QByteArray::fromHex("0000000000000000000000"), 1 },
        { "", QByteArray(), 0 },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        f.DS.setText(QString::fromLatin1(c.table));
        f.Command4.click();
        const QByteArray payload = port->written().mid(3);
        // 100 records of 11 bytes make 1100, and the end marker is one more. The size is asserted
        // first so that the slices below compare what they are meant to.
        ASSERT_EQ(payload.size(), 1101) << c.table;
        EXPECT_EQ(payload.left(11 * c.sentLines).toHex(), c.firstRecords.toHex()) << c.table;
        EXPECT_EQ(payload.mid(11 * c.sentLines, 1100 - 11 * c.sentLines),
            kDefaultRecord.repeated(100 - c.sentLines))
            << c.table;
    }
}

// The 20 lines past the hundredth are "x", which would be refused as too short if they were looked
// at. That the block goes out shows they are ignored, not checked.
TEST_F(LedTiming, LinesAfterTheHundredthAreNotSent)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    QString table;
    for (int i = 1; i <= 120; ++i)
        table += (i <= 100 ? QStringLiteral("1___08:15_010-012") : QStringLiteral("x")) + "\r\n";
    f.DS.setText(table);
    f.Command4.click();
    EXPECT_EQ(
        port->written().mid(3, 1100), QByteArray::fromHex("0100080105000100000102").repeated(100));
}

// The text "bad" could not be sent as a table, so the block going out proves that timing off does
// not read the DS box.
TEST_F(LedTiming, TimingOffSendsTheOffRecords)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    f.DS.setText(QStringLiteral("bad"));
    f.Command8.click();
    EXPECT_EQ(f.Text1.text(), texts::timingOffNote);
    EXPECT_EQ(port->written().toHex(),
        (frameHead(1, false, 0xBB) + kOffRecord.repeated(100) + QByteArray(1, char(0xFE))).toHex());
    expectEndMarker(*port);
    EXPECT_EQ(dialogs.beeps(), 1);
}

// The whole table is checked before the port is opened: a good first line is not sent when the
// second is bad.
TEST_F(LedTiming, LinesThatGiveNoByteSendNothing)
{
    // Lines and positions count from 1. In "0___0 :30_001-001" the blank is character 6; in
    // "0___00:30_001-00/" the slash is character 17, and its code 0x2f lies just below '0'. An
    // empty line between two others is refused as short, whereas the segment table repeats the
    // line before it.
    const struct {
        const char *table;
        QString shown;
    } cases[] = {
        { "0___00:30_001-001\r\n0___00:30_001\r\n", texts::refuseShortLine.arg(2) },
        { "0___00:30_001-001\r\n\r\n0___00:30_001-001\r\n", texts::refuseShortLine.arg(2) },
        { "0___0 :30_001-001\r\n", texts::refuseTimingChar.arg(1).arg(6) },
        { "0___00:30_001-00/\r\n", texts::refuseTimingChar.arg(1).arg(17) },
        { "0___00:30_001-00\xe5\xad\x97\r\n", texts::refuseTimingChar.arg(1).arg(17) },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        dialogs.clear();
        // The last table holds the UTF-8 bytes of one Chinese character, which must be decoded to
        // a single one for position 17 to come out.
        f.DS.setText(QString::fromUtf8(c.table));
        f.Command4.click();
        EXPECT_EQ(port->openCount(), 0) << c.table;
        EXPECT_EQ(port->writeCount(), 0) << c.table;
        EXPECT_EQ(f.SM.text(), c.shown) << c.table;
        EXPECT_EQ(dialogs.beeps(), 0) << c.table;
    }
}

TEST_F(LedTiming, BusyLineIsRefused)
{
    Form2Probe &f = start();
    const transfer::LinkGuard::Hold other = window->linkGuard().take();
    // Both senders must respect the hold. The log is cleared in each pass, so the two beeps belong
    // to that one click.
    for (forms::CommandButton *b : { &f.Command4, &f.Command8 }) {
        dialogs.clear();
        b->click();
        EXPECT_EQ(port->openCount(), 0);
        EXPECT_EQ(f.SM.text(), texts::portBusy);
        EXPECT_EQ(dialogs.beeps(), 2);
    }
}

// A port that does not open is told in the SM box without a beep, while a busy line gives two.
TEST_F(LedTiming, PortThatCannotOpenTakesTheFailurePath)
{
    Form2Probe &f = start();
    port->refuseOpen();
    f.Command4.click();
    EXPECT_EQ(f.SM.text(), texts::settingsPortError);
    EXPECT_EQ(port->writeCount(), 0);
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(LedTiming, AddALineThroughThreeQuestions)
{
    Form2Probe &f = start();
    f.DS.setText(QStringLiteral("0___00:30_001-001"));
    dialogs.cancelInput();
    dialogs.cancelInput();
    dialogs.cancelInput();
    f.Command6.click();
    EXPECT_EQ(f.DS.text(), QStringLiteral("0___00:30_001-001\r\n0___24:00_001-002\r\n"));
    ASSERT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(dialogs.asked()[0].prompt, texts::weekdayPrompt);
    EXPECT_EQ(dialogs.asked()[1].title, texts::timeTitle);
    EXPECT_EQ(dialogs.asked()[2].preset, texts::pagesDefault);

    dialogs.clear();
    dialogs.answerInput(QStringLiteral("1"));
    dialogs.answerInput(QStringLiteral("08:15"));
    // The pages 010-002 run backwards, so that question is put again and the next answer is taken.
    // This makes four questions instead of three.
    dialogs.answerInput(QStringLiteral("010-002"));
    dialogs.answerInput(QStringLiteral("010-012"));
    f.Command6.click();
    EXPECT_TRUE(f.DS.text().endsWith(QStringLiteral("\r\n1___08:15_010-012\r\n")));
    EXPECT_EQ(dialogs.asked().size(), 4);
}

// The first click is answered no and must leave the design line as it was; only the yes empties
// the box.
TEST_F(LedTiming, ClearAsksFirst)
{
    Form2Probe &f = start();
    dialogs.answerNo();
    f.Command7.click();
    EXPECT_EQ(f.DS.text(), QStringLiteral("0___00:30_001-001\r\n"));
    dialogs.answerYes();
    f.Command7.click();
    EXPECT_EQ(f.DS.text(), QString());
    EXPECT_EQ(dialogs.asked().last().prompt, texts::timingClearQuestion);
}

TEST_F(LedTiming, SaveThenLoadGivesTheSameText)
{
    Form2Probe &f = start();
    const QString table = QStringLiteral("0___00:30_001-001\r\n1___08:15_010-012\r\n");
    f.DS.setText(table);
    dialogs.answerSaveFile(path(QStringLiteral("WEEK")));
    f.Command9.click();
    // The name was chosen without an extension, and PLY is added. The file is opened without the
    // text flag, so its line ends are compared byte for byte.
    QFile file(path(QStringLiteral("WEEK.PLY")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), table.toLatin1());
    // Emptied first, so that the text found after the load can only have come from the file.
    f.DS.setText(QString());
    dialogs.answerOpenFile(path(QStringLiteral("WEEK.PLY")));
    f.Command10.click();
    EXPECT_EQ(f.DS.text(), table);
    EXPECT_EQ(dialogs.asked()[0].title, texts::timingSaveTitle);
    EXPECT_EQ(dialogs.asked()[0].file.filter, texts::ledTimingSaveFilter);
    EXPECT_EQ(dialogs.asked()[1].file.fileName, window->PPATH + texts::timingOpenPreset);
}

TEST_F(LedTiming, SaveCancelledWritesNothing)
{
    Form2Probe &f = start();
    dialogs.cancelSaveFile();
    f.Command9.click();
    // QDir matches name filters without regard to case, so a file ending in .ply would be caught
    // too.
    EXPECT_TRUE(QDir(folder()).entryList({ QStringLiteral("*.PLY") }, QDir::Files).isEmpty());
}

} // namespace
