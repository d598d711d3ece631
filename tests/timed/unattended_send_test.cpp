// The scheduled send with nobody at the screen, on the fake port: the operator's unsaved edits
// go into a recovery file without a question or a window, no other file is written, and the
// entry goes out with its text as stored; where no recovery file can be written, or the
// entry's text cannot be read, nothing is switched or sent and the edits stay in the editor.
#include "core/fileread/bounded_read.h"
#include "core/texts.h"
#include "core/timing/timing_texts.h"
#include "core/timing/unsaved_text.h"
#include "main/playlist/form3.h"
#include "main/texts.h"
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"

#include <QApplication>
#include <QMap>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{

const QDateTime kNow(QDate(2024, 3, 5), QTime(13, 4, 5));
const QString kTyped = QStringLiteral("ZZ");

QString entryFor(const char *stem)
{
    return QStringLiteral("Y_8_08:30/064_032_1/%1/001~002/01,02,")
        .arg(QString::fromLatin1(stem), -8);
}

class UnattendedSend : public WindowTest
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
        w.setClock([] { return kNow; });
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

    // The operator types at the start of the text, as at the keyboard.
    static void typeEdits(Form1Probe &w)
    {
        w.Rich1.textEdit()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(w.Rich1.textEdit(), kTyped);
        ASSERT_EQ(w.TXTCHANGE, 1);
    }

    static void fire(Form1Probe &w, const QString &entry)
    {
        w.setStatus(entry);
        w.SEND.setText(texts::handOverSend);
    }

    // Every file of the folder with its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> out;
        for (const QString &name : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            out.insert(name, contents(name));
        return out;
    }

    // Compared name by name, so that a failure names the file rather than printing them all.
    static void expectSameFiles(
        const QMap<QString, QByteArray> &now, const QMap<QString, QByteArray> &before)
    {
        EXPECT_EQ(now.keys(), before.keys());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_TRUE(now.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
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

struct KeptCase {
    const char *name;
    const char *stem; // the entry's text
    // Runs after the send without edits, whose bytes the send with edits must repeat.
    std::function<void(UnattendedSend &, sim::FakePort &)> prepare;
    const char *holder; // the recovery file that receives the edits
    bool sent; // the port took the entry
};

void PrintTo(const KeptCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeptEdits : public UnattendedSend, public ::testing::WithParamInterface<KeptCase>
{
};

TEST_P(KeptEdits, GoIntoARecoveryFileAndTheStoredTextIsSent)
{
    const KeptCase &c = GetParam();
    Form1Probe &w = startOnFakePort();
    const QString entry = entryFor(c.stem);
    fire(w, entry);
    const QByteArray withoutEdits = port->written();
    ASSERT_FALSE(withoutEdits.isEmpty());
    const QString storedText = w.Rich1.text();
    // Start-up again: the window as it was before the first send, the play file's text open.
    w.Form_Load();
    ASSERT_EQ(w.session.textname, QStringLiteral("SEND"));
    port->clearRecord();
    c.prepare(*this, *port);

    typeEdits(w);
    const QByteArray edits = w.Rich1.doc().toRtf();
    ASSERT_TRUE(edits.contains(kTyped.toLatin1()));
    const QMap<QString, QByteArray> before = files();
    dialogs.clear();
    fire(w, entry);

    EXPECT_TRUE(dialogs.asked().isEmpty()) << dialogs.prompts().join(' ').toStdString();
    EXPECT_FALSE(playListShown());
    const QString holder = QString::fromUtf8(c.holder);
    EXPECT_EQ(contents(holder), edits);
    // No other file of the folder takes the edits: the text files stay byte for byte.
    QMap<QString, QByteArray> after = files();
    after.remove(holder);
    expectSameFiles(after, before);
    EXPECT_EQ(w.SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.form2().SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.session.textname, QString::fromLatin1(c.stem));
    EXPECT_EQ(w.Rich1.text(), storedText);
    EXPECT_EQ(w.TXTCHANGE, 0);
    const QString note = texts::unsavedTextRecovered(path(holder));
    if (c.sent) {
        EXPECT_EQ(port->written().toHex(' '), withoutEdits.toHex(' '));
        EXPECT_EQ(w.status(), note);
    } else {
        EXPECT_TRUE(port->writes().isEmpty());
        EXPECT_EQ(w.status(), texts::scheduledPortError + QStringLiteral("  ") + note);
    }
}

INSTANTIATE_TEST_SUITE_P(, KeptEdits,
    ::testing::Values(KeptCase { "ItsOwnText", "SEND", [](UnattendedSend &, sim::FakePort &) {},
                          "SEND_UNSAVED.RTF", true },
        KeptCase { "AnotherText", "OTHER", [](UnattendedSend &, sim::FakePort &) {},
            "SEND_UNSAVED.RTF", true },
        KeptCase { "EarlierRecoveryStays", "SEND",
            [](UnattendedSend &t, sim::FakePort &) {
                t.put(QStringLiteral("SEND_UNSAVED.RTF"), "old");
            },
            "SEND_UNSAVED2.RTF", true },
        // The port's failure and the note share the status line.
        KeptCase { "PortRefused", "OTHER",
            [](UnattendedSend &, sim::FakePort &port) { port.refuseOpen(); }, "SEND_UNSAVED.RTF",
            false }),
    [](const auto &info) { return std::string(info.param.name); });

// A process limit on the size of the files it writes fails the write as a full disk does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

enum class Hindrance {
    NoFreeName, // every recovery name of the stem is taken
    DiskFull,
    EntryTextRefused, // the entry's text file is a FIFO
};

struct NotSentCase {
    const char *name;
    Hindrance hindrance;
};

void PrintTo(const NotSentCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotSent : public UnattendedSend, public ::testing::WithParamInterface<NotSentCase>
{
};

// Nothing is switched or sent, the entry is answered, and the status line says why.
TEST_P(NotSent, TheEditorKeepsTheEditsAndNoFileIsWritten)
{
    const Hindrance hindrance = GetParam().hindrance;
    Form1Probe &w = startOnFakePort();
    if (hindrance == Hindrance::NoFreeName) {
        put(QStringLiteral("SEND_UNSAVED.RTF"), "old");
        for (int n = 2; n <= timing::kMaxRecoveryFiles; ++n)
            put(QStringLiteral("SEND_UNSAVED%1.RTF").arg(n), "old");
    }
    const QString otherText = path(QStringLiteral("OTHER.RTF"));
    if (hindrance == Hindrance::EntryTextRefused) {
        ASSERT_TRUE(QFile::remove(otherText));
        ASSERT_EQ(::mkfifo(QFile::encodeName(otherText).constData(), 0644), 0);
    }
    typeEdits(w);
    const QString editorText = w.Rich1.text();
    const QString length = w.TextLEN.text();
    const QMap<QString, QByteArray> before = files();
    dialogs.clear();
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (hindrance == Hindrance::DiskFull) {
            limit = std::make_unique<FileSizeLimit>(16);
            ASSERT_TRUE(limit->set());
        }
        fire(w, entryFor("OTHER"));
    }

    EXPECT_TRUE(dialogs.asked().isEmpty()) << dialogs.prompts().join(' ').toStdString();
    EXPECT_TRUE(port->events().isEmpty());
    expectSameFiles(files(), before);
    EXPECT_EQ(w.SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.form2().SEND.text(), texts::handOverDone);
    EXPECT_EQ(w.Rich1.text(), editorText);
    EXPECT_EQ(w.TXTCHANGE, 1);
    EXPECT_EQ(w.session.textname, QStringLiteral("SEND"));
    EXPECT_EQ(w.PLAY.caption(), QStringLiteral("FILE:SEND"));
    EXPECT_EQ(w.TextLEN.text(), length);
    switch (hindrance) {
    case Hindrance::NoFreeName:
        EXPECT_EQ(w.status(),
            texts::unsavedTextNotKept(texts::noFreeRecoveryName(
                path(QStringLiteral("SEND_UNSAVED.RTF")), QStringLiteral("SEND_UNSAVED99.RTF"))));
        break;
    case Hindrance::DiskFull:
        EXPECT_TRUE(w.status().startsWith(texts::unsavedTextNotKept(QString())))
            << w.status().toStdString();
        EXPECT_TRUE(w.status().contains(path(QStringLiteral("SEND_UNSAVED.RTF"))))
            << w.status().toStdString();
        break;
    case Hindrance::EntryTextRefused:
        EXPECT_EQ(w.status(),
            texts::textNotLoaded
                + files::readProblemText(files::ReadProblem::NotRegular, otherText));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(, NotSent,
    ::testing::Values(NotSentCase { "NoFreeName", Hindrance::NoFreeName },
        NotSentCase { "DiskFull", Hindrance::DiskFull },
        NotSentCase { "EntryTextRefused", Hindrance::EntryTextRefused }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
