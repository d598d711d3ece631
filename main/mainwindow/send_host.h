#pragma once
// The main window as its long operations see it: its services (status line Text1, Timer1, the
// stop flag) and what the page transfer reads of its state at the moment it uses it.
#include "core/transfer/send_host.h"
#include "forms/timer_services.h"
#include "main/mainwindow/form1.h"

class Form1::Services : public forms::TimerServices
{
public:
    explicit Services(Form1 &w)
        : forms::TimerServices(w.Timer1)
        , m_w(w)
    {
    }

    void showStatus(const QString &text) override { m_w.setStatus(text); }
    // Esc sets the stop flag to 255.
    void clearStop() override { m_w.stop_flag = 0; }
    bool stopRequested() override { return m_w.stop_flag == 255 || ending(); }

protected:
    bool ending() const override { return forms::TimerServices::ending() || m_w.m_ended; }

private:
    Form1 &m_w;
};

class Form1::Host : public transfer::SendHost
{
public:
    explicit Host(Form1 &w)
        : m_w(w)
    {
    }

    frame::Link link() override;
    transfer::SendParams sendParams() override;
    encode::EncodeParams encodeParams() override;
    clockblock::ClockParams clockParams() override;

    std::optional<pagerec::PageRecord> pageRecord(int page) override;
    void rewindPages() override;
    QImage drawPage(int page) override;
    void returnToPage(int page) override;
    QImage clearPreview() override;

private:
    Form1 &m_w;
};
