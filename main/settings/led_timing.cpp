// The controller timing table: its send and the timing-off block (both closed by the end
// marker, no reply awaited), adding a line, clear, load and save.
#include "core/ctables/ctables_texts.h"
#include "core/ctables/timing_table.h"
#include "core/transfer/block_send.h"
#include "forms/dialogs.h"
#include "main/settings/form2.h"

void Form2::sendTimingBlock(const ctables::Payload &payload)
{
    transfer::BlockSend send(
        MSComm1(), m_main.linkGuard(), windowServices(), link(), paritySwitchWait());
    if (!send.begin()) {
        sound(send.result());
        return;
    }
    if (!payload.ok()) {
        send.refuse(payload.fault->text);
        return;
    }
    if (!send.open(frame::TableBlock) || !send.write(payload.bytes) || !send.endMarker())
        return;
    send.finish(QString(), 1);
    sound(send.result());
}

void Form2::Command4_Click()
{
    sendTimingBlock(ctables::timingPayload(DS.text()));
}

void Form2::Command8_Click()
{
    Text1.setText(texts::timingOffNote);
    SENDNOTIMER();
}

void Form2::SENDNOTIMER()
{
    ctables::Payload off;
    off.bytes = ctables::timingOffPayload();
    sendTimingBlock(off);
}

void Form2::Command6_Click()
{
    const QString weekday
        = forms::inputBox(texts::weekdayPrompt, texts::weekdayTitle, texts::weekdayDefault);
    const QString time = forms::inputBox(texts::timePrompt, texts::timeTitle, texts::timeDefault);
    QString pages;
    do {
        pages = forms::inputBox(texts::pagesPrompt, texts::pagesTitle, texts::pagesDefault);
    } while (ctables::asksPagesAgain(pages));
    DS.setText(
        ctables::appendTimingLine(DS.text(), ctables::timingLineFromAnswers(weekday, time, pages)));
}

void Form2::Command7_Click()
{
    if (forms::msgBox(texts::timingClearQuestion, forms::MessageButtons::YesNo)
        == forms::MessageAnswer::Yes)
        DS.setText(QString());
}

void Form2::Command9_Click()
{
    saveChosenTable(DS, QString(), texts::ledTimingSaveFilter, texts::timingSaveTitle);
}

void Form2::Command10_Click()
{
    loadChosenTable(DS, texts::timingOpenPreset, texts::timingOpenFilter, texts::timingOpenTitle);
}
