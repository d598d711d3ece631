// The attribute block: the sign's size, board type, scan board type and display attributes.
#include "core/blocks/attribute_block.h"
#include "core/blocks/texts.h"
#include "core/transfer/block_send.h"
#include "forms/dialogs.h"
#include "main/form1.h"
#include "main/form2.h"

// Collects the sign's size and display attributes from both windows and sends them as one block,
// on this window's port under the main window's line guard. Command31_Click asks for confirmation
// before it calls FSLEDSX, which sends without a question and so can be called directly. showText1
// and showFrame3 swap which of two overlapping controls is in view.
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
    // While another sender holds the guard, the area in view is left alone.
    if (!guard.busy())
        showFrame3();
    blocks::AttributeBoxes boxes;
    boxes.textLen = m_main.TextLEN.text();
    boxes.textWid = m_main.TextWID.text();
    // Two boxes share the name Combo3: the main window's gives the board type, this window's the
    // scan board type.
    boxes.boardType = m_main.Combo3.listIndex();
    boxes.scanBoard = Combo3.listIndex();
    boxes.XZY = XZY.text();
    boxes.GDSG = GDSG.text();
    boxes.ZYYS = ZYYS.text();
    boxes.XSYS = XSYS.text();
    boxes.D0D7 = D0D7.text();
    boxes.JZCPU = JZCPU.text();
    boxes.bak1 = bak1.text();
    boxes.bak2 = bak2.text();
    transfer::BlockOptions options;
    options.sendingText = texts::attributeSending;
    options.sentText = texts::attributeSent;
    options.doneBeeps = transfer::kDoneBeeps;
    sound(transfer::sendBlock(MSComm1(), guard, windowServices(), link(), paritySwitchWait(),
        frame::AttributeBlock, blocks::attributePayload(boxes), options));
}
