// The segment table: its send with the controller reply, load, save and clear, and the file
// dialogs that the two table areas share.
#include "core/ctables/ctables_texts.h"
#include "core/ctables/segment_table.h"
#include "core/ctables/table_file.h"
#include "core/lang/numbers.h"
#include "core/transfer/block_send.h"
#include "core/transfer/preflight.h"
#include "core/transfer/sender.h"
#include "forms/dialogs.h"
#include "main/settings/form2.h"

void Form2::connectTables()
{
    connect(&Command1, &forms::CommandButton::clicked, this, &Form2::Command1_Click);
    connect(&Command2, &forms::CommandButton::clicked, this, &Form2::Command2_Click);
    connect(&Command3, &forms::CommandButton::clicked, this, &Form2::Command3_Click);
    connect(&Command21, &forms::CommandButton::clicked, this, &Form2::Command21_Click);
    connect(&Command23, &forms::CommandButton::clicked, this, &Form2::Command23_Click);
    connect(&Command19, &forms::CommandButton::clicked, this, &Form2::Command19_Click);
    connect(&Command20, &forms::CommandButton::clicked, this, &Form2::Command20_Click);
    connect(&Command25, &forms::CommandButton::clicked, this, &Form2::Command25_Click);
    connect(&Command4, &forms::CommandButton::clicked, this, &Form2::Command4_Click);
    connect(&Command8, &forms::CommandButton::clicked, this, &Form2::Command8_Click);
    connect(&Command6, &forms::CommandButton::clicked, this, &Form2::Command6_Click);
    connect(&Command7, &forms::CommandButton::clicked, this, &Form2::Command7_Click);
    connect(&Command9, &forms::CommandButton::clicked, this, &Form2::Command9_Click);
    connect(&Command10, &forms::CommandButton::clicked, this, &Form2::Command10_Click);
}

void Form2::Command23_Click()
{
    transfer::BlockSend send(
        MSComm1(), m_main.linkGuard(), windowServices(), link(), paritySwitchWait());
    if (!send.begin()) {
        sound(send.result());
        return;
    }
    const std::optional<int> count = ctables::segmentCount(Option2.value(), xzfd.text());
    if (!count) {
        send.refuse(texts::refuseSegmentCount);
        return;
    }
    const ctables::Payload payload = ctables::segmentPayload(FD.text(), *count, Check1.value());
    if (!payload.ok()) {
        send.refuse(payload.fault->text);
        return;
    }
    // A flash-erase wait the timer cannot hold takes the port failure path, found before the
    // frame so that the controller is not left erased with no table to follow.
    const double eraseMs = lang::roundHalfEven(m_session.settings.bak1.value() * 100);
    if (eraseMs < 0 || eraseMs > transfer::kLongestTimerWaitMs) {
        send.refuse(texts::settingsPortError);
        return;
    }
    if (!send.open(frame::TableBlock, texts::segmentSending))
        return;
    windowServices().pump();
    if (!send.wait(int(eraseMs)) || !send.write(payload.bytes))
        return;
    windowServices().pump();
    send.awaitReply(transfer::timerInterval(m_session.settings.HCYS.value()), texts::segmentReply);
    send.finish(QString(), 1);
    sound(send.result());
}

std::optional<QString> Form2::chooseFileToLoad(
    const QString &preset, const QString &filter, const QString &title)
{
    forms::FileDialogRequest request;
    request.fileName = m_main.programFolder() + preset;
    request.filter = filter;
    request.filterIndex = 1;
    request.title = title;
    const std::optional<QString> chosen = forms::dialogs().openFile(request);
    if (chosen && chosen->isEmpty()) {
        forms::beep();
        return std::nullopt;
    }
    return chosen;
}

void Form2::loadChosenTable(
    forms::TextBox &target, const QString &preset, const QString &filter, const QString &title)
{
    if (const auto chosen = chooseFileToLoad(preset, filter, title)) {
        if (const auto text = ctables::loadTableFile(*chosen))
            target.setText(*text);
    }
}

void Form2::saveChosenTable(const forms::TextBox &source, const QString &fileName,
    const QString &filter, const QString &title)
{
    forms::FileDialogRequest request;
    request.defaultExt = texts::tableExtension;
    request.fileName = fileName;
    request.filter = filter;
    request.filterIndex = 1;
    request.title = title;
    const std::optional<QString> chosen = forms::dialogs().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    ctables::saveTableFile(ctables::tableFileName(*chosen), source.text());
}

void Form2::Command19_Click()
{
    loadChosenTable(
        FD, texts::segmentOpenPreset, texts::segmentOpenFilter, texts::segmentOpenTitle);
}

void Form2::Command20_Click()
{
    saveChosenTable(FD, texts::segmentFile, texts::segmentSaveFilter, texts::segmentSaveTitle);
}

void Form2::Command25_Click()
{
    if (forms::msgBox(texts::segmentClearQuestion, forms::MessageButtons::YesNo)
        == forms::MessageAnswer::Yes)
        FD.setText(QString());
}
