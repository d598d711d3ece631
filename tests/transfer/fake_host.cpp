/*
 * Stands in for the main window and for the flash pictures in the transfer tests. Most calls leave
 * a mark in the fake port's record, so host actions and port writes form one sequence that
 * script() turns into lines. Pictures carry their page number in their dots, which lets a test
 * tell from the sent bytes which page was drawn. Hooks such as onPump, onWait and onDraw let a
 * test step in during a send.
 */
#include "tests/transfer/fake_host.h"

namespace testing_transfer
{

using sim::PortEvent;

FakeHost::FakeHost(sim::FakePort &port)
    : m_port(port)
{
    // A fixed time, because the clock block's bytes are compared: its digits 2 0 1 2 0 3 0 7 are
    // sent one to a byte.
    time = QDateTime(QDate(2012, 3, 7), QTime(14, 5, 9));
}

// Writes the low eight bits of the number into the first row, highest bit leftmost. Page 5 lights
// dots 5 and 7, and 0xA5 lights 0, 2, 5 and 7. Below eight dots of width the low bits are dropped.
QImage FakeHost::pagePicture(int page, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int bit = 0; bit < 8; ++bit)
        if (page & (1 << bit) && 7 - bit < width)
            img.setPixel(7 - bit, 0, qRgb(255, 0, 0));
    return img;
}

pagerec::PageRecord FakeHost::record(char mode, char speed)
{
    QByteArray bytes(pagerec::kRecordSize, ' ');
    bytes[0] = mode;
    bytes[1] = speed;
    return pagerec::PageRecord::fromBytes(bytes);
}

int FakeHost::width() const
{
    return int(encode.scrlen * 8);
}

int FakeHost::height() const
{
    return int(encode.scrwid);
}

void FakeHost::showStatus(const QString &text)
{
    status = text;
    m_port.mark(QStringLiteral("status ") + text);
}

void FakeHost::setHourglass(bool on)
{
    m_port.mark(on ? QStringLiteral("hourglass on") : QStringLiteral("hourglass off"));
}

void FakeHost::pump()
{
    m_port.mark(QStringLiteral("pump"));
    // The mark comes first, so whatever the hook adds to the record follows it.
    if (onPump)
        onPump();
}

bool FakeHost::wait(int ms)
{
    m_port.mark(QStringLiteral("wait %1").arg(ms));
    if (onWait)
        onWait(ms);
    return true;
}

void FakeHost::startTimer(int ms)
{
    m_port.mark(QStringLiteral("timer %1").arg(ms));
}

bool FakeHost::timerRunning()
{
    // Counts polls, not time: 3 gives true three times and then false. startTimer() does not reset
    // the count.
    return timerPolls-- > 0;
}

void FakeHost::clearStop()
{
    stopFlag = false;
    m_port.mark(QStringLiteral("clear stop"));
}

std::optional<pagerec::PageRecord> FakeHost::pageRecord(int page)
{
    if (unreadable.contains(page))
        return std::nullopt;
    return records.value(page, pagerec::PageRecord());
}

void FakeHost::rewindPages()
{
    m_port.mark(QStringLiteral("rewind"));
}

QImage FakeHost::drawPage(int page)
{
    m_port.mark(QStringLiteral("draw %1").arg(page));
    // The hook runs before the size is read, so a change it makes to the encode parameters already
    // applies to this picture.
    if (onDraw)
        onDraw(page);
    return pagePicture(page, width(), height());
}

void FakeHost::showSentPage(int page, const QImage &picture)
{
    // Kept in lists of its own and not marked in the port's record.
    shownPages << page;
    shownPictures << picture;
}

void FakeHost::returnToPage(int page)
{
    m_port.mark(QStringLiteral("return %1").arg(page));
}

QImage FakeHost::clearPreview()
{
    m_port.mark(QStringLiteral("clear preview"));
    return pagePicture(0xA5, width(), height());
}

FakeFlash::FakeFlash(sim::FakePort &port, int frames, int width, int height)
    : m_port(port)
    , m_frames(frames)
    , m_width(width)
    , m_height(height)
{
}

int FakeFlash::frameCount()
{
    return m_frames;
}

void FakeFlash::begin()
{
    m_port.mark(QStringLiteral("flash begin"));
}

void FakeFlash::capture()
{
    m_port.mark(QStringLiteral("capture %1").arg(m_frame));
}

QImage FakeFlash::renderFramePage()
{
    m_port.mark(QStringLiteral("render frame %1").arg(m_frame));
    // Starts at 100 to keep frames apart from the pictures of low page numbers.
    return FakeHost::pagePicture(100 + m_frame, m_width, m_height);
}

void FakeFlash::nextFrame()
{
    ++m_frame;
}

QStringList script(const sim::FakePort &port)
{
    return sim::portScript(port, { QStringLiteral("clear input") });
}

QStringList only(const QStringList &script, const QStringList &prefixes)
{
    QStringList out;
    for (const QString &line : script)
        for (const QString &p : prefixes)
            if (line.startsWith(p)) {
                out << line;
                // A line that matches two prefixes is taken once.
                break;
            }
    return out;
}

} // namespace testing_transfer
