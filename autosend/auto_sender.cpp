#include "autosend/auto_sender.h"

#include "autosend/texts.h"
#include "core/encode/encoders.h"
#include "core/files/atomicfile.h"
#include "core/files/programfolder.h"
#include "core/frame/frame.h"
#include "core/lang/numbers.h"
#include "core/layout/page_render.h"
#include "core/layout/page_text.h"
#include "core/playfile/line_rules.h"
#include "core/texts.h"
#include "core/transfer/send_all_pages.h"

#include <QFileInfo>

namespace autosend
{

namespace
{

desk::DeskOptions deskOptions()
{
    desk::DeskOptions options;
    options.background = kBackground;
    options.writeBack = false;
    options.pageOneFromStart = true;
    return options;
}

int dots(double value)
{
    const std::optional<int32_t> n = lang::toLong(value);
    return n && *n > 0 ? int(*n) : 0;
}

} // namespace

// The run as the page transfer sees it: the fixed frame, no waits but the reply wait, the
// boards without blue plane, swap or inverse, and the pages drawn by the run's own loader.
class AutoSender::Host : public transfer::SendHost
{
public:
    explicit Host(AutoSender &run)
        : m_run(run)
    {
    }

    frame::Link link() override
    {
        const session::Link &link = m_run.m_session.link;
        return frame::fixedLink(link.lineSettings(), link.portNumber, m_run.PPATH, link.COD);
    }
    transfer::SendParams sendParams() override
    {
        transfer::SendParams p;
        p.csys = 0;
        p.hcys = kReplyWaitMs;
        p.bak1 = 0;
        p.bak2 = 0;
        return p;
    }
    encode::EncodeParams encodeParams() override
    {
        encode::EncodeParams params = m_run.m_session.encodeParams();
        // The sign PC's encoders have no red/green swap and no inverse.
        params.inverse = false;
        params.swap = false;
        params.lastBoardType = encode::kLastAutoBoardType;
        return params;
    }
    clockblock::ClockParams clockParams() override
    {
        clockblock::ClockParams clock;
        clock.text2 = 0;
        clock.clock12 = m_run.m_session.options.clock12;
        clock.clocklang = m_run.m_session.options.clocklang;
        return clock;
    }
    std::optional<pagerec::PageRecord> pageRecord(int page) override
    {
        return m_run.m_desk.setFile.read(page);
    }
    void rewindPages() override
    {
        m_run.m_desk.walk.startpos = 1;
        m_run.setScrollBar(1);
        m_run.curpage = m_run.m_scrollPage;
    }
    QImage drawPage(int page) override
    {
        m_run.curpage = page;
        m_run.setScrollBar(page);
        if (!m_run.LOADPAGE())
            return QImage();
        return m_run.Picture1.image();
    }
    // Nobody looks at the run's preview; its scroll bar already stands on the page.
    void showSentPage(int, const QImage &) override { }
    void returnToPage(int page) override
    {
        m_run.curpage = page;
        m_run.setScrollBar(page);
        if (const std::optional<pagerec::PageRecord> record = m_run.m_desk.setFile.read(page))
            m_run.m_desk.pagerec = *record;
    }
    QImage clearPreview() override { return m_run.Picture1.image(); }

private:
    AutoSender &m_run;
};

AutoSender::AutoSender(serial::SerialPort &port, services::WindowServices &window,
    std::function<void(const QString &)> caption, std::shared_ptr<const TextMeasure> measure)
    : MSComm1(port)
    , m_window(window)
    , m_caption(std::move(caption))
    , Picture1(0, 0, std::move(measure))
    , m_desk(Picture1, Rich1, deskOptions())
{
    for (const pagerec::Field f :
        { pagerec::kXorg, pagerec::kYorg, pagerec::kXgap, pagerec::kYgap, pagerec::kBands })
        m_shown.setText(f, QStringLiteral("00"));
    Picture1.setForeColour(kFirstForeColour);
    // The sign PC may lack a face the operator's PC has: draw it in the face the system
    // substitutes, not in the face of the character before.
    Picture1.setSubstituteUnknownFaces(true);
}

AutoSender::~AutoSender() = default;

void AutoSender::showStatus(const QString &text)
{
    m_window.showStatus(text);
}

void AutoSender::setCaption(const QString &text)
{
    m_captionText = text;
    if (m_caption)
        m_caption(text);
}

AutoSender::Result AutoSender::Form_Load()
{
    PPATH = files::programFolder();
    Rich1.setText(QStringLiteral("\r\n\r\n"));
    setBaudText(m_session.link, QStringLiteral("9600"));

    CONFIG = texts::playFile;
    setCaption(texts::captionPrefix + PPATH + CONFIG);
    const PlayLines lines = readPlayLines(playfile::playFilePath(PPATH, CONFIG), CONFIG);
    // A file that cannot be read, or ends before its baud line, gives no port and no baud
    // rate to show: what the reading rule fills in for them is the file's name or another
    // line's text.
    applySession(playSession(lines, m_session), lines.present >= playfile::line::PortSettings);

    Result result;
    if (const std::optional<QString> problem = playProblem(lines, CONFIG)) {
        showStatus(*problem);
        result.end = End::BadPlayFile;
        result.statusFileWritten = writeStatusFile(texts::retFailed);
        return result;
    }
    // Past the checks the page is a whole number of 1..255, and the send counts whole pages.
    curpage = m_scrollPage;

    Picture1.resize(dots(8 * m_session.sign.scrlen), dots(m_session.sign.scrwid));

    if (!READPLAY()) {
        result.end = End::BadText;
        result.statusFileWritten = writeStatusFile(texts::retFailed);
        return result;
    }
    result.end = SENDALLPAGES();
    if (result.end != End::Sent) {
        MSComm1.close();
        result.statusFileWritten = writeStatusFile(texts::retFailed);
        return result;
    }
    result.statusFileWritten = writeStatusFile(texts::retSent);
    m_window.beep(transfer::kDoneBeeps);
    return result;
}

void AutoSender::applySession(const session::Session &read, bool linkRead)
{
    m_session = read;
    if (const std::optional<int> page = scrollPageOf(m_session.page))
        setScrollBar(*page);
    if (!linkRead)
        return;
    const QString &drux = m_session.link.DRUX();
    showStatus(texts::baudStatus + drux);
    setCaption(
        m_captionText + QStringLiteral("  ") + m_session.link.COMK + QStringLiteral(": ") + drux);
}

desk::PageParams AutoSender::pageParams() const
{
    const session::Sign &sign = m_session.sign;
    desk::PageParams params;
    params.draw.geometry = layout::PageGeometry::fromTexts(
        m_shown.xorg(), m_shown.yorg(), m_shown.xgap(), m_shown.ygap());
    // Only the band form: the one-row cycles of the main program are not ours.
    params.bands
        = { m_shown.bands(), layout::BandSign::of(lang::val(sign.TextLEN), lang::val(sign.TextWID)),
              layout::BandForms::BandsOnly };
    params.mode = layout::LayoutMode::Manual;
    return params;
}

void AutoSender::showRecord(const pagerec::PageRecord &record, desk::RecordControls)
{
    m_shown = record;
}

void AutoSender::RGYCOLOR()
{
    m_desk.applyBands(pageParams().bands);
}

bool AutoSender::READPLAY()
{
    m_desk.setFile.close();
    const QString &textname = m_session.textname;
    if (!m_desk.setFile.openForStem(PPATH, textname))
        return true;
    if (curpage < 1)
        curpage = 1;
    desk::LoadSteps steps;
    steps.clearPicture = false;
    steps.missing = desk::MissingRecord::Stop;
    if (!m_desk.load(curpage, PPATH, *this, steps))
        return true;
    // The stem comes from the play file: only a plain name of the sign folder is opened, and
    // a text that cannot be found leaves every page empty. One that is there but cannot be
    // read (larger than any sign shows, a FIFO) sends nothing.
    if (const std::optional<QString> path
        = playfile::stemFilePath(PPATH, textname, QStringLiteral(".RTF"));
        path && QFileInfo::exists(*path)) {
        const richtext::LoadResult loaded = Rich1.loadFile(*path);
        if (!loaded.ok) {
            showStatus(texts::cannotRead(QFileInfo(*path).fileName()));
            return false;
        }
    }
    m_desk.tmpname = textname + QStringLiteral(".RTF");
    m_desk.drawManualPage(m_scrollPage, pageParams());
    return true;
}

void AutoSender::setScrollBar(int value)
{
    if (value < 1 || value > kLastScrollPage || value == m_scrollPage)
        return;
    m_scrollPage = value;
    VScroll2_Change();
}

void AutoSender::VScroll2_Change()
{
    prevpage = curpage;
    curpage = m_scrollPage;
    m_desk.load(curpage, PPATH, *this, desk::LoadSteps());
    if (m_desk.drawAfterMove(prevpage, curpage, pageParams()).curpageToFirst)
        curpage = 1;
}

bool AutoSender::LOADPAGE()
{
    m_window.pump();
    // A record never written shows display mode 1, as its header byte announces; the page is
    // drawn like any other, so every page counted in the header gets its bitmap.
    return m_desk.renderForSending(curpage, PPATH, *this, desk::MissingRecord::Stop).has_value();
}

AutoSender::End AutoSender::SENDALLPAGES()
{
    const int pages = curpage;
    sendpages = pages;

    transfer::TransferRequest request;
    request.lastPage = pages;
    // Every counted page is drawn from its record: a record that cannot be read stops the
    // run before the frame is opened.
    request.recordsRequired = true;
    // Whatever arrived since the last opening counts as the reply.
    request.clearInputBeforeReply = false;
    request.failureText = ::texts::autoPortError;
    request.lineLostText = ::texts::autoLineLost;
    request.replyTexts = ::texts::autoReply;
    request.pageStatus = [](int page, int) { return texts::sendingPage + lang::str(page); };

    // Checked before the first byte, so the sign keeps the message it shows; a refusal ends
    // the run as the port failure the send would have run into.
    transfer::LinkGuard guard;
    Host host(*this);
    const transfer::SendResult sent
        = transfer::sendAllPages(MSComm1, guard, m_window, host, request);
    switch (sent.outcome) {
    case transfer::SendResult::Outcome::Sent:
        return End::Sent;
    case transfer::SendResult::Outcome::Stopped:
        return End::Stopped;
    case transfer::SendResult::Outcome::Busy:
    case transfer::SendResult::Outcome::Refused:
        // The transfer said why; the run ends as the port failure the send would have met.
        showStatus(::texts::autoPortError);
        break;
    case transfer::SendResult::Outcome::PortFailed:
        break;
    }
    return End::PortFailure;
}

bool AutoSender::writeStatusFile(const QString &line)
{
    const QString path
        = files::findFileNoCase(PPATH, texts::retFile).value_or(PPATH + texts::retFile);
    if (!QFileInfo::exists(path))
        m_window.wait(kStatusFileWaitMs);
    m_desk.setFile.close();
    if (files::writeAnsiLines(path, { line }))
        return true;
    showStatus(texts::statusFileUnwritable(texts::retFile));
    return false;
}

} // namespace autosend
