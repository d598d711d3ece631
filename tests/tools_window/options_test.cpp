/*
 * Runs the option commands of the main window against scripted dialogs and checks what each one
 * leaves behind: the logged questions, the session's fields, captions and numbered lines of
 * CONFIG.RGY. An answer has to be queued before the click, because the handler asks for it while
 * it runs. The log keeps growing within a test, so asked()[1] is the second question since
 * startSign() cleared it.
 */
#include "core/help/help_texts.h"
#include "tests/tools_window/tools_fixture.h"

namespace
{

QByteArray playLine(const QByteArray &file, int n)
{
    // Lines count from 1. chopped(1) drops the byte that a CR LF line end leaves before the
    // newline; it needs at least one byte, so n must name a line that exists.
    return file.split('\n').value(n - 1).chopped(1);
}

TEST_F(ToolsTest, ExtraDotsGoToTheCaptionAndThePlayFile)
{
    Form1Probe &w = startSign();
    ASSERT_TRUE(w.ADD1D.enabled());
    dialogs.answerInput(QStringLiteral("01,02"));
    w.ADD1D.click();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].prompt, texts::extraDotsPrompt);
    EXPECT_EQ(dialogs.asked()[0].title, texts::extraDotsTitle);
    EXPECT_EQ(dialogs.asked()[0].preset, QStringLiteral("00,00"));
    EXPECT_EQ(w.session.options.add_x.text(), QStringLiteral("01"));
    EXPECT_EQ(w.session.options.add_y.text(), QStringLiteral("02"));
    EXPECT_EQ(w.ADD1D.caption(), QStringLiteral("增加預覽框的點數[長(X),高(Y)]點{01,02}"));
    const QByteArray file = contents(QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(playLine(file, 17), "01");
    EXPECT_EQ(playLine(file, 18), "02");

    // The answer is cut at fixed places, not at the comma: the first two characters of "1,2" are
    // "1,", and nothing is left after the third, so the caption joins "1,", a comma and an empty
    // text to {1,,}.
    dialogs.answerInput(QStringLiteral("1,2"));
    w.ADD1D_Click();
    EXPECT_EQ(dialogs.asked()[1].preset, QStringLiteral("01,02"));
    EXPECT_EQ(w.ADD1D.caption(), QStringLiteral("增加預覽框的點數[長(X),高(Y)]點{1,,}"));
}

TEST_F(ToolsTest, CancellingAnOptionDialogChangesNothing)
{
    Form1Probe &w = startSign();
    const QByteArray before = contents(QStringLiteral("CONFIG.RGY"));
    const QString caption = w.ADD1D.caption();
    dialogs.cancelInput();
    w.ADD1D_Click();
    // An answer of blanks counts as a cancel, so red must stay at 040.
    dialogs.answerInput(QStringLiteral("   "));
    w.BZRGB_Click();
    EXPECT_EQ(w.ADD1D.caption(), caption);
    EXPECT_EQ(w.session.thresholds.min_r.text(), QStringLiteral("040"));
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), before);
}

TEST_F(ToolsTest, MinimumColoursTakeTheirFixedPlaces)
{
    Form1Probe &w = startSign();
    ASSERT_TRUE(w.BZRGB.enabled());
    dialogs.answerInput(QStringLiteral("R=001/G=002/B=003"));
    w.BZRGB.click();
    EXPECT_EQ(dialogs.asked()[0].prompt, texts::minColourPrompt);
    EXPECT_EQ(dialogs.asked()[0].title, texts::minColourTitle);
    EXPECT_EQ(dialogs.asked()[0].preset, QStringLiteral("R=040/G=040/B=040"));
    const QByteArray file = contents(QStringLiteral("CONFIG.RGY"));
    EXPECT_EQ(playLine(file, 11), "001");
    EXPECT_EQ(playLine(file, 12), "002");
    EXPECT_EQ(playLine(file, 13), "003");
    // A place without a number keeps the value it had.
    dialogs.answerInput(QStringLiteral("xx100xxxxxx200"));
    // Counting from 0, the places are 2-4 for red, 8-10 for green and 14-16 for blue. Here they
    // hold "100", "xxx" and nothing: the 200 sits at 11-13, between two places, and is ignored.
    w.BZRGB_Click();
    EXPECT_EQ(w.session.thresholds.min_r.text(), QStringLiteral("100"));
    EXPECT_EQ(w.session.thresholds.min_g.text(), QStringLiteral("002"));
    EXPECT_EQ(w.session.thresholds.min_b.text(), QStringLiteral("003"));
}

TEST_F(ToolsTest, HiddenAutoConnectFlagIsStoredAtOnce)
{
    Form1Probe &w = startSign();
    EXPECT_FALSE(w.ZDQD.visible());
    EXPECT_FALSE(w.ZDQD.checked());
    w.ZDQD.click();
    EXPECT_TRUE(w.ZDQD.checked());
    EXPECT_EQ(playLine(contents(QStringLiteral("CONFIG.RGY")), 16), "ZDQD=TRUE");
    // The handler flips the flag itself, so a direct call after the click turns TRUE back into
    // FALSE.
    w.ZDQD_Click();
    EXPECT_EQ(playLine(contents(QStringLiteral("CONFIG.RGY")), 16), "ZDQD=FALSE");
}

TEST_F(ToolsTest, HelpShowsTwoBoxesInTurn)
{
    Form1Probe &w = startSign();
    ASSERT_TRUE(w.HELPED.enabled());
    w.HELPED.click();
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("請 閱 讀 1/2..."));
    EXPECT_EQ(dialogs.asked()[1].title, QStringLiteral("請 閱 讀 2/2 ..."));
    const QString first = dialogs.asked()[0].prompt;
    // The break count together with the exact start and end texts pins where the help is split:
    // item 8 closes the first box and item 9 opens the second.
    EXPECT_EQ(first.count(QStringLiteral("\r\n")), 10);
    EXPECT_TRUE(first.endsWith(
        QStringLiteral("8,系統自帶的[CONFIG.RGY,SEND.RTF,SEND.SET]文件不要刪掉;\r\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("上面是文字圖片演示區;  \r\n2,")));
    const QString second = dialogs.asked()[1].prompt;
    EXPECT_EQ(second.count(QStringLiteral("\r\n")), 8);
    EXPECT_TRUE(second.startsWith(QStringLiteral("9,如要連發FLASH(.SWF文件),")));
    EXPECT_EQ(dialogs.asked()[1].buttons, forms::MessageButtons::Ok);
}

} // namespace
