/*
 * Checks the play file CONFIG.RGY, a list of values whose meaning depends on their line number, in
 * both directions between disk and the controls. Most tests put a file in the folder, start the
 * window or load it again, and then inspect controls, link settings and the block kept in memory.
 * Saving is tested from both windows by comparing bytes. The edge table changes one line at a
 * time, and the later tests cover short, missing and unwritable files.
 */
#include "main/texts.h"
#include "tests/main/window_fixture.h"

#include <functional>

namespace
{

// A play file in the writer's own form with every option away from its default.
QList<QByteArray> unusualLines()
{
    // The first 22 entries are the main window's lines and the other 41 the settings window's, 63
    // in all. Position decides meaning, so inserting or dropping one entry shifts every later
    // value to the wrong control.
    return { "5", "1024", "128", "3", "12", "7", "1", "1", "FILE:SEND", "19200,E", "100", "120",
        "130", "NO", "\\\\SIGNPC\\SHARE\\", "ZDQD=TRUE", "02", "04", "1", "1", "1", "9",
        // settings block
        "250", "800", "YTCK", "J_Q.BIN", "32", "7", "001", "000", "255", "004", "000", "012", "000",
        "020", "000", "029", "000", "042", "000", "051", "000", "13", "008", "008", "020", "002",
        "1", "3", "2", "4", "000", "017", "008", "032", "009", "017", "020", "032", "1024", "128",
        "16" };
}

// The parameter picks the file: true for the unusual lines, false for the play file that comes
// with the copied data.
class PlayFileRoundTrip : public WindowTest, public ::testing::WithParamInterface<bool>
{
};

// Read and written back with no change in between, a file in the writer's own form gives the
// same bytes, whether the main window or the settings window saves it.
TEST_P(PlayFileRoundTrip, GivesTheSameBytes)
{
    copyData();
    // The unusual lines name J_Q.BIN, so a file of that name is put in place before the window
    // starts.
    put(QStringLiteral("J_Q.BIN"), "font");
    const QByteArray given
        = GetParam() ? playFile(unusualLines()) : dataFile(QStringLiteral("CONFIG.RGY"));
    // Written before start, because starting the window reads the play file.
    put(QStringLiteral("CONFIG.RGY"), given);
    Form1Probe &w = start();
    w.SAVEPLAY1();
    EXPECT_TRUE(w.SAVEPLAY());
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), given);
    // Counted before the settings window saves, so the three beeps belong to the main window's
    // save.
    EXPECT_EQ(dialogs.beeps(), 3);
    // Emptied so that the match below can come only from the settings window's own save and not
    // from bytes left by the first one.
    put(QStringLiteral("CONFIG.RGY"), "");
    w.form2().Command32_Click();
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), given);
}

INSTANTIATE_TEST_SUITE_P(, PlayFileRoundTrip, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? "UnusualValues" : "TheDefaultPlayFile"; });

