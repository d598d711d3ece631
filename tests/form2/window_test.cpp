// The settings window as a whole: its areas, what cannot close it, the send delays, saving and
// the main window's menus with the access code.
#include "tests/form2/settings_fixture.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace
{

using Window = SettingsWindowTest;

// Closing is refused, and the window's own button Command22 hides it instead. Frame1 stays
// disabled until the menu DSXX is used.
TEST_F(Window, AtStartTheSendDelaysHoldTheirPresetsAndTheWindowCannotBeClosed)
{
    Form2Probe &f = start();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("SETORVA參數設置"));
    EXPECT_EQ(f.CSYS.text(), QStringLiteral("100"));
    EXPECT_EQ(f.HCYS.text(), QStringLiteral("400"));
    EXPECT_TRUE(f.dnck.value());
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // A new close event counts as accepted, so finding it not accepted proves that the window
    // refused it. sendEvent() returns only after delivery, so the result can be read at once.
    QCloseEvent close;
    QCoreApplication::sendEvent(&f, &close);
    EXPECT_FALSE(close.isAccepted());
    // The start-up's segment-table menu showed the window with its frame enabled.
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Frame4.enabled());
    EXPECT_FALSE(f.Frame1.enabled());
    f.Command22.click();
    EXPECT_FALSE(f.isVisible());
}

// Pins captions to the character, spaces included, together with the enabled state at start. A
// caption or state changed on purpose has to be changed in these tables too.
TEST_F(Window, EveryAreaIsInPlaceAndTheLaterAreasWaitForTheirCommands)
{
    Form2Probe &f = start();
    const struct {
        forms::CommandButton *button;
        const char *caption;
        bool enabled;
    } buttons[] = {
        { &f.Command1, "發送", true },
        { &f.Command2, "讀回", true },
        { &f.Command3, "連續讀", true },
        { &f.Command21, "停止", true },
        { &f.Command26, "調入", true },
        { &f.Command27, "發送", true },
        { &f.Command18, "查 看", true },
        { &f.Command29, "發送", true },
        { &f.Command31, "發LED屬性", true },
        { &f.Command33, "查看分區", true },
        { &f.Command34, "發送分區", true },
        { &f.Command28, "計算延時", true },
        { &f.Command24, "退出等待", true },
        { &f.Command30, "保存", true },
        { &f.Command19, "調入", true },
        { &f.Command20, "保存", true },
        { &f.Command23, "發送", true },
        { &f.Command25, "清空", true },
        { &f.Command22, "關閉", true },
        { &f.Command12, "保存", true },
        { &f.Command13, "調入", true },
        { &f.Command14, "解除屏蔽", true },
        { &f.Command15, "按下啟動", true },
        { &f.Command16, "增加1行", true },
        { &f.Command4, "發送", false },
        { &f.Command6, "增加1行", false },
        { &f.Command7, "清空", false },
        { &f.Command8, "取消定時", false },
        { &f.Command9, "保存", false },
        { &f.Command10, "調入", false },
        { &f.Command32, "保存", true },
        { &f.Command35, "發所有參數", true },
        { &f.Command36, "關閉", false },
        { &f.Command11, "read LED Properties", false },
    };
    // The captions are UTF-8 literals, hence fromUtf8. The control's name goes into the message
    // because all rows share the same two checks.
    for (const auto &b : buttons) {
        EXPECT_EQ(b.button->caption(), QString::fromUtf8(b.caption))
            << b.button->name().toStdString();
        EXPECT_EQ(b.button->enabled(), b.enabled) << b.button->name().toStdString();
    }
    EXPECT_FALSE(f.Command36.visible());
    const struct {
        forms::Frame *frame;
        const char *caption;
    } frames[] = {
        { &f.Frame2, "數字碼操作" },
        { &f.Frame5, "下載 時鐘 / 漢字 字庫" },
        { &f.TX00, "發送延時" },
        { &f.Frame4, "下載信息分段表(FD.PLY)" },
        { &f.Frame3, "電腦定時設置" },
        { &f.Frame1, "LED定時表下載" },
    };
    for (const auto &fr : frames)
        EXPECT_EQ(fr.frame->caption(), QString::fromUtf8(fr.caption))
            << fr.frame->name().toStdString();
    EXPECT_EQ(f.Label20.caption(), QStringLiteral("    計算存儲量"));
    EXPECT_EQ(f.Label16.caption(), QStringLiteral("翻頁區"));
    EXPECT_EQ(f.Label19.caption(), QStringLiteral("主顯區"));
    EXPECT_EQ(f.FYQXY.toolTipText(), QStringLiteral("點擊 這選擇翻頁區"));
    EXPECT_EQ(f.ZXQXY.toolTipText(), QStringLiteral("點擊這 選擇主顯區"));
    EXPECT_EQ(f.Command35.toolTipText(), QStringLiteral("發:分區+屬性+時鐘+字庫"));
    EXPECT_EQ(f.Command28.toolTipText(), QStringLiteral("按顯示幕計算延時(網絡/RF無線傳輸時用)"));
    EXPECT_FALSE(f.XY.visible());
    EXPECT_TRUE(f.Option4.value());
    EXPECT_TRUE(f.Option1.value());
    // This is the interval at rest; ys300ms() sets its own 300 before it waits.
    EXPECT_EQ(f.Timer1.interval(), 500);
    // Text1 and the PC-timing frame share one place; the frame shows first.
    EXPECT_FALSE(f.Text1.visible());
}

