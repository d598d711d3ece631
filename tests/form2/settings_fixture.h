#pragma once
// The real main window and its settings window in a temporary sign folder, the working folder
// while a test runs, with scripted dialogs that fail the test on any question it did not
// expect. The settings window sends on a recording fake port; its texts in SM are kept in the
// order they were shown.
#include "core/lang/codepage.h"
#include "forms/events.h"
#include "forms/scripteddialogs.h"
#include "main/form1.h"
#include "main/form2.h"
#include "tests/sim/fake_port.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

class SettingsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedCodePage = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
        ASSERT_TRUE(m_dir.isValid());
        m_savedFolder = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        dialogs.setOnUnexpected([](const QString &q) { ADD_FAILURE() << q.toStdString(); });
        m_scoped = std::make_unique<forms::ScopedDialogs>(dialogs);
    }

    void TearDown() override
    {
        m_waits.reset();
        window.reset();
        m_scoped.reset();
        QDir::setCurrent(m_savedFolder);
        cp::setSystemCodePage(m_savedCodePage);
        forms::setQuitting(false);
    }

    // The main window started, the settings window on a fake port, the link 9600 with mark and
    // space parity, address 1, the normal protocol.
    // With `onTheLine` the settings window keeps its real port.
    Form2 &start(bool onTheLine = false)
    {
        window = std::make_unique<Form1>();
        window->Form_Load();
        Form2 &f = window->form2();
        if (!onTheLine) {
            auto owned = std::make_unique<sim::FakePort>();
            port = owned.get();
            f.setPort(std::move(owned));
        }
        window->linkState.COMSET = QStringLiteral("9600,M");
        window->linkState.CHECK = QStringLiteral("M");
        window->linkState.DRUX = QStringLiteral("9600");
        window->linkState.XY = QStringLiteral("0");
        window->PH.setText(QStringLiteral("1"));
        QObject::connect(&f.SM, &forms::TextBox::changed, &f, [this, &f] { sm << f.SM.text(); });
        return f;
    }

    // Every timer wait of both windows ends at the next pass of events, and is counted: the
    // tests run the waits' steps, not their time.
    void endWaitsAtOnce()
    {
        m_waits = std::make_unique<QTimer>();
        m_waits->setInterval(0);
        QObject::connect(m_waits.get(), &QTimer::timeout, [this] {
            for (forms::FormTimer *t : { &window->Timer1, &window->form2().Timer1 }) {
                if (t->enabled()) {
                    waited << QStringLiteral("%1 %2")
                                  .arg(t == &window->Timer1 ? "main" : "settings")
                                  .arg(t->interval());
                    t->setEnabled(false);
                }
            }
        });
        m_waits->start();
    }

public:
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray big5(const char *utf8)
    {
        return cp::encode(QString::fromUtf8(utf8), QStringLiteral("CP950"));
    }
    // The address byte, the 20 bytes of the preamble when asked, 0x55 and the command.
    static QByteArray frameHead(quint8 address, bool preamble, quint8 command)
    {
        QByteArray out(1, char(address));
        if (preamble) {
            for (int i = 0; i < 10; ++i)
                out += QByteArray::fromHex("55aa");
        }
        out += char(0x55);
        out += char(command);
        return out;
    }

    forms::ScriptedDialogs dialogs;
    std::unique_ptr<Form1> window;
    sim::FakePort *port = nullptr;
    QStringList sm; // every text SM has shown
    QStringList waited; // the waits endWaitsAtOnce() ended: "main 100", "settings 300"

private:
    QTemporaryDir m_dir;
    QString m_savedFolder;
    QString m_savedCodePage;
    std::unique_ptr<forms::ScopedDialogs> m_scoped;
    std::unique_ptr<QTimer> m_waits;
};
