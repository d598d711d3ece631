// The clock font download: the file chosen, kept naming an existing file, and sent byte for
// byte after the font code and its length.
#include "core/blocks/font_download.h"
#include "core/blocks/texts.h"
#include "core/transfer/block_send.h"
#include "forms/dialogs.h"
#include "main/settings/form2.h"

#include <QFileInfo>

void Form2::Command26_Click()
{
    forms::FileDialogRequest request;
    request.fileName = m_main.programFolder() + texts::fontPreset;
    request.filter = texts::fontFilter;
    request.filterIndex = 1;
    request.title = texts::fontDialogTitle;
    const std::optional<QString> chosen = forms::dialogs().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    Text3.setText(*chosen);
    // With neither the chosen file nor the folder's j_q.bin there is no length to show.
    const QFileInfo file(m_session.settings.Text3.text());
    if (file.isFile())
        SM.setText(blocks::fontFileText(file.size()));
}

// A font path that names no existing file becomes the program folder's j_q.bin.
void Form2::Text3_Change()
{
    if (!QFileInfo(Text3.text()).isFile())
        Text3.setText(blocks::clockFontPath(m_main.programFolder()));
}

void Form2::ZKYS_DblClick()
{
    halt_flag = 255;
}

void Form2::Command27_Click()
{
    transfer::BlockSend send(
        MSComm1(), m_main.linkGuard(), windowServices(), link(true), paritySwitchWait());
    if (!send.begin()) {
        sound(send.result());
        return;
    }
    halt_flag = 0;
    const blocks::Checked<blocks::FontStart> start = blocks::checkFontDownload(
        m_session.settings.Text3.text(), m_session.settings.ZKLX.text());
    if (!start.ok()) {
        send.refuse(start.refusal().text);
        return;
    }
    const qint64 length = start.value().length;
    if (!send.open(frame::FontDownload, texts::fontSending) || !send.write(start.value().head())
        || !send.wait(300))
        return;
    blocks::FontFileReader file(m_session.settings.Text3.text(), length);
    for (qint64 i = 1; i <= length; ++i) {
        const blocks::Checked<quint8> byte = file.next();
        if (!byte.ok()) {
            send.show(byte.refusal().text);
            send.stop();
            return;
        }
        if (!send.write(QByteArray(1, char(byte.value()))))
            return;
        if (blocks::isFontStopMark(i)) {
            windowServices().pump();
            send.show(blocks::fontProgressText(i, length));
            // The controller is left with fewer bytes than announced and no end marker: the
            // operator asked for it.
            if (halt_flag != 0 || windowServices().stopRequested()) {
                send.stop();
                return;
            }
        }
        const qint64 passes = blocks::fontPausePasses(m_session.settings.ZKYS.text());
        for (qint64 p = 0; p < passes; ++p)
            windowServices().pump();
    }
    windowServices().pump();
    send.show(blocks::fontProgressText(length, length));
    if (!send.wait(500) || !send.endMarker())
        return;
    send.finish(texts::fontSent, 0);
}