// A sign of 128 x 16 dots is 256 bytes at one bit a dot. Ten line bits a byte at 9600 baud take
// 266.7 ms, which fits the 266 of index 1 with the fraction cut off. Index 0 gives twice the time,
// 533, and no selection gives 0.
TEST_F(Window, DelayEstimate)
{
    Form2Probe &f = start();
    Form1Probe &w = *window;
    // A baud rate of 0.4 is treated like 0: a rate below one must not reach the division any more
    // than zero itself.
    const struct {
        int board;
        const char *baud;
        const char *csys;
    } cases[] = {
        { 1, "9600", "266" },
        { 0, "9600", "533" },
        { -1, "9600", "0" },
        { 1, "0", "keep" }, // no baud rate: CSYS stays
        { 1, "0.4", "keep" },
    };
    for (const auto &c : cases) {
        w.TextLEN.setText(QStringLiteral("128"));
        w.TextWID.setText(QStringLiteral("16"));
        w.session.sign.scrlen = 16;
        w.session.sign.scrwid = 16;
        // Refilled for each case so that no selection is carried over. The row with -1 relies on
        // the list having nothing selected after this.
        w.Combo3.clear();
        for (int i = 0; i <= 10; ++i)
            w.Combo3.addItem(QString::number(i));
        if (c.board >= 0)
            w.Combo3.setListIndex(c.board);
        w.session.link.setDRUX(QString::fromLatin1(c.baud));
        // Not a number the estimate could produce, so finding it afterwards proves the box was not
        // written.
        f.CSYS.setText(QStringLiteral("keep"));
        f.Command28.click();
        EXPECT_EQ(f.CSYS.text(), QString::fromLatin1(c.csys)) << c.board << " " << c.baud;
    }
}

// The button belongs to the settings window, but the timer it stops is the main window's. With
// 10000 ms set, the timer cannot have run out by itself.
TEST_F(Window, QuitWaitingEndsTheMainWindowsWait)
{
    Form2Probe &f = start();
    window->Timer1.setInterval(10000);
    window->Timer1.setEnabled(true);
    f.Command24.click();
    EXPECT_FALSE(window->Timer1.enabled());
}

// endWaitsAtOnce() must be on before the call, since ys300ms() returns only when its wait is over.
// The entry starting with "settings" shows which of the two timers was used.
TEST_F(Window, TheWindowsWaitRunsOnItsOwnTimer)
{
    Form2Probe &f = start();
    endWaitsAtOnce();
    f.ys300ms();
    EXPECT_EQ(waited, QStringList({ "settings 300" }));
    EXPECT_FALSE(f.Timer1.enabled());
}

// Each round has a new window and its own value, 123 then 321, so the file left by the first
// button cannot pass for the work of the second.
TEST_F(Window, BothSaveButtonsWriteThePlayFileWithTheWindowsBoxes)
{
    for (const bool second : { false, true }) {
        Form2Probe &f = start();
        f.CSYS.setText(second ? QStringLiteral("321") : QStringLiteral("123"));
        (second ? f.Command32 : f.Command30).click();
        // CONFIG is read from the window, so the file has to be opened before the reset at the end
        // of the round.
        QFile file(path(window->CONFIG));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << window->CONFIG.toStdString();
        const QList<QByteArray> lines = file.readAll().split('\n');
        ASSERT_GT(lines.size(), 23);
        // Index 22 is the 23rd line of the file. Splitting at the line feed leaves the carriage
        // return on each line, which is why it is part of the expected text.
        EXPECT_EQ(lines[22], second ? QByteArray("321\r") : QByteArray("123\r"));
        window.reset();
    }
}

