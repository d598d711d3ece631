/*
 * Drives the calculator window through simulated key presses and compares the text of its result
 * boxes. Text1 to Text3 feed the reload value in Text4 and Text5, while Text6 to Text8 feed the
 * memory capacity in Text9 and Text10. The two groups are computed apart, each when one of its own
 * inputs changes, so all results are empty when the window opens. Tests therefore type into an
 * input, or retype its last character, before they read a result.
 */
#include "calculator/form1.h"
#include "forms/screenfit.h"
#include "tests/support/caption_fit.h"
#include "tests/support/print_qstring.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{

struct Form1Test : ::testing::Test {
    Form1 form;
    // The window has to be shown before a test runs: its native handle, used for the frame
    // margins, and keyboard focus depend on it.
    void SetUp() override { form.show(); }

    // Replaces a box's text as a user does: select everything, then type over it.
    static void typeInto(forms::TextBox &box, const QString &keys)
    {
        // Every key is a change of its own, so results are recomputed for the partial texts too:
        // typing 9600 passes through 9, 96 and 960. With no keys, one Backspace removes the
        // selection.
        QLineEdit *edit = box.lineEdit();
        edit->setFocus();
        edit->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, keys);
    }
    // Takes the last character away and types it again: two changes that end where they began.
    static void retypeLast(forms::TextBox &box)
    {
        // The box must not be empty, or there is no character to type back. For a box of one
        // character, such as Text8, the state in between is an empty box.
        QLineEdit *edit = box.lineEdit();
        const QString last = box.text().right(1);
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, last);
    }
    // The order is fixed: callers pick the results by index, 0 for Text4 up to 3 for Text10.
    QStringList outputs() const
    {
        return { form.Text4.text(), form.Text5.text(), form.Text9.text(), form.Text10.text() };
    }
};

// The window is as designed, but for what the design cut: the title bar is as wide as the
// title needs, and the card labels stop short of the result boxes that lay over their ends.
TEST_F(Form1Test, WindowAsDesigned)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BAUD RATE & FRAME/PAGE NUMBRE"));
    EXPECT_EQ(form.height(), 403);
    // The frame is compared with a lower bound because its margins and title font depend on the
    // desktop.
    EXPECT_GE(form.frameGeometry().width(),
        qMax(198, forms::titleFrameWidth(form.windowTitle(), form.windowHandle()->frameMargins())));
    const struct {
        forms::Label *label;
        const char *caption;
        QRect place;
    } labels[] = {
        { &form.Label1, "Frequency", { 8, 24, 57, 17 } },
        { &form.Label5, "TL,TH(10) ", { 8, 152, 57, 17 } },
    };
    // Captions are compared exactly, including the space at the end of the second one.
    for (const auto &l : labels) {
        EXPECT_EQ(l.label->caption(), QLatin1String(l.caption));
        EXPECT_EQ(l.label->widget()->geometry(), l.place) << l.caption;
    }
    const struct {
        forms::Label *label;
        const char *caption;
        const forms::TextBox *box;
        // The height of a label may differ from the design, so its middle is compared, within one
        // dot.
        int middle; // of the designed place, from the top
    } cards[] = {
        { &form.Label9, "Big card", &form.Text9, 312 },
        { &form.Label10, "Small card", &form.Text10, 380 },
    };
    for (const auto &c : cards) {
        const QRect place = c.label->widget()->geometry();
        EXPECT_EQ(c.label->caption(), QLatin1String(c.caption));
        EXPECT_EQ(place.x(), 8) << c.caption;
        // QRect::right() is the last column inside the label, so being less than the box's x means
        // that they do not overlap.
        EXPECT_LT(place.right(), c.box->widget()->x()) << c.caption;
        EXPECT_NEAR(place.center().y(), c.middle, 1) << c.caption;
    }
    EXPECT_EQ(captionfit::cutCaptions(form), QStringList());
    const struct {
        forms::TextBox *box;
        const char *name;
        const char *text;
        QRect place;
    } boxes[] = {
        { &form.Text1, "Text1", "11.0592", { 80, 16, 73, 25 } },
        { &form.Text2, "Text2", "1", { 80, 48, 73, 25 } },
        { &form.Text3, "Text3", "9600", { 80, 80, 73, 25 } },
        { &form.Text4, "Text4", "", { 80, 112, 73, 25 } },
        { &form.Text5, "Text5", "", { 80, 144, 73, 25 } },
        { &form.Text6, "Text6", "256", { 80, 184, 73, 25 } },
        { &form.Text7, "Text7", "32", { 80, 216, 73, 25 } },
        { &form.Text8, "Text8", "1", { 80, 248, 73, 25 } },
        { &form.Text9, "Text9", "", { 40, 280, 153, 58 } },
        { &form.Text10, "Text10", "", { 40, 352, 153, 49 } },
    };
    for (const auto &b : boxes) {
        EXPECT_EQ(b.box->widget()->objectName(), QLatin1String(b.name));
        EXPECT_EQ(b.box->text(), QLatin1String(b.text)) << b.name;
        EXPECT_EQ(b.box->widget()->geometry(), b.place) << b.name;
    }
    // A result of several lines needs the multi-line kind of editor. The tests below type into it
    // and read it directly.
    EXPECT_NE(form.Text9.plainTextEdit(), nullptr);
    // The line lies between the two groups: Text5 ends at 144 + 25 = 169 and Text6 starts at 184.
    EXPECT_EQ(form.findChild<QFrame *>(QStringLiteral("Line1"))->y(), 176);
}

