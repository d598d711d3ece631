// The clock font download: the length bytes, the progress texts, the stop at the 1000-byte
// mark, the end marker, and the checks made before the first byte.
#include "core/blocks/texts.h"
#include "core/texts.h"
#include "tests/form2/settings_fixture.h"

namespace
{

// Works on FONT.BIN in the sign folder and a fake port that records what is written. A test calls
// startFont(), clicks Command27 and compares the port's bytes with the head, font code, three
// length bytes, data and end marker.
class FontDownload : public SettingsWindowTest
{
protected:
    // The file is written before Text3 names it, because a path without a file is replaced by the
    // folder's clock font. The link is changed after start(), which sets mark parity. sm is
    // cleared last, so it holds only what the test's own actions show.
    Form2Probe &startFont(const QByteArray &font)
    {
        put(QStringLiteral("FONT.BIN"), font);
        Form2Probe &f = start();
        window->session.link.setCHECK(QStringLiteral("N"));
        window->session.link.setCOMSET(QStringLiteral("9600,N"));
        f.Text3.setText(path(QStringLiteral("FONT.BIN")));
        f.ZKLX.setText(QStringLiteral("16"));
        f.ZKYS.setText(QStringLiteral("0"));
        endWaitsAtOnce();
        sm.clear();
        return f;
    }

