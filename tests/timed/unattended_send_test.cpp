// The scheduled send with nobody at the screen, on the fake port: the operator's unsaved text
// is kept without a question or a window, the play file is not written, and the entry goes out.
#include "core/texts.h"
#include "core/timing/timing_texts.h"
#include "main/playlist/form3.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"

#include <QApplication>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace
{

const QString kEntry = QStringLiteral("Y_8_08:30/064_032_1/OTHER   /001~001/01,");
const QByteArray kTyped = "TYPEDBYHAND";

struct UnattendedCase {
    const char *name;
    // Runs once the window is up, before the entry fires.
    std::function<void(WindowTest &, sim::FakePort &)> prepare;
    const char *holder; // the file that keeps the typed text
    const char *textFile; // the text's own file, named in the note; "" for no note
    bool sent; // the port took the entry
};

void PrintTo(const UnattendedCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnattendedSend : public WindowTest, public ::testing::WithParamInterface<UnattendedCase>
{
public:
    using WindowTest::folder;
    using WindowTest::path;
    using WindowTest::put;

protected:
    void TearDown() override
    {
        m_waits.reset();
        WindowTest::TearDown();
    }

    Form1Probe &startOnFakePort()
    {
        copyData();
        put(QStringLiteral("OTHER.RTF"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 OTHER}");
        Form1Probe &w = start();
        auto owned = std::make_unique<sim::FakePort>();
        port = owned.get();
        w.setPort(std::move(owned));
        w.form2().CSYS.setText(QStringLiteral("0"));
        w.form2().HCYS.setText(QStringLiteral("0"));
        // Every timer wait ends at the next pass of events: the test runs the steps, not the
        // time.
        m_waits = std::make_unique<QTimer>();
        m_waits->setInterval(0);
        QObject::connect(m_waits.get(), &QTimer::timeout, [&w] {
            for (forms::FormTimer *t : { &w.Timer1, &w.form2().Timer1 })
                t->setEnabled(false);
        });
        m_waits->start();
        return w;
    }

    static bool playListShown()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (dynamic_cast<Form3 *>(top) && top->isVisible())
                return true;
        }
        return false;
    }

    sim::FakePort *port = nullptr;

private:
    std::unique_ptr<QTimer> m_waits;
};

TEST_P(UnattendedSend, KeepsTheTypedTextAndSendsTheEntry)
{
    const UnattendedCase &c = GetParam();
    Form1Probe &w = startOnFakePort();
    w.Rich1.textEdit()->moveCursor(QTextCursor::Start);
    w.Rich1.textEdit()->insertPlainText(QString::fromLatin1(kTyped));
    ASSERT_EQ(w.TXTCHANGE, 1);
    const QByteArray playFile = contents(QStringLiteral("CONFIG.RGY"));
    c.prepare(*this, *port);
    dialogs.clear();

    w.setStatus(kEntry);
    w.SEND.setText(texts::handOverSend);

    EXPECT_TRUE(dialogs.asked().isEmpty()) << dialogs.prompts().join(' ').toStdString();
    EXPECT_FALSE(playListShown());
    EXPECT_EQ(contents(QStringLiteral("CONFIG.RGY")), playFile);
    EXPECT_TRUE(contents(QString::fromUtf8(c.holder)).contains(kTyped));
    EXPECT_EQ(w.SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.form2().SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.session.textname, QStringLiteral("OTHER"));
    EXPECT_TRUE(w.Rich1.text().startsWith(QStringLiteral("OTHER")));
    EXPECT_EQ(w.TXTCHANGE, 0);
    const QString note = *c.textFile ? texts::unsavedTextRecovered(
                             path(QString::fromUtf8(c.textFile)), path(QString::fromUtf8(c.holder)))
                                     : QString();
    if (c.sent) {
        ASSERT_FALSE(port->writes().isEmpty());
        EXPECT_EQ(port->writes().first().bytes, QByteArray(1, '\x01'));
        EXPECT_EQ(w.status(), note);
    } else {
        EXPECT_TRUE(port->writes().isEmpty());
        EXPECT_EQ(w.status(),
            note.isEmpty() ? texts::scheduledPortError
                           : texts::scheduledPortError + QStringLiteral("  ") + note);
    }
}

void textFileUnwritable(WindowTest &t)
{
    auto &u = static_cast<UnattendedSend &>(t);
    ASSERT_TRUE(QFile::remove(u.path(QStringLiteral("SEND.RTF"))));
    ASSERT_TRUE(QDir(u.folder()).mkdir(QStringLiteral("SEND.RTF")));
}

INSTANTIATE_TEST_SUITE_P(, UnattendedSend,
    ::testing::Values(UnattendedCase { "IntoItsTextFile", [](WindowTest &, sim::FakePort &) {},
                          "SEND.RTF", "", true },
        UnattendedCase { "TextFileUnwritable",
            [](WindowTest &t, sim::FakePort &) { textFileUnwritable(t); }, "SEND_UNSAVED.RTF",
            "SEND.RTF", true },
        UnattendedCase { "EarlierRecoveryStays",
            [](WindowTest &t, sim::FakePort &) {
                textFileUnwritable(t);
                static_cast<UnattendedSend &>(t).put(QStringLiteral("SEND_UNSAVED.RTF"), "old");
            },
            "SEND_UNSAVED2.RTF", "SEND.RTF", true },
        // The port's failure and the note share the status line.
        UnattendedCase { "PortRefusedWithARecovery",
            [](WindowTest &t, sim::FakePort &port) {
                textFileUnwritable(t);
                port.refuseOpen();
            },
            "SEND_UNSAVED.RTF", "SEND.RTF", false }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
