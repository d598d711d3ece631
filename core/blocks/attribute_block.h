#pragma once
// The attribute block (command 0xAB): the sign's size, board type and scan board type, and
// eight display and memory attributes, 12 bytes.
#include "core/blocks/checked.h"

#include <QString>

namespace blocks
{

// The boxes as they hold them; a number box counts by the number at the start of its text,
// so "2*33" is 2 and an empty box 0. A list index of -1 is a list with nothing selected.
struct AttributeBoxes {
    QString textLen; // Form1.TextLEN, dots
    QString textWid; // Form1.TextWID, dots
    int boardType = -1; // Form1.Combo3, 0..10
    int scanBoard = -1; // Combo3, 0..21
    QString XZY, GDSG, ZYYS, XSYS, D0D7, JZCPU, bak1, bak2;
};

constexpr int kLastBoardType = 10;
constexpr int kLastScanBoard = 21;

// The 12 payload bytes, or the first value that gives no byte. A length of 2048 dots or more
// and a height of 256 or more are sent as 0, as the controllers expect.
Payload attributePayload(const AttributeBoxes &boxes);

} // namespace blocks
