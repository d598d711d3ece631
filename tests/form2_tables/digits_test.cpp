// The digit-code area: the codes of SM on the fake port, the read-back's text, the continuous
// read's order of addresses and its stop, the refusals that send nothing.
#include "core/blocks/texts.h"
#include "core/ctables/ctables_texts.h"
#include "core/texts.h"
#include "tests/form2/settings_fixture.h"

namespace
{

using Digits = SettingsWindowTest;

// Each pass starts the window afresh and compares everything the port got, head and codes
// together, so one stray byte fails it. The box must keep its text, since a send reads SM and does
// not rewrite it.
TEST_F(Digits, CodesOfTheBoxUnderBothOptions)
{
    // With ascii off, a character from '0' upward goes out less 0x30: ':' is 0x3a and gives 0x0a,
    // 'A' is 0x41 and gives 0x11. The blank (0x20) and the comma (0x2c) lie below '0' and keep
    // their value. With ascii on, the character codes go out unchanged. The 300 fives come out as
    // 255 codes, and an empty box still sends the head.
    const struct {
        QString text;
        bool ascii;
        QByteArray codes;
    } cases[] = {
        { QStringLiteral("0123"), false, QByteArray::fromHex("00010203") },
        { QStringLiteral("0123"), true, QByteArray::fromHex("30313233") },
        { QStringLiteral(":;A"), false, QByteArray::fromHex("0a0b11") },
        { QStringLiteral(" ,9"), false, QByteArray::fromHex("202c09") },
        { QString(), false, QByteArray() },
        { QString(300, QLatin1Char('5')), false, QByteArray(255, char(5)) },
        { QString(55, QLatin1Char('7')), true, QByteArray(55, '7') },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        dialogs.clear();
        f.SM.setText(c.text);
        (c.ascii ? f.Option3 : f.Option4).setValue(true);
        f.Command1.click();
        EXPECT_EQ(port->written().toHex(), (frameHead(1, false, 0xDD) + c.codes).toHex())
            << c.text.toStdString();
        EXPECT_EQ(f.SM.text(), c.text);
        EXPECT_EQ(dialogs.beeps(), 1);
        EXPECT_FALSE(port->isOpen());
    }
}

// The flag XY alters the head alone: the box's "1" still goes out as the single byte 1. No option
// is set here, so this also shows that digit values are what the window sends by default.
TEST_F(Digits, PreambleWithTheProtocolFlag)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    window->session.link.XY = true;
    f.SM.setText(QStringLiteral("1"));
    f.Command1.click();
    EXPECT_EQ(port->written(), frameHead(1, true, 0xDD) + QByteArray(1, char(1)));
}

// One character that fits no single byte refuses the whole text, not just itself. The check comes
// before the port is opened, hence the open count of 0.
TEST_F(Digits, DoubleByteCharacterSendsNothingAndKeepsTheBox)
{
    Form2Probe &f = start();
    f.SM.setText(QStringLiteral("12字3"));
    f.Command1.click();
    EXPECT_EQ(port->openCount(), 0);
    EXPECT_EQ(f.SM.text(), QStringLiteral("12字3"));
    ASSERT_EQ(dialogs.asked().size(), 1);
    // The position in the message counts from 1: in "12字3" the refused character is the third.
    EXPECT_EQ(dialogs.asked()[0].prompt, texts::refuseDigitChar.arg(3));
    EXPECT_EQ(dialogs.beeps(), 0);
}

// Both failures ask through a message box, but they differ in their beeps: three when the port
// does not open, two when the line is already taken.
TEST_F(Digits, SendFailuresShowAMessageBox)
{
    {
        Form2Probe &f = start();
        port->refuseOpen();
        f.Command1.click();
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].prompt, texts::settingsPortError);
        EXPECT_EQ(dialogs.beeps(), 3);
        EXPECT_EQ(f.SM.text(), texts::settingsIdle);
    }
    {
        Form2Probe &f = start();
        // The dialog log belongs to the fixture and outlives a window, so the first block's prompt
        // and beeps must go before this block counts its own.
        dialogs.clear();
        // The hold needs a name so that it lives through the click; an unnamed result would be
        // destroyed at the end of this statement.
        const transfer::LinkGuard::Hold other = window->linkGuard().take();
        f.Command1.click();
        ASSERT_EQ(dialogs.asked().size(), 1);
        EXPECT_EQ(dialogs.asked()[0].prompt, texts::portBusy);
        EXPECT_EQ(dialogs.beeps(), 2);
        EXPECT_EQ(port->openCount(), 0);
    }
}