TEST_F(WindowTest, ReaderAppliesEveryLineToItsControl)
{
    copyData();
    put(QStringLiteral("CONFIG.RGY"), playFile(unusualLines()));
    Form1Probe &w = start();
    EXPECT_EQ(w.Combo3.text(), QStringLiteral("彩色類2行/5"));
    EXPECT_EQ(w.Combo1.list(10), QStringLiteral("時鍾顯示")); // mode list B
    EXPECT_EQ(w.session.link.portNumber, 3);
    EXPECT_TRUE(w.TXK3.checked());
    EXPECT_FALSE(w.TXK1.checked());
    EXPECT_EQ(w.pageState.curpage, 12);
    EXPECT_EQ(w.VScroll2.value(), 12);
    EXPECT_EQ(w.session.link.COD, 7);
    EXPECT_TRUE(w.YWSZ.checked());
    EXPECT_FALSE(w.ZWSZ.checked());
    EXPECT_TRUE(w.XS12.checked());
    EXPECT_EQ(w.session.link.DRUX(), QStringLiteral("19200"));
    EXPECT_EQ(w.session.link.CHECK(), QStringLiteral("E"));
    EXPECT_FALSE(w.FSDS.checked());
    EXPECT_FALSE(w.DSXX.enabled());
    EXPECT_EQ(w.FWQ.text(), QStringLiteral("\\\\SIGNPC\\SHARE\\"));
    EXPECT_TRUE(w.ZDQD.checked());
    EXPECT_EQ(w.ADD1D.caption(), QStringLiteral("增加預覽框的點數[長(X),高(Y)]點[02,04]"));
    EXPECT_TRUE(w.HLJH.checked());
    EXPECT_TRUE(w.YSFS.checked());
    EXPECT_EQ(w.session.options.inv_flag, 1);
    EXPECT_TRUE(w.xy55aa.checked());
    EXPECT_EQ(w.Text2.text(), QStringLiteral("9"));
    Form2Probe &s = w.form2();
    EXPECT_EQ(s.CSYS.text(), QStringLiteral("250"));
    EXPECT_TRUE(s.ytck.value());
    EXPECT_FALSE(s.dnck.value());
    EXPECT_EQ(s.Combo3.listIndex(), 13);
    EXPECT_EQ(s.bak1.text(), QStringLiteral("2"));
    EXPECT_EQ(s.LEDX.text(), QStringLiteral("1024"));
    EXPECT_EQ(w.session.sign.HP.text(), QStringLiteral("16"));
    // Height 128 puts the bottom bar at 646 once start-up has applied the height rule.
    EXPECT_EQ(w.Frame1.widget()->y(), 646);
}

// Lines with rules of their own, each applied to a default play file.
struct EdgeCase {
    const char *name;
    // Counted from 1, as in the case names, while the list of lines counts from 0.
    int line;
    QByteArray text;
    // Runs on the started window, after the changed file has been read.
    std::function<void(Form1Probe &)> check;
};

class PlayFileEdges : public WindowTest, public ::testing::WithParamInterface<EdgeCase>
{
};

TEST_P(PlayFileEdges, Hold)
{
    copyData();
    QList<QByteArray> l = lines(dataFile(QStringLiteral("CONFIG.RGY")));
    l[GetParam().line - 1] = GetParam().text + "\r";
    put(QStringLiteral("CONFIG.RGY"), l.join('\n'));
    Form1Probe &w = start();
    GetParam().check(w);
}