TEST_F(Form1Test, ReloadValueFollowsEveryKeystroke)
{
    typeInto(form.Text3, QStringLiteral("9600"));
    // Text5 is 256 - Text2 * frequency / (384 * baud rate): 11059200 / (384 * 9600) = 3 gives 253.
    // Text4 splits that by 16, 15 * 16 + 13. Numbers that are not negative start with a space in
    // the place of the sign.
    EXPECT_EQ(form.Text4.text(), QStringLiteral(" 15, 13"));
    EXPECT_EQ(form.Text5.text(), QStringLiteral(" 253"));
    EXPECT_EQ(form.Text9.text(), QString()) << "the capacity is not computed";

    typeInto(form.Text3, QStringLiteral("11520"));
    EXPECT_EQ(form.Text5.text(), QStringLiteral(" 253.5"));
    // Adds to the 11520 already there, making 115200. The value 255.75 is rounded to 256 before it
    // is split, hence 16 and 0.
    QTest::keyClicks(form.Text3.lineEdit(), QStringLiteral("0"));
    EXPECT_EQ(form.Text4.text(), QStringLiteral(" 16, 0"));
    EXPECT_EQ(form.Text5.text(), QStringLiteral(" 255.75"));

    typeInto(form.Text3, QStringLiteral("300"));
    EXPECT_EQ(form.Text4.text(), QStringLiteral(" 10, 0"));
    EXPECT_EQ(form.Text5.text(), QStringLiteral(" 160"));

    // Doubles the part taken off: at 300 baud it was 96 and becomes 192, so 256 - 192 = 64.
    typeInto(form.Text2, QStringLiteral("2"));
    EXPECT_EQ(form.Text5.text(), QStringLiteral(" 64"));
}

TEST_F(Form1Test, EmptyFrequencyBox)
{
    typeInto(form.Text1, QString());
    EXPECT_EQ(form.Text1.text(), QString());
    // An empty frequency counts as 0, so nothing is taken off 256. An empty baud rate differs: it
    // would be a divisor of 0 and blanks the results.
    EXPECT_EQ(form.Text4.text(), QStringLiteral(" 16, 0"));
    EXPECT_EQ(form.Text5.text(), QStringLiteral(" 256"));
}

TEST_F(Form1Test, NoBaudRateShowsNoReloadValue)
{
    // Fills the results first, so that the empty texts below show they were cleared.
    typeInto(form.Text3, QStringLiteral("9600"));
    for (const char *keys : { "", "abc", "0" }) {
        typeInto(form.Text3, QLatin1String(keys));
        EXPECT_EQ(form.Text4.text(), QString()) << keys;
        EXPECT_EQ(form.Text5.text(), QString()) << keys;
    }
    typeInto(form.Text3, QStringLiteral("96x"));
    // 11059200 / (384 * 96) = 300, and 256 - 300 = -44. The split rounds toward zero and both
    // parts keep the sign: -2 * 16 - 12.
    EXPECT_EQ(form.Text4.text(), QStringLiteral("-2,-12")) << "96 followed by letters is 96";
    EXPECT_EQ(form.Text5.text(), QStringLiteral("-44"));
}