// The answer appears in SM as decimal values, each with a comma after it, the last one too. An
// answer too short to use and no answer at all give the same text, and the beeps and waits are the
// same in every case.
TEST_F(Digits, ReadBackShowsWhatArrived)
{
    // Four bytes are enough to be shown and three are not: 55 aa 01 05 becomes 85,170,1,5, while
    // 55 aa 01 counts as no answer. Longer answers are shown whole, as the seven-byte case proves.
    const struct {
        QByteArray answer;
        QString shown;
    } cases[] = {
        { QByteArray::fromHex("55aa0105"), QStringLiteral("85,170,1,5,") },
        { QByteArray::fromHex("55aa01"), texts::readBackNone },
        { QByteArray(), texts::readBackNone },
        { QByteArray::fromHex("00ff1020304050"), QStringLiteral("0,255,16,32,48,64,80,") },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        dialogs.clear();
        waited.clear();
        // Bytes that came before the header are not the answer.
        port->receive(QByteArray::fromHex("99"));
        // The 3 is the length of the read-back's head, so the reply falls due once the head is
        // out. The 99 received earlier would show up as a leading "153," if it were not dropped.
        if (!c.answer.isEmpty())
            port->scriptReply(c.answer, 3);
        f.Command2.click();
        EXPECT_EQ(port->written(), frameHead(1, false, 0xEE));
        EXPECT_EQ(f.SM.text(), c.shown) << c.answer.toHex().constData();
        EXPECT_EQ(waited, QStringList({ "main 100", "settings 500" }));
        EXPECT_EQ(dialogs.beeps(), 2);
        EXPECT_FALSE(port->isOpen());
    }
}

// Unlike the send of Command1, a read-back reports a port that does not open in the SM box itself
// and without a beep.
TEST_F(Digits, ReadBackPortFailureInTheBox)
{
    Form2Probe &f = start();
    port->refuseOpen();
    f.Command2.click();
    EXPECT_EQ(f.SM.text(), texts::settingsPortError);
    EXPECT_EQ(dialogs.beeps(), 0);
}

// The addresses of the read-backs in the order they went out.
QList<int> polledAddresses(const sim::FakePort &port)
{
    QList<int> out;
    const QByteArray w = port.written();
    // Each read-back puts three bytes on the line with the address first, so the step is 3 and an
    // incomplete tail is left out. The cast to quint8 matters where char is signed: address 254
    // would otherwise come out as -2.
    for (int i = 0; i + 2 < w.size(); i += 3)
        out << quint8(w.at(i));
    return out;
}

