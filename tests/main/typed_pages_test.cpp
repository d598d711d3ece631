// Pages typed into the window's editor, each after an empty line as an operator starts a page,
// are stored and sent in the colour of the text they follow.
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"
#include "tests/sim/transfer_decoder.h"
#include "tests/support/print_richtext.h"

#include <QTest>
#include <QTextEdit>

namespace
{

using richtext::kGreen;
using richtext::kRed;
using sim::Plane;

constexpr int kLength = 64;
constexpr int kHeight = 32;
constexpr int kBoardColour = 0; // a red and a green plane for each page

class TypedPages : public WindowTest
{
protected:
    // Red "AB", an empty line, green "CD": two pages on a 64 x 32 colour sign, laid out by hand.
    Form1Probe &startSign()
    {
        copyData();
        put(QStringLiteral("SEND.RTF"),
            "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
            "\\f0\\fs24\\cf1 AB\\par\\par\\cf2 CD}");
        Form1Probe &w = start();
        w.setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(13, 4, 5)); });
        auto fake = std::make_unique<sim::FakePort>();
        port = fake.get();
        w.setPort(std::move(fake));
        w.TextLEN.setText(QString::number(kLength));
        w.TextWID.setText(QString::number(kHeight));
        w.Combo3.setListIndex(kBoardColour);
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("0"));
        w.form2().bak1.setText(QStringLiteral("0"));
        w.form2().bak2.setText(QStringLiteral("0"));
        if (w.automaticLayout())
            w.ZDPB_Click();
        return w;
    }

    void key(Form1Probe &w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w.Rich1.textEdit(), k, m);
    }

    // The pages 1 to `pages` as F12 sends them.
    QList<sim::DecodedPage> send(Form1Probe &w, int pages)
    {
        port->clearRecord();
        w.cy.setText(QString::number(pages));
        key(w, Qt::Key_F12);
        const QList<sim::DecodedFrame> frames
            = sim::decodeStream(port->written(), { kBoardColour, kLength, kHeight });
        if (frames.size() != 1 || !frames[0].complete)
            return {};
        return frames[0].pages;
    }

    static int litDots(const sim::DecodedPage &page, Plane plane)
    {
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kLength; ++x)
                lit += page.lit(plane, x, y);
        return lit;
    }

    sim::FakePort *port = nullptr; // the window's
};

TEST_F(TypedPages, APageTypedAfterAnEmptyLineIsStoredAndSentInItsColour)
{
    Form1Probe &w = startSign();
    key(w, Qt::Key_End, Qt::ControlModifier);
    key(w, Qt::Key_Return);
    key(w, Qt::Key_Return);
    QTest::keyClicks(w.Rich1.textEdit(), QStringLiteral("EFG"));
    key(w, Qt::Key_Return);
    QTest::keyClicks(w.Rich1.textEdit(), QStringLiteral("HIJ"));
    ASSERT_EQ(w.Rich1.text(), QStringLiteral("AB\r\n\r\nCD\r\n\r\nEFG\r\nHIJ"));

    ASSERT_TRUE(w.BCWB_Click());
    EXPECT_TRUE(contents(QStringLiteral("SEND.RTF"))
                    .endsWith("\\cf2 CD\\par\r\n\\par\r\nEFG\\par\r\nHIJ\\par\r\n}\r\n"))
        << contents(QStringLiteral("SEND.RTF")).constData();

    const QList<sim::DecodedPage> sent = send(w, 3);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_GT(litDots(sent[0], Plane::Red), 0);
    EXPECT_EQ(litDots(sent[0], Plane::Green), 0);
    for (int page : { 1, 2 }) {
        EXPECT_GT(litDots(sent[page], Plane::Green), 0) << "page " << page + 1;
        EXPECT_EQ(litDots(sent[page], Plane::Red), 0) << "page " << page + 1;
    }

    // The stored text, loaded again, sends the same pages.
    const QByteArray before = port->written();
    w.Form_Load();
    ASSERT_EQ(w.Rich1.text(), QStringLiteral("AB\r\n\r\nCD\r\n\r\nEFG\r\nHIJ"));
    send(w, 3);
    EXPECT_EQ(port->written(), before);
}

// The last page deleted with Backspace and typed anew is stored and sent in the colour of the
// text deleted, not in that of the empty line above it.
TEST_F(TypedPages, APageDeletedAndTypedAnewKeepsItsColour)
{
    Form1Probe &w = startSign();
    key(w, Qt::Key_End, Qt::ControlModifier);
    key(w, Qt::Key_Backspace);
    key(w, Qt::Key_Backspace);
    QTest::keyClicks(w.Rich1.textEdit(), QStringLiteral("EF"));
    ASSERT_EQ(w.Rich1.text(), QStringLiteral("AB\r\n\r\nEF"));

    ASSERT_TRUE(w.BCWB_Click());
    EXPECT_TRUE(contents(QStringLiteral("SEND.RTF"))
                    .endsWith("\\cf1 AB\\par\r\n\\par\r\n\\cf2 EF\\par\r\n}\r\n"))
        << contents(QStringLiteral("SEND.RTF")).constData();

    const QList<sim::DecodedPage> sent = send(w, 2);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_GT(litDots(sent[0], Plane::Red), 0);
    EXPECT_EQ(litDots(sent[0], Plane::Green), 0);
    EXPECT_GT(litDots(sent[1], Plane::Green), 0);
    EXPECT_EQ(litDots(sent[1], Plane::Red), 0);
}

// Select-all and typing the pages anew: every page comes out in the colour the first one took.
TEST_F(TypedPages, RetypedPagesAfterSelectAllAreSentInOneColour)
{
    Form1Probe &w = startSign();
    key(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.Rich1.textEdit(), QStringLiteral("AB"));
    const int typed = w.Rich1.doc().attributesAt(1).colour;
    ASSERT_TRUE(typed == kRed || typed == kGreen) << typed;
    for (const char *page : { "CD", "EF" }) {
        key(w, Qt::Key_Return);
        key(w, Qt::Key_Return);
        QTest::keyClicks(w.Rich1.textEdit(), QString::fromLatin1(page));
    }
    ASSERT_TRUE(w.BCWB_Click());
    EXPECT_FALSE(contents(QStringLiteral("SEND.RTF")).contains("\\cf0"));

    const Plane lit = typed == kGreen ? Plane::Green : Plane::Red;
    const Plane dark = lit == Plane::Green ? Plane::Red : Plane::Green;
    const QList<sim::DecodedPage> sent = send(w, 3);
    ASSERT_EQ(sent.size(), 3);
    for (int page = 0; page < 3; ++page) {
        EXPECT_GT(litDots(sent[page], lit), 0) << "page " << page + 1;
        EXPECT_EQ(litDots(sent[page], dark), 0) << "page " << page + 1;
    }
}

} // namespace
