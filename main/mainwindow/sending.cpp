#include "core/lang/numbers.h"
#include "core/serial/posix_serial_port.h"
#include "core/texts.h"
#include "core/transfer/clear_screen.h"
#include "core/transfer/send_all_pages.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/pointer.h"
#include "main/mainwindow/send_host.h"
#include "main/texts.h"

#include <QSignalBlocker>
#include <utility>

using pagerec::PageRecord;

// ---- what the send reads of the window ----------------------------------------------------

frame::Link Form1::Host::link()
{
    return m_w.session.link.controllerLink(m_w.PPATH, m_w.session.link.portNumber);
}

transfer::SendParams Form1::Host::sendParams()
{
    const session::Settings &s = m_w.session.settings;
    transfer::SendParams p;
    p.csys = s.CSYS.value();
    p.hcys = s.HCYS.value();
    p.bak1 = s.bak1.value();
    p.bak2 = s.bak2.value();
    p.fontCode = s.ZKLX.value();
    return p;
}

encode::EncodeParams Form1::Host::encodeParams()
{
    return m_w.session.encodeParams();
}

clockblock::ClockParams Form1::Host::clockParams()
{
    clockblock::ClockParams p;
    p.text2 = m_w.session.options.Text2.value();
    p.clock12 = m_w.session.options.clock12;
    p.clocklang = m_w.session.options.clocklang;
    // The clock block leaves Text2's value behind for whoever reads it next.
    m_w.AAA = p.text2;
    return p;
}

std::optional<PageRecord> Form1::Host::pageRecord(int page)
{
    return m_w.desk.readRecord(page);
}

Form1::Host::QuietEditor::QuietEditor(Form1 &w)
    : m_editor(w.Rich1.widget())
    , m_wasEnabled(m_editor->updatesEnabled())
{
    m_editor->setUpdatesEnabled(false);
}

Form1::Host::QuietEditor::~QuietEditor()
{
    m_editor->setUpdatesEnabled(m_wasEnabled);
}

// The page loader would run if the scroll bar went back to page 1: what it leaves beside the
// page it draws, which the send draws again as its first page.
void Form1::Host::rewindPages()
{
    m_w.desk.walk.startpos = 1;
    m_rewound = m_w.VScroll2.value() != 1;
    if (m_rewound) {
        m_w.pageState.prevpage = m_w.pageState.curpage;
        m_w.pageState.look_flag = 255;
        m_w.desk.walkBackToFirstPage(
            int(lang::roundHalfEven(m_w.pageState.prevpage)), m_w.pageParams());
    }
    m_w.pageState.curpage = 1;
    const QSignalBlocker bar(&m_w.VScroll2);
    const QSignalBlocker box(&m_w.cy);
    m_w.VScroll2.setValue(1);
    m_w.cy.setText(QStringLiteral("1"));
}

// Where the scroll bar stands on the page already, LOADPAGE draws it from the walk. Where it
// would move there, the page loader would take the page's record first; in the automatic layout
// it also draws the page from the page-start table, and LOADPAGE does not run, while in the
// manual layout LOADPAGE takes the record again as the loader left it in the file.
QImage Form1::Host::drawPage(int page)
{
    const bool rewound = std::exchange(m_rewound, false) && page == 1;
    m_w.pageState.curpage = page;
    m_w.pageState.look_flag = 0;
    desk::PageControls controls = pageControls();
    desk::SendingSteps steps;
    const bool moved = m_w.VScroll2.value() != page;
    if (moved) {
        m_w.pageState.prevpage = page;
        m_w.pageState.look_flag = 255;
        if (m_w.automaticLayout()) {
            steps.start = desk::SendingSteps::Start::Table;
            return renderForSending(page, steps, controls);
        }
    }
    if (moved || rewound)
        controls = m_w.desk.takeRecord(page, controls);
    return renderForSending(page, steps, controls);
}

