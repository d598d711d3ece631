#pragma once
// The automatic sender's one window, shown minimised: the status box Text1 and the timer of
// the run's waits. Its load is the whole run; closing it ends the program at once.
#include "autosend/auto_sender.h"
#include "autosend/run_services.h"
#include "core/serial/posix_serial_port.h"
#include "forms/formtimer.h"
#include "forms/textbox.h"

#include <QWidget>
#include <memory>

class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    // The run; returns what the process should exit with.
    int Form_Load();

    forms::TextBox Text1 { this, QStringLiteral("Text1") };
    forms::FormTimer Timer1 { this, QStringLiteral("Timer1") };

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();

    serial::PosixSerialPort MSComm1;
    autosend::RunServices m_services;
    std::unique_ptr<autosend::AutoSender> m_run;
};

// The run without a window, where no display is available.
int runWithoutWindow();
