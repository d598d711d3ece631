// The same sign folder sent by the main program's F12 and by the automatic sender: the sign must
// receive the same page bitmaps from both, whichever program the operator's PC hands over to.
#include "autosend/auto_sender.h"
#include "core/files/atomicfile.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"
#include "tests/support/fake_services.h"

#include <QFile>

namespace
{

constexpr int kLength = 64;
constexpr int kHeight = 32;

// The page rows of a transfer, in order: a page bitmap is one write of its rows (a mono board:
// height rows of length / 8 bytes). The frame, the header and the clock block are written in
// other sizes.
QList<QByteArray> rows(const sim::FakePort &port)
{
    constexpr int rowBytes = kLength / 8;
    QList<QByteArray> out;
    for (const sim::PortEvent &e : port.writes())
        if (e.bytes.size() == kHeight * rowBytes)
            for (int y = 0; y < kHeight; ++y)
                out << e.bytes.mid(y * rowBytes, rowBytes);
    return out;
}

class SamePages : public WindowTest
{
};

TEST_F(SamePages, RelmosSendsTheBitmapsThatF12Sends)
{
    copyData();
    // Two pages in the manual layout (the automatic sender knows no other), one with no
    // picture, so the background counts, and the usual low colour minimums.
    put(QStringLiteral("SEND.RTF"),
        "{\\rtf1\\ansi\\ansicpg950{\\fonttbl{\\f0 Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 L1\\par\\par W2\\par}");
    Form1Probe &w = start();
    auto port = std::make_unique<sim::FakePort>();
    sim::FakePort &mainPort = *port;
    w.setPort(std::move(port));
    w.TextLEN.setText(QString::number(kLength));
    w.TextWID.setText(QString::number(kHeight));
    w.Combo3.setListIndex(1); // mono, many lines
    w.session.thresholds.min_r = w.session.thresholds.min_g = w.session.thresholds.min_b
        = QStringLiteral("040");
    w.form2().CSYS.setText(QStringLiteral("0"));
    w.form2().HCYS.setText(QStringLiteral("0"));
    w.form2().bak1.setText(QStringLiteral("0"));
    w.form2().bak2.setText(QStringLiteral("0"));
    if (w.automaticLayout())
        w.ZDPB_Click(); // its message needs no answer
    w.cy.setText(QStringLiteral("2"));
    w.SAVEPLAY1();
    w.saveplay2();
    ASSERT_TRUE(w.SAVEPLAY());
    w.SENDALLPAGES();
    const QList<QByteArray> fromMain = rows(mainPort);
    ASSERT_EQ(fromMain.size(), 2 * kHeight);
    bool lit = false;
    for (const QByteArray &r : fromMain)
        lit = lit || r.count('\0') != r.size();
    ASSERT_TRUE(lit) << "the pages have text to compare";

    // The exchange play file is the play file under the exchange name.
    const QString config = w.CONFIG;
    window.reset();
    ASSERT_TRUE(files::copyFileAtomically(path(config), path(QStringLiteral("TAVLOX.RGY"))));

    sim::FakePort relmosPort;
    testing_support::FakeServices relmosWindow;
    autosend::AutoSender relmos(relmosPort, relmosWindow);
    EXPECT_EQ(relmos.Form_Load().end, autosend::AutoSender::End::Sent);
    EXPECT_EQ(rows(relmosPort), fromMain);
}

} // namespace
