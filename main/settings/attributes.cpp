// The attribute block: the sign's size, board type, scan board type and display attributes.
#include "core/blocks/attribute_block.h"
#include "core/blocks/texts.h"
#include "core/transfer/block_send.h"
#include "forms/dialogs.h"
#include "main/settings/form2.h"

void Form2::showText1()
{
    Frame3.setVisible(false);
    Text1.setVisible(true);
}

void Form2::showFrame3()
{
    Text1.setVisible(false);
    Frame3.setVisible(true);
}

void Form2::Command31_Click()
{
    if (forms::dialogs().messageBox(texts::attributeQuestion, forms::MessageButtons::YesNo)
        != forms::MessageAnswer::Yes) {
        showFrame3();
        return;
    }
    FSLEDSX();
}

void Form2::FSLEDSX()
{
    transfer::LinkGuard &guard = m_main.linkGuard();
    if (!guard.busy())
        showFrame3();
    const session::Sign &sign = m_session.sign;
    const session::Settings &s = m_session.settings;
    blocks::AttributeBoxes boxes;
    boxes.textLen = sign.TextLEN;
    boxes.textWid = sign.TextWID;
    boxes.boardType = sign.boardType;
    boxes.scanBoard = sign.scanBoard;
    boxes.XZY = s.XZY.text();
    boxes.GDSG = s.GDSG.text();
    boxes.ZYYS = s.ZYYS.text();
    boxes.XSYS = s.XSYS.text();
    boxes.D0D7 = s.D0D7.text();
    boxes.JZCPU = s.JZCPU.text();
    boxes.bak1 = s.bak1.text();
    boxes.bak2 = s.bak2.text();
    transfer::BlockOptions options;
    options.sendingText = texts::attributeSending;
    options.sentText = texts::attributeSent;
    options.doneBeeps = transfer::kDoneBeeps;
    sound(transfer::sendBlock(MSComm1(), guard, windowServices(), link(), paritySwitchWait(),
        frame::AttributeBlock, blocks::attributePayload(boxes), options));
}