// The read runs inside the click of Command3, so the stop has to come from a handler that fires
// while it is running. After the last address the sweep begins again at the first.
TEST_F(Digits, ContinuousReadSweepsUntilStopped)
{
    // The box is emptied at the start of each sweep, so lastLines counts the reads of the last
    // sweep only. Seven reads over 1 to 3 make two full sweeps and one read of a third, which
    // leaves 1 line; four reads over 254 to 255 leave 2.
    const struct {
        const char *answer;
        int reads;
        QList<int> order;
        int lastLines;
    } cases[] = {
        { "001~003", 7, { 1, 2, 3, 1, 2, 3, 1 }, 1 },
        { "005~005", 3, { 5, 5, 5 }, 1 },
        { "254~255", 4, { 254, 255, 254, 255 }, 2 },
    };
    for (const auto &c : cases) {
        Form2Probe &f = start();
        endWaitsAtOnce();
        dialogs.clear();
        waited.clear();
        f.halt_flag = 255; // left from an earlier stop: the read clears it
        int reads = 0;
        // A text ending in CR LF marks a finished read, and the stop is clicked at the wanted one.
        // The handler borrows reads and c by reference, so it is good for this pass only.
        QObject::connect(&f.Text1, &forms::TextBox::changed, &f, [&] {
            if (f.Text1.text().endsWith(QStringLiteral("\r\n")) && ++reads == c.reads)
                f.Command21.click();
        });
        dialogs.answerInput(QString::fromLatin1(c.answer));
        f.Command3.click();
        EXPECT_EQ(polledAddresses(*port), c.order) << c.answer;
        // The session keeps the last address polled, while the address box PH still shows the one
        // it had before the read.
        EXPECT_EQ(window->session.link.COD, c.order.last()) << c.answer;
        EXPECT_EQ(window->PH.text(), QStringLiteral("1")) << c.answer;
        // No reply is scripted, so each finished read adds the line for no answer.
        EXPECT_EQ(f.Text1.text(), QString(texts::readBackNone + "\r\n").repeated(c.lastLines))
            << c.answer;
        EXPECT_TRUE(f.Text1.visible());
        EXPECT_TRUE(f.Frame3.visible());
        EXPECT_FALSE(port->isOpen());
        // Each read-back's own wait, then the pause after it, but none after the stop.
        QStringList waits;
        for (int i = 0; i < c.reads; ++i)
            waits << "main 100"
                  << "settings 500"
                  << "settings 100";
        // Three waits a read less the final pause: 3 reads leave 8 entries and 7 reads leave 20.
        waits.removeLast();
        EXPECT_EQ(waited, waits) << c.answer;
    }
}

TEST_F(Digits, ContinuousReadLogsEachAnswer)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    // The second argument counts the bytes written so far: the first answer is due after one head
    // of 3 bytes, the second after two heads, 6 bytes. Both addresses belong to one sweep, so both
    // lines are still in the box at the stop.
    port->scriptReply(QByteArray::fromHex("55aa0105"), 3);
    port->scriptReply(QByteArray::fromHex("55aa0206"), 6);
    int reads = 0;
    QObject::connect(&f.Text1, &forms::TextBox::changed, &f, [&] {
        if (f.Text1.text().endsWith(QStringLiteral("\r\n")) && ++reads == 2)
            f.Command21.click();
    });
    dialogs.answerInput(QStringLiteral("001~002"));
    f.Command3.click();
    EXPECT_EQ(f.Text1.text(), QStringLiteral("85,170,1,5,\r\n85,170,2,6,\r\n"));
}

// The four answers fail in different ways: the start above the end, numbers without three digits,
// an end that does not fit the one address byte, and no digits at all.
TEST_F(Digits, RangesWithoutAnEndAreRefused)
{
    for (const char *answer : { "004~001", "1~4", "250~300", "abc~def" }) {
        Form2Probe &f = start();
        dialogs.clear();
        // None of the answers contains 9, so a refused range that still touched the address would
        // be noticed.
        window->session.link.COD = 9;
        dialogs.answerInput(QString::fromLatin1(answer));
        f.Command3.click();
        EXPECT_EQ(port->openCount(), 0) << answer;
        EXPECT_EQ(window->session.link.COD, 9) << answer;
        // The first entry is the range question itself and the second is the refusal.
        ASSERT_EQ(dialogs.asked().size(), 2) << answer;
        EXPECT_EQ(dialogs.asked()[1].prompt, texts::refuseRange) << answer;
    }
}

// Cancelling leaves Frame3 hidden, which a running read shows, but Text1 is visible either way.
TEST_F(Digits, CancelledRangeReadsNothing)
{
    Form2Probe &f = start();
    dialogs.cancelInput();
    f.Command3.click();
    EXPECT_EQ(port->openCount(), 0);
    EXPECT_TRUE(f.Text1.visible());
    EXPECT_FALSE(f.Frame3.visible());
    EXPECT_EQ(dialogs.asked()[0].prompt, texts::rangePrompt);
    EXPECT_EQ(dialogs.asked()[0].title, texts::rangeTitle);
    EXPECT_EQ(dialogs.asked()[0].preset, texts::rangeDefault);
}

} // namespace
