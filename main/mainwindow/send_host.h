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

    // While a send draws its pages the editor is not repainted: each drawing moves the editor's
    // caret to where its page ends, and the editor would scroll along. It shows where the caret
    // stands once the send is over.
    class QuietEditor
    {
    public:
        explicit QuietEditor(Form1 &w);
        ~QuietEditor();
        QuietEditor(const QuietEditor &) = delete;
        QuietEditor &operator=(const QuietEditor &) = delete;

    private:
        QWidget *m_editor;
        bool m_wasEnabled;
    };

    frame::Link link() override;
    transfer::SendParams sendParams() override;
    encode::EncodeParams encodeParams() override;
    clockblock::ClockParams clockParams() override;

    std::optional<pagerec::PageRecord> pageRecord(int page) override;
    void rewindPages() override;
    QImage drawPage(int page) override;
    void showSentPage(int page, const QImage &picture) override;
    void returnToPage(int page) override;
    QImage clearPreview() override;

    // Page `page` rendered for sending by the page desk from page controls that stand as
    // `controls`: LOADPAGE, the page loader's drawing of a page the send moves to in the
    // automatic layout (Start::Table), RENDERFRAMEPAGE over a movie frame (keepPicture).
    // showSentPage then shows what it left.
    QImage renderForSending(
        int page, const desk::SendingSteps &steps, const desk::PageControls &controls);
    // The page controls as they stand.
    desk::PageControls pageControls() const;

private:
    Form1 &m_w;
    desk::PageControls m_sent; // what the page controls are to show of the page rendered last
    // The send's page walk went back to page 1 where the scroll bar stood elsewhere: the page
    // loader took record 1 before LOADPAGE takes it again.
    bool m_rewound = false;
};