// The page controls only show the page: the desk did with its record what their handlers
// would have done.
void Form1::Host::showSentPage(int page, const QImage &)
{
    Form1 &w = m_w;
    {
        const QSignalBlocker blockers[]
            = { QSignalBlocker(&w.cy), QSignalBlocker(&w.VScroll2), QSignalBlocker(&w.Combo1),
                  QSignalBlocker(&w.Combo2), QSignalBlocker(&w.xqd), QSignalBlocker(&w.yqd),
                  QSignalBlocker(&w.xxx), QSignalBlocker(&w.yyy), QSignalBlocker(&w.COLOR3) };
        w.cy.setText(QString::number(page));
        w.VScroll2.setValue(page);
        w.Combo1.setListIndex(m_sent.modeIndex);
        w.Combo2.setListIndex(m_sent.speedIndex);
        w.xqd.setText(m_sent.xorg);
        w.yqd.setText(m_sent.yorg);
        w.xxx.setText(m_sent.xgap);
        w.yyy.setText(m_sent.ygap);
        w.COLOR3.setText(m_sent.bands);
    }
    w.LabBMP.setCaption(w.desk.tmpname);
    // The preview holds the picture already.
    w.Picture1.refresh();
}

void Form1::Host::returnToPage(int page)
{
    m_w.pageState.curpage = page;
    m_w.VScroll2.setValue(page);
    if (const auto record = pageRecord(page)) {
        m_w.desk.pagerec = *record;
        m_w.showRecord(*record, desk::RecordControls::Lists);
        m_w.desk.writeRecord(page);
    }
}

QImage Form1::Host::clearPreview()
{
    m_w.Picture1.canvas().cls();
    m_w.Picture1.refresh();
    return m_w.Picture1.canvas().image();
}

// ---- the commands -------------------------------------------------------------------------

void Form1::setPort(std::unique_ptr<serial::SerialPort> port)
{
    if (m_port)
        m_port->close();
    m_port = std::move(port);
}

void Form1::setClock(std::function<QDateTime()> clock)
{
    m_services->setClock(std::move(clock));
}

// Renders page curpage for sending, from its record and picture, from where the page walk
// stands, and shows it.
void Form1::LOADPAGE()
{
    const int page = recordPage();
    m_host->showSentPage(
        page, m_host->renderForSending(page, desk::SendingSteps(), m_host->pageControls()));
}

void Form1::SENDALLPAGES()
{
    // A send under the whole-text refresh would walk the pages under the refresh's walk; a
    // send under another send is refused by the link guard with its own message.
    if (walkBusy() && !m_linkGuard.busy()) {
        setStatus(texts::sendDuringRefresh);
        forms::beep(transfer::kBusyBeeps);
        return;
    }
    layout::WalkBusy::Scope walking(&m_walkBusy);
    const Host::QuietEditor quiet(*this);
    transfer::TransferRequest request;
    request.lastPage = int(lang::roundHalfEven(pageState.curpage));
    request.eraseWait = m_flashEraseAfterHeader ? transfer::EraseWaitAt::PageHeader
                                                : transfer::EraseWaitAt::CommandHeader;
    request.flash = flashFrames();
    const transfer::SendResult result
        = transfer::sendAllPages(*m_port, m_linkGuard, *m_services, *m_host, request);
    forms::beep(result.beeps);
}

void Form1::FSLED_Click()
{
    if (forms::msgBox(texts::sendQuestion, forms::MessageButtons::YesNo)
        == forms::MessageAnswer::Yes)
        SENDALLPAGES();
}

// The clear screen, then the page drawn again by moving the scroll bar away and back.
void Form1::CLEARSCREEN()
{
    if (walkBusy() && !m_linkGuard.busy()) {
        setStatus(texts::clearDuringRefresh);
        forms::beep(transfer::kBusyBeeps);
        return;
    }
    const transfer::SendResult result
        = transfer::clearScreen(*m_port, m_linkGuard, *m_services, *m_host);
    forms::beep(result.beeps);
    if (result.outcome == transfer::SendResult::Outcome::Busy)
        return;
    for (int value : transfer::redrawSteps(VScroll2.value()))
        VScroll2.setValue(value);
    forms::beep(3);
}