const EdgeCase kEdges[] = {
    { "Line10WithParity", 10, "9600,M",
        [](Form1Probe &w) {
            EXPECT_EQ(w.session.link.DRUX(), QStringLiteral("9600"));
            EXPECT_EQ(w.session.link.CHECK(), QStringLiteral("M"));
            EXPECT_EQ(w.status(), QStringLiteral("波特率=9600,M,8,1"));
        } },
    { "Line10WithoutComma", 10, "19200",
        [](Form1Probe &w) {
            // With no comma the whole text is the baud, and the parity M completes the setting.
            EXPECT_EQ(w.session.link.DRUX(), QStringLiteral("19200"));
            EXPECT_EQ(w.session.link.COMSET(), QStringLiteral("19200,M"));
        } },
    { "Line10ParityWord", 10, "9600,none",
        [](Form1Probe &w) { EXPECT_EQ(w.session.link.COMSET(), QStringLiteral("9600,n")); } },
    { "Line10CommaFirst", 10, ",E",
        [](Form1Probe &w) {
            // A comma in first place does not split the text. All of ",E" becomes the baud, and M
            // is appended to give ",E,M".
            EXPECT_EQ(w.session.link.DRUX(), QStringLiteral(",E"));
            EXPECT_EQ(w.session.link.COMSET(), QStringLiteral(",E,M"));
        } },
    { "Line10Blank", 10, "  ",
        [](Form1Probe &w) {
            // A blank line leaves the baud at 9600 but empties the joined setting, so the status
            // has nothing before ",8,1" and the title stops after the port.
            EXPECT_EQ(w.session.link.DRUX(), QStringLiteral("9600"));
            EXPECT_EQ(w.session.link.COMSET(), QString());
            EXPECT_EQ(w.status(), QStringLiteral("波特率=,8,1"));
            EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("| COM1:")));
        } },
    { "Line4APortRefuses", 4, "99",
        [](Form1Probe &w) {
            // The name takes the number from the file although the port stays at 1, and so do the
            // tick and caption. The block still holds "99", so the line is not replaced by the
            // port in use.
            EXPECT_EQ(w.session.link.COMK, QStringLiteral("COM99"));
            EXPECT_EQ(w.session.link.portNumber, 1);
            EXPECT_TRUE(w.TXK1.checked());
            EXPECT_EQ(w.txk6.caption(), QStringLiteral("6~15_1"));
            EXPECT_EQ(w.mainBlockValues().at(3), QStringLiteral("99"));
        } },
    { "Line4Port12", 4, "12",
        [](Form1Probe &w) {
            EXPECT_EQ(w.session.link.portNumber, 12);
            // Ports above 5 have no menu item of their own; the number shows in the txk6 caption
            // instead.
            EXPECT_FALSE(w.TXK1.checked());
            EXPECT_EQ(w.txk6.caption(), QStringLiteral("6~15_12"));
        } },
    { "Line9EmptyStem", 9,
        "FILE:", [](Form1Probe &w) { EXPECT_EQ(w.session.textname, QString()); } },
    { "Line9TooShort", 9, "FILE",
        [](Form1Probe &w) {
            // The stem starts after the fifth character, whatever those five are: "file:ABC" gives
            // "ABC", and "FILE" has nothing left. The caption still shows the line as read.
            EXPECT_EQ(w.session.textname, QString());
            EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE"));
        } },
    { "Line9AnyPrefix", 9, "file:ABC",
        [](Form1Probe &w) { EXPECT_EQ(w.session.textname, QStringLiteral("ABC")); } },
    { "Line21TrailingBlank", 21, "1 ",
        [](Form1Probe &w) {
            // The line is compared as text, so "1 " with its blank is not "1" and the other item
            // of the pair gets the tick.
            EXPECT_FALSE(w.session.link.XY);
            EXPECT_TRUE(w.xypt.checked());
            EXPECT_FALSE(w.xy55aa.checked());
        } },
    { "Line14LowerCase", 14, "yes",
        [](Form1Probe &w) {
            // Lower-case "yes" is not accepted and has the same effect as "NO".
            EXPECT_FALSE(w.FSDS.checked());
            EXPECT_FALSE(w.DSXX.enabled());
        } },
    { "Line5NoPage", 5, "0",
        [](Form1Probe &w) {
            // Page 0 names no page: the page box shows 1 and page 1 is the current page.
            EXPECT_EQ(w.cy.text(), QStringLiteral("1"));
            EXPECT_EQ(w.pageState.curpage, 1);
            EXPECT_TRUE(w.desk.setFile.isOpen());
        } },
    { "Line7AnyNumber", 7, "2",
        [](Form1Probe &w) {
            EXPECT_TRUE(w.YWSZ.checked());
            // The item is ticked for 2 as it is for 1, but the block keeps the number read and not
            // a 1 made from the tick.
            EXPECT_EQ(w.mainBlockValues().at(6), QStringLiteral("2"));
        } },
    { "Line57Zero", 57, "0",
        [](Form1Probe &w) { EXPECT_EQ(w.form2().ZXQX0.text(), QStringLiteral("001")); } },
    { "Line63Empty", 63, "",
        [](Form1Probe &w) { EXPECT_EQ(w.session.sign.HP.text(), QStringLiteral("0")); } },
};

INSTANTIATE_TEST_SUITE_P(, PlayFileEdges, ::testing::ValuesIn(kEdges),
    [](const auto &info) { return std::string(info.param.name); });

