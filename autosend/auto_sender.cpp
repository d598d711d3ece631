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
#include "core/transfer/page_header.h"
#include "core/transfer/preflight.h"

#include <QFileInfo>

namespace autosend
{

namespace
{

desk::DeskOptions deskOptions()
{
    desk::DeskOptions options;
    options.background = kBackgroundGrey;
    options.writeBack = false;
    options.pageOneFromStart = true;
    return options;
}

int dots(double value)
{
    const std::optional<int32_t> n = vb::toLong(value);
    return n && *n > 0 ? int(*n) : 0;
}

} // namespace

AutoSender::AutoSender(
    serial::SerialPort &port, RunHooks hooks, std::shared_ptr<const TextMeasure> measure)
    : MSComm1(port)
    , m_hooks(std::move(hooks))
    , Picture1(0, 0, std::move(measure))
    , m_desk(Picture1, Rich1, deskOptions())
{
    Picture1.setForeColour(kFirstForeColour);
}

void AutoSender::showStatus(const QString &text)
{
    Text1 = text;
    if (m_hooks.status)
        m_hooks.status(text);
}

void AutoSender::setCaption(const QString &text)
{
    caption = text;
    if (m_hooks.caption)
        m_hooks.caption(text);
}

AutoSender::Result AutoSender::Form_Load()
{
    PPATH = files::programFolder();
    Rich1.setText(QStringLiteral("\r\n\r\n"));
    DRUX = QStringLiteral("9600");

    CONFIG = texts::playFile;
    setCaption(texts::captionPrefix + PPATH + CONFIG);
    const PlayLines lines = readPlayLines(playfile::playFilePath(PPATH, CONFIG), CONFIG);
    applyPlayValues(playValues(lines));

    Result result;
    if (const std::optional<QString> problem = playProblem(lines, CONFIG)) {
        showStatus(*problem);
        result.end = End::BadPlayFile;
        result.statusFileWritten = writeStatusFile(texts::retFailed);
        return result;
    }
    // Past the checks the page is a whole number of 1..255, and the send counts whole pages.
    curpage = VScroll2;

    Picture1.resize(dots(8 * scrlen), dots(scrwid));

    READPLAY();
    result.end = SENDALLPAGES();
    if (result.end != End::Sent) {
        if (result.end == End::PortFailure)
            showStatus(::texts::autoPortError);
        MSComm1.close();
        result.statusFileWritten = writeStatusFile(texts::retFailed);
        return result;
    }
    result.statusFileWritten = writeStatusFile(texts::retSent);
    if (m_hooks.beep)
        for (int i = 0; i < 3; ++i)
            m_hooks.beep();
    return result;
}

void AutoSender::applyPlayValues(const PlayValues &v)
{
    Combo3 = v.boardType;
    TextLEN = v.TextLEN;
    scrlen = v.scrlen;
    TextWID = v.TextWID;
    scrwid = v.scrwid;
    COMK = v.COMK;
    if (v.portNumber)
        CommPort = *v.portNumber;
    if (v.scrollPage)
        setScrollBar(*v.scrollPage);
    COD = v.COD;
    clocklang = v.clocklang;
    clock12 = v.clock12;
    PLAY = v.PLAY;
    if (v.textname)
        textname = *v.textname;
    if (v.DRUX)
        DRUX = *v.DRUX;
    showStatus(texts::baudStatus + DRUX);
    setCaption(caption + QStringLiteral("  ") + COMK + QStringLiteral(": ") + DRUX);
    min_r = v.min_r;
    min_g = v.min_g;
    min_b = v.min_b;
}

desk::PageParams AutoSender::pageParams() const
{
    desk::PageParams params;
    params.draw.geometry = layout::PageGeometry::fromTexts(xqd, yqd, xxx, yyy);
    // Only the band form: the one-row cycles of the main program are not ours.
    params.bands = { COLOR3, layout::BandSign::of(vb::val(TextLEN), vb::val(TextWID)),
        layout::BandForms::BandsOnly };
    params.mode = layout::LayoutMode::Manual;
    return params;
}

void AutoSender::showRecord(const pagerec::PageRecord &record, desk::RecordControls)
{
    xqd = record.xorg();
    yqd = record.yorg();
    xxx = record.xgap();
    yyy = record.ygap();
    COLOR3 = record.bands();
}

void AutoSender::RGYCOLOR()
{
    m_desk.applyBands(pageParams().bands);
}

void AutoSender::READPLAY()
{
    m_desk.setFile.close();
    if (!m_desk.setFile.openForStem(PPATH, textname))
        return;
    if (curpage < 1)
        curpage = 1;
    desk::LoadSteps steps;
    steps.clearPicture = false;
    steps.missing = desk::MissingRecord::Stop;
    if (!m_desk.load(curpage, PPATH, *this, steps))
        return;
    // The stem comes from the play file: only a plain name of the sign folder is opened, and
    // a text that cannot be found leaves every page empty.
    if (const std::optional<QString> path
        = playfile::stemFilePath(PPATH, textname, QStringLiteral(".RTF"));
        path && QFileInfo(*path).isFile())
        Rich1.loadFile(*path);
    m_desk.tmpname = textname + QStringLiteral(".RTF");
    m_desk.drawManualPage(VScroll2, pageParams());
}

void AutoSender::setScrollBar(int value)
{
    if (value < 1 || value > kLastScrollPage || value == VScroll2)
        return;
    VScroll2 = value;
    VScroll2_Change();
}

void AutoSender::VScroll2_Change()
{
    prevpage = curpage;
    curpage = VScroll2;
    m_desk.load(curpage, PPATH, *this, desk::LoadSteps());
    if (m_desk.drawAfterMove(prevpage, curpage, pageParams()).curpageToFirst)
        curpage = 1;
}

bool AutoSender::LOADPAGE()
{
    if (m_hooks.pump)
        m_hooks.pump();
    // A record never written shows display mode 1, as its header byte announces; the page is
    // drawn like any other, so every page counted in the header gets its bitmap.
    return m_desk.renderForSending(curpage, PPATH, *this, desk::MissingRecord::Stop).has_value();
}

AutoSender::End AutoSender::SENDALLPAGES()
{
    const int pages = curpage;
    sendpages = pages;

    encode::EncodeParams params;
    params.boardType = Combo3;
    params.scrlen = scrlen;
    params.scrwid = scrwid;
    params.minR = vb::val(min_r);
    params.minG = vb::val(min_g);
    params.minB = vb::val(min_b);
    params.lastBoardType = encode::kLastAutoBoardType;

    // Checked before the first byte, so the sign keeps the message it shows; a refusal ends
    // the run as the port failure the send would have run into.
    transfer::Preflight check;
    check.pageCount = pages;
    check.address = COD;
    check.boardType = params.boardType;
    check.lastBoardType = params.lastBoardType;
    check.scrlen = scrlen;
    check.settings << frame::fixedAddressSettings(DRUX) << frame::dataSettings(DRUX);
    if (transfer::preflightRefusal(check))
        return End::PortFailure;

    QByteArray modes;
    for (int i = 1; i <= pages; ++i) {
        const std::optional<pagerec::PageRecord> record = m_desk.setFile.read(i);
        // The main program announces a text page for a record it cannot read; here the page
        // could not be drawn either, so the run stops before the frame is opened.
        if (!record)
            return End::PortFailure;
        modes += char(transfer::headerModeByte(record, transfer::kTextPageSubstitute));
    }

    frame::FixedLink link;
    link.portNumber = CommPort;
    link.programFolder = PPATH;
    link.drux = DRUX;
    link.address = COD;
    if (!frame::openFixedFrame(MSComm1, link, frame::PageTransfer).ok())
        return End::PortFailure;
    if (!transfer::sendPageHeader(MSComm1, transfer::pageHeader(modes)).ok())
        return End::PortFailure;

    m_desk.walk.startpos = 1;
    setScrollBar(1);
    curpage = VScroll2;
    for (curpage = 1; curpage <= pages; ++curpage) {
        setScrollBar(curpage);
        showStatus(texts::sendingPage + vb::str(curpage));
        if (!LOADPAGE())
            return End::PortFailure;
        if (m_hooks.pump)
            m_hooks.pump();
        if (m_hooks.quitting && m_hooks.quitting())
            return End::Stopped;
        if (!encode::sendPage(MSComm1, Picture1.image(), params).ok())
            return End::PortFailure;
    }

    clockblock::ClockParams clock;
    clock.text2 = 0;
    clock.clock12 = clock12;
    clock.clocklang = clocklang;
    if (!clockblock::SENDCLOCK(MSComm1, clock, m_hooks.clock).ok())
        return End::PortFailure;

    // From here on the transfer is out: nothing that fails stops the run.
    curpage = pages;
    setScrollBar(pages);
    if (const std::optional<pagerec::PageRecord> record = m_desk.setFile.read(curpage))
        m_desk.pagerec = *record;
    if (m_hooks.pump)
        m_hooks.pump();

    // The input is not emptied first: whatever arrived since the last opening counts.
    const frame::Reply reply = frame::awaitReply(MSComm1, kReplyWaitMs, m_hooks.replyTimer);
    showStatus(frame::replyStatus(reply, ::texts::autoReply));
    frame::closeFrame(MSComm1, frame::fixedEndSettings(DRUX));
    return End::Sent;
}

bool AutoSender::writeStatusFile(const QString &line)
{
    const QString path
        = files::findFileNoCase(PPATH, texts::retFile).value_or(PPATH + texts::retFile);
    if (!QFileInfo::exists(path) && m_hooks.wait)
        m_hooks.wait(kStatusFileWaitMs);
    m_desk.setFile.close();
    if (files::writeAnsiLines(path, { line }))
        return true;
    showStatus(texts::statusFileUnwritable(texts::retFile));
    return false;
}

} // namespace autosend