    // Byte i is the low byte of i * 7, for example 259 - 256 = 3 for i = 37. The pattern repeats
    // only after 256 bytes, so a lost or doubled block of 1000 bytes shifts it and shows in the
    // comparison.
    static QByteArray fontOf(int size)
    {
        QByteArray b(size, '\0');
        for (int i = 0; i < size; ++i)
            b[i] = char(i * 7);
        return b;
    }
};

TEST_F(FontDownload, AnEmptyFile)
{
    Form2Probe &f = startFont(QByteArray());
    f.Command27.click();
    // 10 is font code 16 in hex, followed by a length of zero. An empty font still gets its head,
    // length and end marker.
    EXPECT_EQ(port->written(), frameHead(1, true, 0x5A) + QByteArray::fromHex("10 000000 fe"));
    EXPECT_EQ(
        sm, QStringList({ texts::fontSending, QStringLiteral("SEND: 0/0byte"), texts::fontSent }));
    // The 300 ms wait follows the length bytes; the 500 ms one belongs to the closing step, and a
    // stopped download does not reach it.
    EXPECT_EQ(waited, QStringList({ "settings 300", "settings 500" }));
    // The end marker goes on the port opened again with the address settings.
    const QList<sim::PortEvent> writes = port->writes();
    EXPECT_EQ(writes.last().bytes, QByteArray::fromHex("fe"));
    EXPECT_EQ(port->openCount(), 2);
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(dialogs.beeps(), 0);
}

// 70000 is 0x011170, that is 1 * 65536 + 4464. It needs all three length bytes and each is
// different, so a wrong byte order cannot pass.
TEST_F(FontDownload, LengthBytesAndProgressEvery1000Bytes)
{
    const QByteArray font = fontOf(70000);
    Form2Probe &f = startFont(font);
    f.Command27.click();
    EXPECT_EQ(port->written(),
        frameHead(1, true, 0x5A) + QByteArray::fromHex("10 011170") + font
            + QByteArray::fromHex("fe"));
    QStringList expected { texts::fontSending };
    for (int i = 1000; i <= 70000; i += 1000)
        expected << QStringLiteral("SEND: %1/70000byte").arg(i);
    // The last byte is a mark: the closing progress text is the same and SM does not change.
    expected << texts::fontSent;
    EXPECT_EQ(sm, expected);
}

// The length bytes still announce 70000, but only 2000 bytes follow: the stop is asked for just
// after mark 1000 and obeyed at mark 2000.
TEST_F(FontDownload, AStopEndsAtTheNextMarkWithoutTheEndMarker)
{
    const QByteArray font = fontOf(70000);
    Form2Probe &f = startFont(font);
    f.ZKYS.setText(QStringLiteral("1"));
    // The operator double-clicks the pause box while byte 1001 goes out.
    QObject::connect(&f.SM, &forms::TextBox::changed, &f, [&f] {
        // This handler runs inside the sender's own change of SM. The zero timer puts the
        // double-click off until the sender next lets events run, as a real click would arrive.
        if (f.SM.text() == QStringLiteral("SEND: 1000/70000byte"))
            QTimer::singleShot(0, &f, [&f] { f.ZKYS_DblClick(); });
    });
    f.Command27.click();
    EXPECT_EQ(port->written(),
        frameHead(1, true, 0x5A) + QByteArray::fromHex("10 011170") + font.left(2000));
    EXPECT_EQ(f.SM.text(), QStringLiteral("SEND: 2000/70000byte"));
    // Only the first wait took place; the 500 ms wait of a completed download is missing, along
    // with the end marker.
    EXPECT_EQ(waited, QStringList({ "settings 300" }));
    EXPECT_FALSE(port->isOpen());
}

// Sets itself up without startFont(), because endWaitsAtOnce() would end the very wait in which
// the file has to be cut.
TEST_F(FontDownload, AFileThatShrinksDuringTheSendStopsItWithAClearText)
{
    const QByteArray font = fontOf(3000);
    put(QStringLiteral("FONT.BIN"), font);
    Form2Probe &f = start();
    window->session.link.setCHECK(QStringLiteral("N"));
    window->session.link.setCOMSET(QStringLiteral("9600,N"));
    f.Text3.setText(path(QStringLiteral("FONT.BIN")));
    f.ZKYS.setText(QStringLiteral("0"));
    // The file loses its second half while the download waits after the length bytes.
    QTimer during;
    during.setInterval(0);
    QObject::connect(&during, &QTimer::timeout, [&] {
        // An enabled Timer1 means the download is in its wait: the length 3000 (0bb8) has already
        // gone out, the data has not. Switching the timer off after the resize ends the wait, so
        // the cut happens once and at a known point.
        if (f.Timer1.enabled()) {
            QFile file(path(QStringLiteral("FONT.BIN")));
            ASSERT_TRUE(file.resize(1500));
            f.Timer1.setEnabled(false);
        }
    });
    during.start();
    f.Command27.click();
    // The 1500 bytes that could still be read are sent and no end marker follows, so the block
    // stays shorter than its announced length.
    EXPECT_EQ(port->written(),
        frameHead(1, true, 0x5A) + QByteArray::fromHex("10 000bb8") + font.left(1500));
    EXPECT_EQ(f.SM.text(), texts::fontReadFailed);
    EXPECT_FALSE(port->isOpen());
    // The failure path has to release the link guard as well as close the port.
    EXPECT_FALSE(window->linkGuard().busy());
}

// Each case spoils one input after a good startFont(). The click must then show exactly one text
// and leave the port unopened.
TEST_F(FontDownload, ChecksBeforeTheFirstByte)
{
    const struct {
        const char *what;
        std::function<void(Form2Probe &, FontDownload &)> set;
        // Left empty where only the number of texts is checked, not the wording.
        QString status;
    } cases[] = {
        { "font code 999",
            [](Form2Probe &f, FontDownload &) { f.ZKLX.setText(QStringLiteral("999")); },
            QString() },
        { "no font file",
            [](Form2Probe &f, FontDownload &t) {
                // Both files have to go: with only FONT.BIN removed, the clock font could take its
                // place and the send would go ahead.
                QFile::remove(t.path(QStringLiteral("FONT.BIN")));
                QFile::remove(t.path(QStringLiteral("j_q.bin")));
                f.Text3.setText(t.path(QStringLiteral("FONT.BIN")));
            },
            texts::fontMissing },
    };
    for (const auto &c : cases) {
        Form2Probe &f = startFont(fontOf(10));
        c.set(f, *this);
        // Drops texts shown while the case was being set up, so the count below is that of the
        // click alone.
        sm.clear();
        f.Command27.click();
        EXPECT_EQ(port->openCount(), 0) << c.what;
        EXPECT_EQ(port->writeCount(), 0) << c.what;
        ASSERT_EQ(sm.size(), 1) << c.what;
        if (!c.status.isEmpty())
            EXPECT_EQ(sm.last(), c.status) << c.what;
        EXPECT_EQ(dialogs.beeps(), 0) << c.what;
        // Ends this case's window before the next is built; assigning over it would construct the
        // new one while the old still lived. port is a plain pointer to what the settings window
        // owns, so it must be read before this.
        window.reset();
    }
}

// The dialog offers the clock font's name, trailing space included, but Text3 and the length shown
// come from the file that is picked.
TEST_F(FontDownload, ChoosingTheFileShowsItsLength)
{
    Form2Probe &f = startFont(fontOf(1234));
    dialogs.answerOpenFile(path(QStringLiteral("FONT.BIN")));
    f.Command26.click();
    ASSERT_FALSE(dialogs.asked().isEmpty());
    const auto &q = dialogs.asked().last();
    EXPECT_EQ(q.file.fileName, folder() + QStringLiteral("j_q.bin "));
    EXPECT_EQ(q.file.filter, QStringLiteral("字庫文件(*.BIN)|*.BIN"));
    EXPECT_EQ(q.file.title, QStringLiteral("先放字庫文件到程序目錄下! "));
    EXPECT_EQ(f.Text3.text(), path(QStringLiteral("FONT.BIN")));
    EXPECT_EQ(f.SM.text(), QStringLiteral("字庫文件= 1234 字節"));

    // Cancelled: the preset comes back and nothing changes.
    dialogs.cancelOpenFile();
    // A marker text: a length written in spite of the cancel would replace it.
    f.SM.setText(QStringLiteral("0000"));
    f.Command26.click();
    EXPECT_EQ(f.Text3.text(), path(QStringLiteral("FONT.BIN")));
    EXPECT_EQ(f.SM.text(), QStringLiteral("0000"));
}

// The replacement happens as soon as the text changes, with no send needed.
TEST_F(FontDownload, APathThatNamesNoFileBecomesTheFoldersClockFont)
{
    Form2Probe &f = startFont(fontOf(1));
    f.Text3.setText(path(QStringLiteral("nothing.bin")));
    EXPECT_EQ(f.Text3.text(), folder() + QStringLiteral("j_q.bin"));
}

// The sign folders come with "J_Q.BIN", the name the tooltips give.
TEST_F(FontDownload, TheFoldersClockFontIsFoundInAnyLetterCase)
{
    Form2Probe &f = startFont(fontOf(1));
    put(QStringLiteral("J_Q.BIN"), QByteArray::fromHex("0a0b0c"));
    f.Text3.setText(path(QStringLiteral("nothing.bin")));
    // The box takes the name as it is spelt on disk, so the file also opens where letter case
    // matters.
    EXPECT_EQ(f.Text3.text(), folder() + QStringLiteral("J_Q.BIN"));
    sm.clear();
    f.Command27.click();
    EXPECT_EQ(
        port->written(), frameHead(1, true, 0x5A) + QByteArray::fromHex("10 000003 0a0b0c fe"));
    EXPECT_EQ(sm.last(), texts::fontSent);
}

} // namespace