// A line that is missing and has no default leaves its control as it was; the block in memory
// then holds what the control kept.
TEST_F(WindowTest, MissingLinesKeepTheirControlsAndLaterOnesTakeDefaults)
{
    copyData();
    Form1Probe &w = start();
    // Three lines replace the full file after the window has already loaded it, so the second load
    // meets controls that hold earlier values.
    put(QStringLiteral("CONFIG.RGY"), "2\r\n0128\r\n016\r\n");
    w.Form_Load();
    EXPECT_EQ(w.Combo3.listIndex(), 2);
    // "016" is read as a number, so its leading zero does not matter here.
    EXPECT_EQ(w.session.sign.scrlen, 16);
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:SEND"));
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    EXPECT_EQ(w.session.link.COMSET(), QStringLiteral("9600,M"));
    EXPECT_EQ(w.cy.text(), QStringLiteral("1"));
    EXPECT_EQ(w.FWQ.text(), QString());
    EXPECT_EQ(w.form2().JZCPU.text(), QStringLiteral("2*33"));
    EXPECT_EQ(w.form2().LEDX.text(), QStringLiteral("0160"));
    const QStringList block = w.CONFIG1.split(QStringLiteral("\r\n"));
    EXPECT_EQ(block.at(8), QStringLiteral("FILE:SEND"));
    EXPECT_EQ(block.at(9), QStringLiteral("9600,M"));
    EXPECT_EQ(block.at(10), QStringLiteral("040"));
    w.SAVEPLAY();
    const QList<QByteArray> saved = lines(contents(QStringLiteral("CONFIG.RGY")));
    ASSERT_EQ(saved.size(), 65);
    EXPECT_EQ(saved.at(49), QByteArray("2*33\r"));
    EXPECT_EQ(saved.at(62), QByteArray("0\r"));
}

// A play file that cannot be written leaves the old one whole, says so in the status line and
// gives none of the beeps that tell the operator it was saved.
TEST_F(WindowTest, AFailedSaveShowsAStatusAndNoBeeps)
{
    copyData();
    Form1Probe &w = start();
    // The folder does not exist, so the file cannot be created. The status gives the full path
    // with the backslash turned into a slash.
    w.CONFIG = QStringLiteral("NOFOLDER\\CONFIG.RGY");
    w.SAVEPLAY1();
    EXPECT_FALSE(w.SAVEPLAY());
    EXPECT_EQ(dialogs.beeps(), 0);
    EXPECT_EQ(
        w.status(), texts::playFileNotSaved + folder() + QStringLiteral("NOFOLDER/CONFIG.RGY"));
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), dataFile(QStringLiteral("CONFIG.RGY")));
}

TEST_F(WindowTest, TheSettingsWindowIsFilledOnceFromTheBlockInMemory)
{
    copyData();
    Form1Probe &w = start();
    // The value 255 is already set after start, before anything here opens the settings window.
    EXPECT_EQ(w.openform2, 255);
    // This text exists in the control and not in the block, so filling the window a second time
    // would overwrite 777.
    w.form2().CSYS.setText(QStringLiteral("777"));
    w.FDXXB_Click();
    EXPECT_EQ(w.form2().CSYS.text(), QStringLiteral("777"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp"))));
}

} // namespace

namespace
{

// A play file that cannot be read leaves every control whose line has no default as it was.
TEST_F(WindowTest, AMissingPlayFileKeepsTheSettingsWithoutDefaults)
{
    copyData();
    Form1Probe &w = start();
    // Removed after a normal start, so the second load finds no file while the controls still hold
    // the first load's values.
    QFile::remove(path(QStringLiteral("CONFIG.RGY")));
    w.Form_Load();
    EXPECT_EQ(w.Combo3.listIndex(), 0);
    EXPECT_EQ(w.Combo1.listCount(), 16);
    EXPECT_EQ(w.TextLEN.text(), QStringLiteral("0256"));
    EXPECT_EQ(w.session.link.COMSET(), QStringLiteral("9600,M"));
    EXPECT_EQ(w.FWQ.text(), QString());
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    // The text is loaded as well, since its name SEND does not depend on the play file being
    // there.
    EXPECT_TRUE(w.Rich1.text().startsWith(QStringLiteral("歡迎光臨")));
    EXPECT_EQ(w.status(), QStringLiteral("波特率=9600,M,8,1"));
}

} // namespace