// The menu FSDS works as a switch: the right code opens the timing download, and giving it again
// closes it. The check mark of FSDS and the enabled state of DSXX have to change together.
TEST_F(Window, AccessCodeOfTheTimingDownload)
{
    start();
    Form1Probe &w = *window;
    // Starts from the closed state, whatever start-up left.
    w.setTimingTableOffered(false);

    // The right letters in lower case are refused, so the comparison minds the case.
    dialogs.answerInput(QStringLiteral("plumar"));
    w.FSDS.click();
    EXPECT_FALSE(w.FSDS.checked());
    EXPECT_FALSE(w.DSXX.enabled());
    ASSERT_FALSE(dialogs.asked().isEmpty());
    const auto &q = dialogs.asked().last();
    EXPECT_EQ(q.prompt, QStringLiteral("輸入******: "));
    EXPECT_EQ(q.title, QString());
    EXPECT_EQ(q.preset, QStringLiteral("******"));

    // A cancelled question counts as a wrong code and leaves the menu closed.
    dialogs.cancelInput();
    w.FSDS.click();
    EXPECT_FALSE(w.DSXX.enabled());

    dialogs.answerInput(QStringLiteral("PLUMAR"));
    w.FSDS.click();
    EXPECT_TRUE(w.FSDS.checked());
    EXPECT_TRUE(w.DSXX.enabled());

    dialogs.answerInput(QStringLiteral("PLUMAR"));
    w.FSDS.click();
    EXPECT_FALSE(w.FSDS.checked());
    EXPECT_FALSE(w.DSXX.enabled());
}

// Takes the three menus in turn on one window, so each step starts from what the one before it
// left.
TEST_F(Window, OpeningMenusShowTheirAreaAndLoadTheirTable)
{
    put(QStringLiteral("TIME.TIM"), "Y_8_08:30/256_016_1/SEND    /001~002/01,\r\n");
    Form2Probe &f = start();
    Form1Probe &w = *window;
    // Start-up leaves the window visible; without hiding it the check after the click would prove
    // nothing.
    f.hide();
    // Typed here and checked only at the end, after all three menus have been used, to show that
    // none of them fills the boxes again.
    f.CSYS.setText(QStringLiteral("typed"));

    w.SZDSFSB.click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Frame3.visible());
    EXPECT_EQ(f.Frame3.caption(), QStringLiteral("電腦定時設置(TIME.TIM)"));
    EXPECT_EQ(f.TIMING.text(), QStringLiteral("Y_8_08:30/256_016_1/SEND    /001~002/01,\r\n"));

    // Without TIMER.PLY the box keeps its text; the caption grows at every use.
    const QString ds = f.DS.text();
    // Three uses give three suffixes, as the name is added to the current caption and not to the
    // original one.
    for (int i = 0; i < 3; ++i)
        w.DSXX.click();
    EXPECT_TRUE(f.Frame1.enabled());
    EXPECT_TRUE(w.DSXX.enabled());
    EXPECT_EQ(f.Frame1.caption(), QStringLiteral("LED定時表下載(TIMER.PLY)(TIMER.PLY)(TIMER.PLY)"));
    EXPECT_EQ(f.DS.text(), ds);

    // Hidden first, so that its being visible afterwards is the work of SMCZ.
    f.Text1.setVisible(false);
    w.SMCZ.click();
    EXPECT_TRUE(f.Frame2.visible());
    EXPECT_TRUE(f.Text1.visible());
    EXPECT_TRUE(f.Frame4.enabled());
    // The filling ran once, at start-up: what the operator typed stays.
    EXPECT_EQ(f.CSYS.text(), QStringLiteral("typed"));
}

// The number is copied when the menu is used. It is changed here after start-up, so the copy made
// by the start-up's own menu cannot account for the 4.
TEST_F(Window, TheMenusCopyTheMainWindowsPortNumber)
{
    Form2Probe &f = start();
    window->session.link.portNumber = 4;
    window->SMCZ.click();
    EXPECT_EQ(f.portNumber(), 4);
}

} // namespace
