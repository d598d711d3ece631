// The send of all pages with the Flash mode on, through the real serial port onto the
// controller simulator: the text pages, then the frames DQM to JSM, each with the text of the
// page after the last text page over it.
#include "tests/form4/flash_fixture.h"
#include "tests/sim/controller_simulator.h"

#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace
{

using sim::ControllerSimulator;
using sim::Plane;

constexpr int kLength = 64;
constexpr int kHeight = 32;
constexpr int kBoardRedGreen = 0;

class FlashSend : public FlashWindowTest
{
protected:
    // Two red lines, a page each, on a red-and-green sign on COM1, with the Flash mode on.
    Form1Probe *startSign()
    {
        const QByteArray rtf("{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
                             "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 L1\\par W2}");
        controller = std::make_unique<ControllerSimulator>(folder());
        Form1Probe &w = startWithMovie(6, { kLength, kHeight }, rtf);
        if (!controller->start())
            return nullptr;
        controller->setGeometry({ kBoardRedGreen, kLength, kHeight });
        controller->setReplyAt(ControllerSimulator::ReplyAt::InputCleared);
        w.TextLEN.setText(QString::number(kLength));
        w.TextWID.setText(QString::number(kHeight));
        w.Combo3.setListIndex(kBoardRedGreen);
        w.TXK1.click();
        w.PH.setText(QStringLiteral("3"));
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("300"));
        w.form2().bak1.setText(QStringLiteral("0"));
        w.form2().bak2.setText(QStringLiteral("0"));
        dialogs.cancelInput();
        QTest::keyClick(w.Rich1.textEdit(), Qt::Key_F2);
        w.FLASHPLAY.click();
        return &w;
    }

    // What a page carries in a plane, dot by dot, against what it should.
    static int mismatches(
        const sim::DecodedPage &page, Plane plane, const std::function<bool(int, int)> &lit)
    {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kLength; ++x)
                wrong += page.lit(plane, x, y) != lit(x, y);
        return wrong;
    }

    std::unique_ptr<ControllerSimulator> controller;
};

TEST_F(FlashSend, FramesFollowTheTextPagesWithTheNextPagesText)
{
    Form1Probe *wp = startSign();
    if (!wp)
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();
    Form1Probe &w = *wp;
    ASSERT_GT(w.desk.starttab.pageStart(2), 1);
    Form4Probe &f = *w.loadedForm4();
    f.DQM.setText(QStringLiteral("3"));
    f.JSM.setText(QStringLiteral("4"));
    f.XSXXX.setText(QStringLiteral("8"));
    f.XSYYY.setText(QStringLiteral("2"));

    // Page 2's text alone, as the preview shows it: what every frame carries over it.
    w.VScroll2.setValue(2);
    w.CKDQM.click();
    const QImage text = w.Picture1.canvas().image().copy();
    const auto textDot = [&text](int x, int y) { return qRed(text.pixel(x, y)) > 128; };
    w.VScroll2.setValue(1);
    w.cy.setText(QStringLiteral("1"));
    movie->calls.clear();
    controller->clear();
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F12);

    const QList<sim::DecodedFrame> transfers = controller->transfers();
    ASSERT_EQ(transfers.size(), 1);
    const sim::DecodedFrame &t = transfers[0];
    EXPECT_EQ(t.address, 3);
    EXPECT_EQ(t.pageCount, 3);
    const QByteArray r2 = record(QStringLiteral("SEND.SET"), 2);
    const auto byteOf = [](char c) { return c == 0 ? '1' : c; };
    const char frameMode = char((byteOf(r2[1]) - 48) * 16 + (byteOf(r2[0]) - 48));
    ASSERT_EQ(t.modes.size(), 3);
    EXPECT_EQ(t.modes.mid(1), QByteArray(2, frameMode));
    ASSERT_EQ(t.pages.size(), 3);

    // The frame before the start frame is shown first and not sent.
    EXPECT_EQ(movie->calls,
        QStringList({ QStringLiteral("goto 2"), QStringLiteral("goto 3"), QStringLiteral("goto 4"),
            QStringLiteral("goto 5") }));
    const QList<QImage> frames = boxFrames(6, { kLength, kHeight });
    for (int k = 0; k < 2; ++k) {
        const QImage &frame = frames.at(2 + k); // frames 3 and 4
        const auto frameDot = [&frame](int x, int y) {
            return x >= 8 && y >= 2 && qGreen(frame.pixel(x - 8, y - 2)) > 128;
        };
        const sim::DecodedPage &page = t.pages.at(1 + k);
        EXPECT_EQ(mismatches(page, Plane::Red, textDot), 0) << "frame " << 3 + k;
        EXPECT_EQ(mismatches(page, Plane::Green,
                      [&](int x, int y) { return frameDot(x, y) && !textDot(x, y); }),
            0)
            << "frame " << 3 + k;
        EXPECT_TRUE(page.lit(Plane::Green, 8 + 4 * (3 + k), 2 + 2)) << "frame " << 3 + k;
    }
    EXPECT_FALSE(w.MSComm1().isOpen());
    EXPECT_EQ(w.VScroll2.value(), 1);
    // The preview draws persistently again once the frames are out.
    EXPECT_TRUE(w.Picture1.canvas().autoRedraw());
}

TEST_F(FlashSend, ClosedFlashWindowSendsNoFrames)
{
    Form1Probe *wp = startSign();
    if (!wp)
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();
    Form1Probe &w = *wp;
    w.loadedForm4()->JSM.setText(QStringLiteral("2"));
    w.loadedForm4()->close();
    EXPECT_EQ(w.FLASHPLAY.caption(), texts::flashOff);
    w.cy.setText(QStringLiteral("1"));
    controller->clear();
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F12);
    const QList<sim::DecodedFrame> transfers = controller->transfers();
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_EQ(transfers[0].pageCount, 1);
    EXPECT_EQ(transfers[0].pages.size(), 1);
}

TEST_F(FlashSend, PageCountWithFramesAbove255SendsNothing)
{
    Form1Probe *wp = startSign();
    if (!wp)
        GTEST_SKIP() << "no pseudo-terminal: " << controller->error().toStdString();
    Form1Probe &w = *wp;
    w.loadedForm4()->DQM.setText(QStringLiteral("1"));
    w.loadedForm4()->JSM.setText(QStringLiteral("255"));
    w.cy.setText(QStringLiteral("1"));
    controller->clear();
    movie->calls.clear();
    QTest::keyClick(w.xqd.lineEdit(), Qt::Key_F12);
    EXPECT_EQ(controller->received(), QByteArray());
    EXPECT_TRUE(movie->calls.isEmpty());
    EXPECT_FALSE(w.MSComm1().isOpen());
}

} // namespace
