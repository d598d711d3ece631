// The clock positions: default X positions, the sample clock on the preview, the block.
#include "core/blocks/clock_positions.h"
#include "core/blocks/texts.h"
#include "core/transfer/block_send.h"
#include "main/form1.h"
#include "main/form2.h"

namespace
{

struct FieldBoxPair {
    forms::TextBox Form2::*x;
    forms::TextBox Form2::*y;
};

// In the order of the block.
const FieldBoxPair kFields[blocks::kClockFields] = {
    { &Form2::N20X, &Form2::N20Y },
    { &Form2::N09X, &Form2::N09Y },
    { &Form2::YUEX, &Form2::YUEY },
    { &Form2::RIX, &Form2::RIY },
    { &Form2::XQX, &Form2::XQY },
    { &Form2::SFX, &Form2::SFY },
    { &Form2::MIAOX, &Form2::MIAOY },
};

} // namespace

blocks::ClockPositions Form2::clockPositions() const
{
    blocks::ClockPositions p;
    p.XQD = XQD.text();
    for (int f = 0; f < blocks::kClockFields; ++f) {
        p.fields[f].x = (this->*(kFields[f].x)).text();
        p.fields[f].y = (this->*(kFields[f].y)).text();
    }
    return p;
}

blocks::ClockPreview Form2::clockPreview() const
{
    blocks::ClockPreview c;
    c.positions = clockPositions();
    c.ZKLX = ZKLX.text();
    c.chinese = m_main.ZWSZ.checked();
    c.twelveHour = m_main.XS12.checked();
    return c;
}

void Form2::ZKLX_DblClick()
{
    const auto xs = blocks::defaultXPositions(ZKLX.text());
    if (!xs)
        return;
    for (int f = 0; f < blocks::kClockFields; ++f)
        (this->*(kFields[f].x)).setText((*xs)[f]);
}

void Form2::DRAWCLOCK()
{
    blocks::drawClock(m_main.Picture1.canvas(), clockPreview());
    m_main.Picture1.refresh();
}

void Form2::Command18_Click()
{
    m_main.Picture1.canvas().cls();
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
