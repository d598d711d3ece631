/*
 * Saves the preview as a page's picture in two ways and checks the file, the page's record and the
 * dialogs. BCTP writes the picture as shown, BCTP1 a lit version in which the minimum colours
 * decide what stays on. Both ask for a name first, and a good one ends up in the record of the
 * page that is selected. The lit files are compared by bytes, so size, row order and colour order
 * are all fixed here.
 */
#include "core/drawing/drawing_texts.h"
#include "tests/tools_window/tools_fixture.h"

namespace
{

// Reads four bytes, lowest first: B6 01 00 00 gives 438. The uint8_t casts keep bytes from 0x80 up
// from turning negative, and the top byte is widened before its shift so that it cannot overflow
// an int.
uint32_t le32(const QByteArray &b, int at)
{
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16
        | uint32_t(uint8_t(b[at + 3])) << 24;
}

TEST_F(ToolsTest, ShownPictureBecomesThePagesPicture)
{
    Form1Probe &w = startSign();
    w.VScroll2.setValue(7);
    // Canvas colours carry red in the lowest byte, so 255 is pure red.
    w.Picture1.canvas().pset(3, 2, 255);
    dialogs.clear();
    dialogs.answerInput(QStringLiteral("P7"));
    ASSERT_TRUE(w.BCTP.enabled());
    w.BCTP.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt, texts::bmpNamePrompt);
    EXPECT_EQ(dialogs.asked()[0].title, texts::bmpNameTitle);
    EXPECT_EQ(dialogs.asked()[0].preset, QStringLiteral("P7"));
    ASSERT_TRUE(exists(QStringLiteral("P7.BMP")));
    QImage saved(path(QStringLiteral("P7.BMP")));
    EXPECT_EQ(saved.size(), QSize(64, 32));
    EXPECT_EQ(saved.pixelColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(w.LabBMP.caption(), QStringLiteral("P7.BMP"));
    // The record holds names filled with spaces to eight characters.
    EXPECT_EQ(w.desk.readRecord(7)->bmpName(), QStringLiteral("P7      "));
    EXPECT_EQ(w.status(), texts::bmpSavedStatus + w.PPATH + QStringLiteral("P7.BMP"));
    EXPECT_EQ(w.cy.text(), QStringLiteral("7"));
}

TEST_F(ToolsTest, CancelOrARefusedNameSavesNothing)
{
    Form1Probe &w = startSign();
    w.VScroll2.setValue(2);
    const QString before = w.desk.readRecord(2)->bmpName();
    dialogs.clear();
    dialogs.cancelInput();
    w.BCTP_Click();
    dialogs.answerInput(QStringLiteral("ABCDEFGHI"));
    w.BCTP1_Click();
    dialogs.answerInput(QStringLiteral("../P2"));
    w.BCTP_Click();
    EXPECT_EQ(dialogs.prompts().mid(2, 1), QStringList { texts::bmpNameTooLong });
    // Three questions and two refusals: the cancel adds one prompt, the nine-letter name two, and
    // "../P2" two, although it is short enough.
    EXPECT_EQ(dialogs.prompts().size(), 5);
    EXPECT_FALSE(exists(QStringLiteral(".BMP")));
    EXPECT_FALSE(exists(QStringLiteral("ABCDEFGHI.BMP")));
    EXPECT_EQ(w.desk.readRecord(2)->bmpName(), before);
}

TEST_F(ToolsTest, LitPictureOfASmallSignByteForByte)
{
    Form1Probe &w = startSign("16", "008");
    w.session.thresholds.min_r = w.session.thresholds.min_g = w.session.thresholds.min_b
        = QStringLiteral("040");
    Canvas &c = w.Picture1.canvas();
    c.pset(0, 7, 40 | 41 << 8 | 255 << 16); // bottom row: the first dots of the file
    c.pset(1, 7, 255);
    c.pset(15, 0, 0xFFFFFF); // top row: the last dot of the file
    dialogs.answerInput(QStringLiteral("LIT"));
    w.BCTP1_Click();
    const QByteArray file = contents(QStringLiteral("LIT.BMP"));
    // 16 dots of 3 bytes make a 48-byte row, which needs no padding; 8 rows are 384 bytes after
    // the 54 of the headers.
    ASSERT_EQ(file.size(), 54 + 384);
    EXPECT_EQ(file.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(file, 2), 438u);
    EXPECT_EQ(le32(file, 18), 16u);
    EXPECT_EQ(le32(file, 22), 8u);
    // Bytes run blue, green, red. In the first dot red 40 equals the minimum and goes dark, while
    // green 41 lies above it and keeps its value, 0x29.
    EXPECT_EQ(file.mid(54, 6), QByteArray("\xFF\x29\x00\x00\x00\xFF", 6));
    EXPECT_EQ(file.right(3), QByteArray("\xFF\xFF\xFF"));
    EXPECT_EQ(QImage(path(QStringLiteral("LIT.BMP"))).size(), QSize(16, 8));
    EXPECT_EQ(w.desk.readRecord(1)->bmpName(), QStringLiteral("LIT     "));

    w.session.options.swap_flag = 1;
    dialogs.answerInput(QStringLiteral("SWAP"));
    w.BCTP1_Click();
    // Offset 57 is the second dot, 54 + 3. With the flag set its red 255 lands in the green byte.
    EXPECT_EQ(contents(QStringLiteral("SWAP.BMP")).mid(57, 3), QByteArray("\x00\xFF\x00", 3));
}

TEST_F(ToolsTest, LitPictureOfALongSign)
{
    Form1Probe &w = startSign("1024", "032");
    dialogs.answerInput(QStringLiteral("LONG"));
    w.BCTP1_Click();
    const QByteArray file = contents(QStringLiteral("LONG.BMP"));
    // 1024 x 3 x 32 + 54. The width no longer fits one byte: 00 04 is 0x0400, lowest byte first.
    EXPECT_EQ(file.size(), 98358);
    EXPECT_EQ(file.mid(18, 2), QByteArray("\x00\x04", 2));
}

TEST_F(ToolsTest, LitPictureNeedsTheBlankTemplate)
{
    Form1Probe &w = startSign();
    // Must come after startSign(), which copies the template into the folder.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("CLR.BMP"))));
    dialogs.answerInput(QStringLiteral("P1"));
    w.BCTP1_Click();
    EXPECT_EQ(dialogs.prompts().last(), texts::bmpTemplateMissing);
    EXPECT_FALSE(exists(QStringLiteral("P1.BMP")));
}

} // namespace
