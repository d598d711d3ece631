// The send of all parameters: zones, attributes, clock positions and the clock font.
#include "core/blocks/send_all.h"
#include "core/blocks/texts.h"
#include "forms/dialogs.h"
#include "forms/events.h"
#include "main/settings/form2.h"

void Form2::Command35_Click()
{
    if (forms::dialogs().messageBox(texts::sendAllQuestion, forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes)
        return;
    for (const blocks::SendAllStep &step : blocks::kSendAllSteps) {
        switch (step.block) {
        case blocks::Block::Zones:
            FSFQ();
            break;
        case blocks::Block::Attributes:
            FSLEDSX();
            break;
        case blocks::Block::ClockPositions:
            Command29_Click();
            break;
        case blocks::Block::ClockFont:
            Command27_Click();
            break;
        }
        if (step.waitAfterMs == 300)
            ys300ms();
        else if (step.waitAfterMs > 0)
            Timer1.wait(step.waitAfterMs);
        if (forms::quitting() || m_main.ended())
            return;
    }
}
