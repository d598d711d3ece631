#pragma once
// The main window as the page transfer sees it: the send reads every value through here at
// the moment it uses it.
#include "core/transfer/send_host.h"
#include "main/form1.h"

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
    QDateTime now() override { return m_w.m_clock(); }

    void showStatus(const QString &text) override { m_w.setStatus(text); }
    void setHourglass(bool on) override;
    void pump() override;
    void wait(int ms) override;
    void startTimer(int ms) override;
    bool timerRunning() override;
    void clearStop() override { m_w.stop_flag = 0; }
    bool stopRequested() override;

    std::optional<pagerec::PageRecord> pageRecord(int page) override;
    void rewindPages() override;
    QImage drawPage(int page) override;
    void returnToPage(int page) override;
    QImage clearPreview() override;

private:
    Form1 &m_w;
};
