// The pages of an F12 send are drawn by the page desk: no page control runs its handler on the
// way, and the window ends on the last page as the page loader would have left it.
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"

namespace
{

const QString kSet = QStringLiteral("SEND.SET");

class SendPages : public WindowTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Three pages in either layout; SEND.SET holds records 1 and 2 only.
    Form1Probe &startSign(bool manual)
    {
        copyData();
        put(QStringLiteral("SEND.RTF"),
            "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs28\\cf1 "
                + QByteArray(manual ? "P1\\par\\par P2\\par\\par P3}" : "P1\\par P2\\par P3}"));
        Form1Probe &w = start();
        w.setPort(std::make_unique<sim::FakePort>());
        w.TextLEN.setText(QStringLiteral("64"));
        w.TextWID.setText(QStringLiteral("32"));
        w.Combo3.setListIndex(1);
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("0"));
        w.form2().bak1.setText(QStringLiteral("0"));
        w.form2().bak2.setText(QStringLiteral("0"));
        if (manual == w.automaticLayout())
            w.ZDPB_Click();
        dialogs.cancelInput();
        w.QWSX_Click();
        return w;
    }
};

TEST_P(SendPages, NoPageControlRunsItsHandlerAndTheWindowEndsOnTheLastPage)
{
    Form1Probe &w = startSign(GetParam());
    w.cy.setText(QStringLiteral("3"));
    ASSERT_EQ(contents(kSet).size(), 3 * 30) << "the page loader wrote record 3";
    put(kSet, contents(kSet).left(2 * 30));
    int moves = 0, boxes = 0, lists = 0;
    QObject::connect(&w.VScroll2, &forms::ScrollBar::changed, [&] { ++moves; });
    for (forms::TextBox *box : { &w.cy, &w.xqd, &w.yqd, &w.xxx, &w.yyy, &w.COLOR3 })
        QObject::connect(box, &forms::TextBox::changed, [&] { ++boxes; });
    for (forms::ComboBox *list : { &w.Combo1, &w.Combo2 })
        QObject::connect(list, &forms::ComboBox::clicked, [&] { ++lists; });

    w.Form_KeyDown(123, 0);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(boxes, 0);
    // Back on page 3 the two lists take its mode and speed, as they always did.
    EXPECT_EQ(lists, 2);

    // Record 3, never written, went in as the page controls take it.
    QByteArray expected(30, '\0');
    expected[0] = expected[1] = '1';
    expected[18] = expected[19] = '0';
    EXPECT_EQ(record(kSet, 3), expected);
    EXPECT_EQ(record(kSet, 1), dataFile(kSet).left(30));
    EXPECT_EQ(w.pageState.curpage, 3);
    EXPECT_EQ(w.VScroll2.value(), 3);
    EXPECT_EQ(w.cy.text(), QStringLiteral("3"));
    EXPECT_EQ(w.Combo1.listIndex(), 1);
    EXPECT_EQ(w.xqd.text(), QString());
    EXPECT_EQ(w.COLOR3.text(), QStringLiteral("00"));
    EXPECT_EQ(w.LabBMP.caption(), QStringLiteral(".bmp"));
    EXPECT_EQ(w.desk.pagerec.bytes(), expected);

    // The preview shows page 3 as the window's own display of the current page does.
    const QImage sent = w.Picture1.canvas().image().copy();
    w.CKDQM_Click();
    EXPECT_EQ(w.Picture1.canvas().image(), sent);
}

INSTANTIATE_TEST_SUITE_P(, SendPages, ::testing::Values(false, true),
    [](const auto &info) { return std::string(info.param ? "Manual" : "Automatic"); });

} // namespace
