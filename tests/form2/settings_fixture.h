#pragma once
// The real main window and its settings window in a temporary sign folder (the main window's
// fixture). The settings window sends on a recording fake port; its texts in SM are kept in
// the order they were shown.
#include "tests/main/window_fixture.h"
#include "tests/sim/fake_port.h"

#include <QTimer>

class SettingsWindowTest : public WindowTest
{
protected:
    void TearDown() override
    {
        m_waits.reset();
        WindowTest::TearDown();
    }

    // The main window started, the settings window on a fake port, the link 9600 with mark and
    // space parity, address 1, the normal protocol.
    // With `onTheLine` the settings window keeps its real port.
    Form2Probe &start(bool onTheLine = false)
    {
        window = std::make_unique<Form1Probe>();
        window->Form_Load();
        Form2Probe &f = window->form2();
        if (!onTheLine) {
            auto owned = std::make_unique<sim::FakePort>();
            port = owned.get();
            f.setPort(std::move(owned));
        }
        window->session.link.setCOMSET(QStringLiteral("9600,M"));
        window->session.link.setCHECK(QStringLiteral("M"));
        window->session.link.setDRUX(QStringLiteral("9600"));
        window->session.link.XY = false;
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
    // Reached from the table cases' lambdas.
    using WindowTest::path;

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

    sim::FakePort *port = nullptr;
    QStringList sm; // every text SM has shown
    QStringList waited; // the waits endWaitsAtOnce() ended: "main 100", "settings 300"

private:
    std::unique_ptr<QTimer> m_waits;
};
