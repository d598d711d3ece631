// What the controllers answer: the controller reply 55 AA n as the reply wait reads it from the
// line and each sender shows it, and the digit read-back's answer as the settings window shows
// it. The first byte of the input is how many of the bytes have arrived when the wait starts;
// the rest come in while it lets events run.
#include "core/ctables/ctables_texts.h"
#include "core/ctables/digit_codes.h"
#include "core/frame/reply.h"
#include "core/lang/numbers.h"
#include "core/texts.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

namespace
{

class Line : public serial::SerialPort
{
public:
    Line(const QByteArray &early, const QByteArray &late)
        : m_received(early)
        , m_late(late)
    {
    }
    serial::Status open(int, const QString &) override { return serial::Status::success(); }
    void close() override { }
    bool isOpen() const override { return true; }
    serial::Status setSettings(const serial::PortSettings &s) override
    {
        m_settings = s;
        return serial::Status::success();
    }
    serial::PortSettings settings() const override { return m_settings; }
    serial::Status write(const QByteArray &) override { return serial::Status::success(); }
    serial::Status drain() override { return serial::Status::success(); }
    int inBufferCount() override { return int(m_received.size()); }
    void clearInput() override { m_received.clear(); }
    QByteArray readAll() override
    {
        const QByteArray b = m_received;
        m_received.clear();
        return b;
    }
    void arrive()
    {
        m_received += m_late;
        m_late.clear();
    }

private:
    QByteArray m_received;
    QByteArray m_late;
    serial::PortSettings m_settings;
};

// The window's timer ticks once events have run once, so the late bytes are the last to come.
class Window : public services::QuietServices
{
public:
    explicit Window(Line &line)
        : m_line(line)
    {
    }
    void pump() override
    {
        m_line.arrive();
        m_running = false;
    }
    void startTimer(int) override { m_running = true; }
    bool timerRunning() override { return m_running; }

private:
    Line &m_line;
    bool m_running = false;
};

frame::Reply expected(const QByteArray &b)
{
    if (b.size() < 3)
        return {};
    const bool good = quint8(b[0]) == 0x55 && quint8(b[1]) == 0xAA;
    return { good ? frame::Reply::Kind::Good : frame::Reply::Kind::Wrong, quint8(b[2]) };
}

void showReply(const frame::Reply &reply)
{
    for (const texts::ReplyTexts *t : { &texts::sendReply, &texts::clearReply, &texts::lineReply,
             &texts::segmentReply, &texts::autoReply }) {
        const QString shown = frame::replyStatus(reply, *t);
        const QString address = lang::str(reply.address);
        if (shown
            != (reply.kind == frame::Reply::Kind::Good        ? address + t->good
                    : reply.kind == frame::Reply::Kind::Wrong ? address + t->wrong
                                                              : t->none))
            std::abort();
    }
}

// The read-back shows each byte as a decimal number followed by a comma; the bytes read back
// from that text are the bytes received.
void showReadBack(const QByteArray &received)
{
    const QString shown = ctables::readBackText(received);
    if (received.size() <= 3) {
        if (shown != texts::readBackNone)
            std::abort();
        return;
    }
    const QStringList numbers = shown.split(QLatin1Char(','));
    if (numbers.size() != received.size() + 1 || !numbers.last().isEmpty())
        std::abort();
    for (int i = 0; i < received.size(); ++i) {
        bool ok = false;
        if (numbers.at(i).toUInt(&ok) != quint8(received[i]) || !ok)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray all = fuzz::bytes(data + 1, size - 1);
    const QByteArray early = all.left(data[0] % 5);
    const QByteArray late = all.mid(early.size());

    const frame::Reply judged = frame::judgeReply(all);
    if (!(judged == expected(all)))
        std::abort();
    showReply(judged);

    // A wait that looks once takes what has arrived; a timed wait also what comes during it.
    {
        Line line(early, late);
        Window window(line);
        if (!(frame::awaitReply(line, 0, window) == expected(early)))
            std::abort();
    }
    {
        Line line(early, late);
        Window window(line);
        const frame::Reply reply = frame::awaitReply(line, 1, window);
        if (!(reply == expected(early.size() >= 3 ? early : all)))
            std::abort();
        showReply(reply);
    }

    // The digit read-back takes four or more bytes as an answer.
    showReadBack(all.size() > 3 ? all : QByteArray());
    showReadBack(all);
    return 0;
}