TEST_F(Form1Test, CapacityOfTheStartValues)
{
    retypeLast(form.Text8);
    EXPECT_EQ(form.Text8.text(), QStringLiteral("1"));
    // A frame takes 256 * 32 * 1 / 8 = 1024 bytes, 0400H, and half of it is 0200H. The end address
    // is 1FEF0H less Text7 * Text8, here 32. The two RAM lines repeat the second and fourth of the
    // four counts.
    EXPECT_EQ(form.Text9.text(),
        QStringLiteral("0400H/0200H| 0~1FED0H\r\n( 63, 126, 189, 253)\r\n"
                       "RAM1024 * 1= 126 Frame\r\nRAM1024 * 2= 253 Frame"));
    // The addresses are count * 1024 + 256: 30 * 1024 + 256 = 30976, 7900H. The counts are
    // multiples of the first.
    EXPECT_EQ(form.Text10.text(),
        QStringLiteral("007900H/00F100H/016900H\r\n"
                       "( 30, 60, 90, 120)= 120\r\nRAM61256= 30 Frame"));
    // Four lines must stay four in the editor: a CR LF pair counts as one line break, not two.
    EXPECT_EQ(form.Text9.plainTextEdit()->toPlainText().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(form.Text4.text(), QString()) << "the reload value is not computed";
}

TEST_F(Form1Test, ALargeFrameShowsNegativeCounts)
{
    typeInto(form.Text6, QStringLiteral("2048"));
    typeInto(form.Text7, QStringLiteral("256"));
    typeInto(form.Text8, QStringLiteral("2"));
    // 2048 * 256 * 2 / 8 = 131072 bytes is 20000H and its half 10000H. Four digits are shown, so
    // both read 0000H.
    EXPECT_EQ(form.Text9.text(),
        QStringLiteral("0000H/0000H| 0~1FCF0H\r\n(-1,-1,-2,-1)\r\n"
                       "RAM1024 * 1=-1 Frame\r\nRAM1024 * 2=-1 Frame"));
    EXPECT_EQ(form.Text10.text(),
        QStringLiteral("000H/000H/000H\r\n(-1,-2,-3,-4)=-4\r\nRAM61256=-1 Frame"));
}

TEST_F(Form1Test, AFractionalFrameSize)
{
    typeInto(form.Text7, QStringLiteral("3"));
    typeInto(form.Text6, QStringLiteral("100"));
    // 100 * 3 / 8 = 37.5 bytes is shown rounded as 38 (0026H), and its half 18.75 as 19 (0013H).
    EXPECT_EQ(form.Text9.text(),
        QStringLiteral("0026H/0013H| 0~1FEEDH\r\n( 1723, 3441, 5164, 6889)\r\n"
                       "RAM1024 * 1= 3441 Frame\r\nRAM1024 * 2= 6889 Frame"));
    // The fraction is kept until the end: 847 * 37.5 + 256 = 32018.5 is shown as 32018 (7D12H),
    // while 95543.5 becomes 95544 (17538H). Halves go to the even number.
    EXPECT_EQ(form.Text10.text(),
        QStringLiteral("007D12H/00F925H/017538H\r\n"
                       "( 847, 1694, 2541, 3388)= 3388\r\n"
                       "RAM61256= 847 Frame"));
}

TEST_F(Form1Test, AnEmptySizeBoxShowsNoCapacity)
{
    retypeLast(form.Text8);
    ASSERT_FALSE(form.Text9.text().isEmpty());
    typeInto(form.Text6, QString());
    EXPECT_EQ(form.Text9.text(), QString());
    EXPECT_EQ(form.Text10.text(), QString());
    QTest::keyClicks(form.Text6.lineEdit(), QStringLiteral("64"));
    typeInto(form.Text7, QStringLiteral("16"));
    // Filling the box again brings the capacity back: 64 * 16 / 8 = 128 bytes is 0080H.
    EXPECT_TRUE(form.Text9.text().startsWith(QStringLiteral("0080H/0040H| 0~1FEE0H\r\n")));
}

TEST_F(Form1Test, TypingIntoAnOutputBoxChangesNothingElse)
{
    // Both groups are computed first, so a recalculation set off by the typing below would
    // overwrite the typed characters and show up.
    retypeLast(form.Text3);
    retypeLast(form.Text8);
    ASSERT_FALSE(form.Text5.text().isEmpty());
    ASSERT_FALSE(form.Text10.text().isEmpty());
    const QStringList before = outputs();
    const QStringList inputs = { form.Text1.text(), form.Text2.text(), form.Text3.text(),
        form.Text6.text(), form.Text7.text(), form.Text8.text() };

    QTest::keyClicks(form.Text5.lineEdit(), QStringLiteral("77"));
    QTest::keyClicks(form.Text4.lineEdit(), QStringLiteral("x"));
    form.Text9.plainTextEdit()->setFocus();
    QTest::keyClicks(form.Text9.plainTextEdit(), QStringLiteral("y"));
    QTest::keyClicks(form.Text10.plainTextEdit(), QStringLiteral("z"));

    const QStringList after = outputs();
    EXPECT_EQ(after[0], before[0] + QStringLiteral("x"));
    EXPECT_EQ(after[1], before[1] + QStringLiteral("77"));
    // Just the length is compared, since the key goes in wherever the cursor of the multi-line box
    // stands.
    EXPECT_EQ(after[2].size(), before[2].size() + 1);
    EXPECT_EQ(after[3].size(), before[3].size() + 1);
    EXPECT_EQ((QStringList { form.Text1.text(), form.Text2.text(), form.Text3.text(),
                  form.Text6.text(), form.Text7.text(), form.Text8.text() }),
        inputs);
}

} // namespace
