// The digit codes: the characters of SM sent as codes, the read-back, the continuous read over
// a range of controllers and its stop.
#include "core/ctables/digit_codes.h"
#include "core/ctables/ctables_texts.h"
#include "core/transfer/block_send.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "main/settings/form2.h"

namespace
{

// SM holds the codes to send, so the digit-code send reports in message boxes and leaves the
// box as the operator wrote it.
class KeepStatusBox : public services::WindowServices
{
public:
    explicit KeepStatusBox(services::WindowServices &window)
        : m_w(window)
    {
    }
    void showStatus(const QString &) override { }
    void pump() override { m_w.pump(); }
    bool wait(int ms) override { return m_w.wait(ms); }
    void startTimer(int ms) override { m_w.startTimer(ms); }
    bool timerRunning() override { return m_w.timerRunning(); }
    void clearStop() override { m_w.clearStop(); }
    bool stopRequested() override { return m_w.stopRequested(); }
    QDateTime now() override { return m_w.now(); }
    void beep(int times) override { m_w.beep(times); }
    void setHourglass(bool on) override { m_w.setHourglass(on); }

private:
    services::WindowServices &m_w;
};

constexpr int kPortErrorBeeps = 3;
constexpr int kReadBackBeeps = 2;

} // namespace

void Form2::Command1_Click()
{
    KeepStatusBox window(windowServices());
    transfer::BlockSend send(MSComm1(), m_main.linkGuard(), window, link(), paritySwitchWait());
    if (!send.begin()) {
        forms::msgBox(texts::portBusy);
        sound(send.result());
        return;
    }
    const ctables::Payload payload = ctables::digitCodePayload(
        SM.text(), Option3.value() ? ctables::CodeOption::Ascii : ctables::CodeOption::Number);
    if (!payload.ok()) {
        send.refuse(payload.fault->text);
        forms::msgBox(payload.fault->text);
        return;
    }
    if (!send.open(frame::DigitCodeBlock) || !send.write(payload.bytes)) {
        if (send.result().outcome == transfer::SendResult::Outcome::PortFailed) {
            forms::msgBox(texts::settingsPortError);
            forms::beep(kPortErrorBeeps);
        }
        return;
    }
    send.finish(QString(), 1);
    sound(send.result());
}

void Form2::Command2_Click()
{
    READCODE();
}

void Form2::READCODE()
{
    transfer::BlockSend send(
        MSComm1(), m_main.linkGuard(), windowServices(), link(), paritySwitchWait());
    if (!send.begin()) {
        sound(send.result());
        return;
    }
    if (!send.open(frame::DigitReadBack))
        return;
    MSComm1().clearInput();
    windowServices().pump();
    if (!send.wait(ctables::kReadBackWaitMs))
        return;
    const QByteArray answer = MSComm1().inBufferCount() > 3 ? MSComm1().readAll() : QByteArray();
    send.show(ctables::readBackText(answer));
    send.finish(QString(), kReadBackBeeps);
    sound(send.result());
}

void Form2::Command3_Click()
{
    showText1();
    halt_flag = 0;
    const ctables::RangeAnswer answer = ctables::parseAddressRange(
        forms::inputBox(texts::rangePrompt, texts::rangeTitle, texts::rangeDefault));
    if (answer.kind == ctables::RangeAnswer::Kind::Cancelled)
        return;
    if (answer.kind == ctables::RangeAnswer::Kind::Refused) {
        forms::msgBox(answer.refusal);
        return;
    }
    ctables::AddressSweep sweep(answer.range);
    for (;;) {
        const ctables::AddressSweep::Step step = sweep.next();
        if (step.startsSweep)
            Text1.setText(QString());
        m_session.link.COD = step.address;
        READCODE();
        Text1.setText(Text1.text() + SM.text() + QStringLiteral("\r\n"));
        windowServices().pump();
        if (halt_flag != 0 || windowServices().stopRequested()) {
            if (MSComm1().isOpen())
                MSComm1().close();
            return;
        }
        if (!windowServices().wait(ctables::kSweepPauseMs))
            return;
    }
}

void Form2::Command21_Click()
{
    halt_flag = 255;
    // The log box stays as it is, with what the read found.
    Frame3.setVisible(true);
}
