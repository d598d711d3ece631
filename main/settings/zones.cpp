// The display zones: the zone block, the view on the main window's preview, picking a zone
// there, and switching the main window to a zone or the full sign.
#include "core/blocks/zones.h"
#include "core/blocks/texts.h"
#include "core/canvas/canvas.h"
#include "core/drawing/drawing_texts.h"
#include "core/lang/numbers.h"
#include "core/transfer/block_send.h"
#include "forms/dialogs.h"
#include "main/settings/form2.h"

blocks::ZoneBoxes Form2::zoneBoxes() const
{
    const session::Settings &s = m_session.settings;
    blocks::ZoneBoxes z;
    z.FYQX0 = s.FYQX0.text();
    z.FYQY0 = s.FYQY0.text();
    z.FYQX1 = s.FYQX1.text();
    z.FYQY1 = s.FYQY1.text();
    z.ZXQX0 = s.ZXQX0.text();
    z.ZXQY0 = s.ZXQY0.text();
    z.ZXQX1 = s.ZXQX1.text();
    z.ZXQY1 = s.ZXQY1.text();
    z.LEDX = s.LEDX.text();
    z.LEDY = s.LEDY.text();
    return z;
}

void Form2::Command34_Click()
{
    if (forms::dialogs().messageBox(texts::zoneQuestion, forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes)
        return;
    FSFQ();
}

void Form2::FSFQ()
{
    transfer::BlockOptions options;
    options.sendingText = texts::zoneSending;
    options.sentText = texts::zoneSent;
    options.doneBeeps = transfer::kDoneBeeps;
    sound(transfer::sendBlock(MSComm1(), m_main.linkGuard(), windowServices(), link(),
        paritySwitchWait(), frame::ZoneBlock, blocks::zonePayload(zoneBoxes()), options));
}

void Form2::Command33_Click()
{
    XY.setText(QString());
    SM.setText(texts::settingsIdle);
    LEDX_DblClick();
    const QString message
        = blocks::drawZoneView(m_main.previewCanvas(), zoneBoxes(), clockPreview());
    m_main.refreshPreview();
    forms::dialogs().messageBox(message);
}

// The preview's mouse handlers draw the picked box and write its corners, with the main
// window's drawing tool set to a hollow box in the zone's colour.
void Form2::FYQXY_DblClick()
{
    forms::beep();
    if (forms::dialogs().messageBox(texts::pickFlipQuestion, forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes)
        return;
    XY.setText(texts::previewModePageFlipZone);
    SM.setText(texts::pickFlipStatus);
    m_main.showZonePicking(QStringLiteral("65280")); // a hollow box in green
}

void Form2::ZXQXY_Click()
{
    forms::beep();
    if (forms::dialogs().messageBox(texts::pickMainQuestion, forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes)
        return;
    XY.setText(texts::previewModeMainZone);
    SM.setText(texts::pickMainStatus);
    m_main.showZonePicking(QStringLiteral("255")); // a hollow box in red
}

void Form2::applySize(const QString &textLen, const QString &textWid)
{
    m_main.showSignSize(textLen, textWid);
}

void Form2::Label16_DblClick()
{
    if (const auto z
        = blocks::zoneToApply(zoneBoxes(), blocks::Zone::PageFlip, m_session.link.PH)) {
        applySize(z->textLen, z->textWid);
        m_main.showAddress(z->address);
    }
}

void Form2::Label19_DblClick()
{
    if (const auto z = blocks::zoneToApply(zoneBoxes(), blocks::Zone::Main, m_session.link.PH)) {
        applySize(z->textLen, z->textWid);
        m_main.showAddress(z->address);
    }
}

void Form2::LEDX_DblClick()
{
    if (const auto s = blocks::fullSignToApply(zoneBoxes()))
        applySize(s->textLen, s->textWid);
}

void Form2::ZXQX0_Change()
{
    if (lang::val(ZXQX0.text()) == 0)
        ZXQX0.setText(QStringLiteral("001"));
}

void Form2::ZXQY0_Change()
{
    if (lang::val(ZXQY0.text()) == 0)
        ZXQY0.setText(QStringLiteral("001"));
}
