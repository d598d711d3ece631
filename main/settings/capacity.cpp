// The storage capacity calculator: how many main-zone pages a controller's memory holds.
#include "core/blocks/capacity.h"
#include "forms/dialogs.h"
#include "main/settings/form2.h"

void Form2::Label20_DblClick()
{
    showText1();
    CALCPAGES();
    forms::beep(3);
}

void Form2::CALCPAGES()
{
    blocks::CapacityInputs inputs;
    inputs.boardType = m_session.sign.boardType;
    inputs.zones = zoneBoxes();
    inputs.ZKLX = m_session.settings.ZKLX.text();
    QString answer;
    if (const auto q = blocks::flipPagesQuestion(inputs))
        answer = forms::dialogs().inputBox(q->prompt, q->title, q->defaultAnswer);
    Text1.setText(blocks::capacityText(inputs, answer));
}
