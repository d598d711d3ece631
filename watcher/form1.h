#pragma once
// The watcher's one window: the share folder box, the status box, the watch menu and help.
// The watch runs inside the handler of its menu item, a pass a second, until it is stopped or
// the program ends; the pass itself is core/exchange's.
#include "core/exchange/watcher_pass.h"
#include "forms/formtimer.h"
#include "forms/menuitem.h"
#include "forms/textbox.h"
#include "forms/timer_services.h"
#include "watcher/relmos_process.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QWidget>

// The watch's pauses: a pass a second, and the waits inside a pass.
struct WatchTiming {
    int pollMs = 1000;
    exchange::WatchSettings pass;
};

class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(const WatchTiming &timing = WatchTiming(), QWidget *parent = nullptr);

    void Form_Load();
    void LDW_Click();
    void DKW_Click();
    void BANZU_Click();
    void Timer1_Timer();

    bool watching() const { return m_watching; }
    const dornax::RelmosProcess &relmos() const { return m_relmos; }

    QString signpath;
    QString sharepath;
    int stop_flag = 0;

private:
    QMenuBar *m_menuBar = new QMenuBar(this);
    QWidget *m_client = new QWidget(this);

public:
    forms::TextBox FWQ { m_client, QStringLiteral("FWQ") };
    forms::TextBox Text1 { m_client, QStringLiteral("Text1") };
    forms::FormTimer Timer1 { this, QStringLiteral("Timer1") };
    forms::MenuItem LWCZ { this, QStringLiteral("LWCZ"), QStringLiteral("NETWORK ") };
    forms::MenuItem LDW { this, QStringLiteral("LDW"), QStringLiteral("< LINK TO NET >") };
    forms::MenuItem DKW { this, QStringLiteral("DKW"), QStringLiteral("< STOP LINK >") };
    forms::MenuItem BANZU { this, QStringLiteral("BANZU"), QStringLiteral("HELP") };

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showWatching(bool on);

    // The services of the watch: status box Text1, Timer1, the stop command's flag.
    class Services : public forms::TimerServices
    {
    public:
        explicit Services(Form1 &w)
            : forms::TimerServices(w.Timer1)
            , m_w(w)
        {
        }
        void showStatus(const QString &text) override { m_w.Text1.setText(text); }
        bool stopRequested() override { return m_w.stop_flag == 255; }

    private:
        Form1 &m_w;
    };

    WatchTiming m_timing;
    exchange::WatchState m_state;
    dornax::RelmosProcess m_relmos;
    // One clock for every watch: a wait for the sender resumed by a later watch keeps its
    // time-out.
    QElapsedTimer m_clock;
    bool m_watching = false;
    Services m_services { *this };
};
