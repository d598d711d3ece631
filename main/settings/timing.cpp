#include "core/files/programfolder.h"
#include "core/lang/textfile.h"
#include "core/timing/timing_file.h"
#include "core/timing/timing_line.h"
#include "core/timing/timing_run.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "forms/eventwait.h"
#include "main/settings/form2.h"

#include <QFont>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace
{
// The start/stop button keeps the run's state in its colour, as the run has always read it.
constexpr uint32_t kStoppedColor = 255; // red
constexpr uint32_t kRunningColor = 65280; // green
// The pause between passes that fire nothing: a due entry is still seen within it.
constexpr int kPassPauseMs = 1000;
} // namespace

class Form2::TimingRun : public timing::RunHost
{
public:
    explicit TimingRun(Form2 &w)
        : m_w(w)
    {
    }

    QString table() override { return m_w.TIMING.text(); }
    void setTable(const QString &text) override { m_w.TIMING.setText(text); }
    QDateTime now() override
    {
        return m_w.m_timingClock ? m_w.m_timingClock() : QDateTime::currentDateTime();
    }
    bool stopRequested() override { return m_w.timingStopped(); }
    void handOver(const QString &entry) override
    {
        m_w.m_main.setStatus(entry);
        m_w.SEND.setText(texts::handOverSend);
        m_w.m_main.startScheduledSend();
        // The scheduled send answers before the write above returns; a send that another
        // sender made wait answers later, and any change of the box ends the wait as well.
        forms::waitUntil([this] { return m_w.SEND.text() != texts::handOverSend; });
    }
    void waitForNextPass() override { m_w.Timer1.wait(kPassPauseMs); }

private:
    Form2 &m_w;
};

void Form2::setupTiming()
{
    Command15.setBackColor(kStoppedColor);
    Command15.setToolTipText(texts::timingStartTip);
    Command16.setToolTipText(texts::timingSampleTip);
    Command12.setToolTipText(texts::timingSaveTip);
    Command13.setToolTipText(texts::timingLoadTip);
    Command14.setToolTipText(texts::timingUnblockTip);
    TIMING.setText(timing::joinTable(texts::timingDesignLines) + textfile::lineEnd);
    // Fixed pitch, so the columns of the lines stand under the legend.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    TIMING.widget()->setFont(fixed);
    if (QPlainTextEdit *edit = TIMING.plainTextEdit())
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);

    // The area is laid out with the window; its commands are wired here.
    for (forms::Control *c : std::initializer_list<forms::Control *> {
             &Command12, &Command13, &Command14, &Command15, &Command16, &Label12 })
        c->setEnabled(true);

    connect(&Command12, &forms::CommandButton::clicked, this, &Form2::Command12_Click);
    connect(&Command13, &forms::CommandButton::clicked, this, &Form2::Command13_Click);
    connect(&Command14, &forms::CommandButton::clicked, this, &Form2::Command14_Click);
    connect(&Command15, &forms::CommandButton::clicked, this, &Form2::Command15_Click);
    connect(&Command16, &forms::CommandButton::clicked, this, &Form2::Command16_Click);
    connect(&Label12, &forms::Label::clicked, this, &Form2::Label12_Click);
}

bool Form2::timingStopped() const
{
    return Command15.backColor() == kStoppedColor || forms::quitting() || m_main.ended();
}

void Form2::Command15_Click()
{
    if (Command15.backColor() != kStoppedColor) {
        Command15.setBackColor(kStoppedColor);
        Command15.setCaption(texts::timingStart);
        Frame3.setCaption(texts::timingFrameStopped);
        // Ends the pause between passes at once.
        Timer1.setEnabled(false);
        return;
    }
    Command15.setBackColor(kRunningColor);
    Command15.setCaption(texts::timingStop);
    Frame3.setCaption(texts::timingFrameRunning);
    // A start given while a stopped run has not yet come back from its hand-over lets that
    // run go on: a second run below it would hold the first one until it ended.
    if (!m_timingRunning)
        RUNPCTIMER();
}

void Form2::RUNPCTIMER()
{
    m_timingRunning = true;
    TimingRun run(*this);
    timing::runTimingTable(run);
    m_timingRunning = false;
}

void Form2::Command16_Click()
{
    TIMING.setText(texts::timingSampleLine + textfile::lineEnd);
}

void Form2::Label12_Click()
{
    QString text;
    for (const QString &line : texts::timingHelpLines)
        text += line + textfile::lineEnd;
    forms::msgBox(text, forms::MessageButtons::Ok, texts::timingHelpTitle);
}

// The frame's drag mode is automatic: a press on its own surface let go over it again (a click
// or a short drag) drops it on itself, which uncovers the table from under Text1.
void Form2::Frame3_DragDrop()
{
    Text1.setVisible(false);
}

void Form2::Command14_Click()
{
    const QString first
        = forms::inputBox(texts::unblockPrompt, texts::unblockTitle, texts::unblockDefault);
    const bool dueNow = forms::msgBox(texts::unblockQuestion, forms::MessageButtons::OkCancel,
                            texts::unblockQuestionTitle)
        == forms::MessageAnswer::Ok;
    if (first.isEmpty() && !dueNow)
        return;
    TIMING.setText(timing::unblock(TIMING.text(), first, dueNow));
}

void Form2::Command12_Click()
{
    forms::FileDialogRequest request;
    request.defaultExt = QStringLiteral("TIM");
    request.filter = texts::timingSaveFilter;
    request.filterIndex = 1;
    request.title
        = texts::timingSaveTitleHead + m_main.programFolder() + texts::timingSaveTitleTail;
    const std::optional<QString> chosen = forms::dialogs().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    timing::saveTimingTable(timing::timingFileName(*chosen), TIMING.text());
}

void Form2::Command13_Click()
{
    const auto chosen = chooseFileToLoad(texts::timingLoadPreset, texts::timingLoadFilter,
        texts::timingLoadTitleHead + m_main.programFolder() + texts::timingLoadTitleTail);
    if (!chosen)
        return;
    if (const auto table = timing::loadTimingTable(*chosen))
        TIMING.setText(*table);
}

void Form2::answerScheduledSend()
{
    SEND.setText(texts::handOverDone);
}
