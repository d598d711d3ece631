// The clock positions: default X positions, the sample clock on the preview, the block.
#include "core/blocks/clock_positions.h"
#include "core/blocks/texts.h"
#include "core/canvas/canvas.h"
#include "core/transfer/block_send.h"
#include "main/settings/form2.h"

struct Form2::FieldPair {
    session::BoxText session::Settings::*x;
    session::BoxText session::Settings::*y;
    forms::TextBox Form2::*xBox;
};

// In the order of the block.
const Form2::FieldPair Form2::kFields[blocks::kClockFields] = {
    { &session::Settings::N20X, &session::Settings::N20Y, &Form2::N20X },
    { &session::Settings::N09X, &session::Settings::N09Y, &Form2::N09X },
    { &session::Settings::YUEX, &session::Settings::YUEY, &Form2::YUEX },
    { &session::Settings::RIX, &session::Settings::RIY, &Form2::RIX },
    { &session::Settings::XQX, &session::Settings::XQY, &Form2::XQX },
    { &session::Settings::SFX, &session::Settings::SFY, &Form2::SFX },
    { &session::Settings::MIAOX, &session::Settings::MIAOY, &Form2::MIAOX },
};

blocks::ClockPositions Form2::clockPositions() const
{
    const session::Settings &s = m_session.settings;
    blocks::ClockPositions p;
    p.XQD = s.XQD.text();
    for (int f = 0; f < blocks::kClockFields; ++f) {
        p.fields[f].x = (s.*(kFields[f].x)).text();
        p.fields[f].y = (s.*(kFields[f].y)).text();
    }
    return p;
}

blocks::ClockPreview Form2::clockPreview() const
{
    blocks::ClockPreview c;
    c.positions = clockPositions();
    c.ZKLX = m_session.settings.ZKLX.text();
    c.chinese = m_session.options.clocklang == 0;
    c.twelveHour = m_session.options.clock12 != 0;
    return c;
}

void Form2::ZKLX_DblClick()
{
    const auto xs = blocks::defaultXPositions(m_session.settings.ZKLX.text());
    if (!xs)
        return;
    for (int f = 0; f < blocks::kClockFields; ++f)
        (this->*(kFields[f].xBox)).setText((*xs)[f]);
}

void Form2::DRAWCLOCK()
{
    blocks::drawClock(m_main.previewCanvas(), clockPreview());
    m_main.refreshPreview();
}

void Form2::Command18_Click()
{
    m_main.previewCanvas().cls();
    DRAWCLOCK();
}

// The position block carries the preamble whatever the protocol flag says: the controllers
// take their clock positions only after it.
void Form2::Command29_Click()
{
    transfer::BlockOptions options;
    options.sendingText = texts::clockSending;
    options.sentText = texts::clockSent;
    sound(transfer::sendBlock(MSComm1(), m_main.linkGuard(), windowServices(), link(true),
        paritySwitchWait(), frame::ClockPositionBlock,
        blocks::clockPositionPayload(clockPositions()), options));
}
