#pragma once
// The mouse pointer of the whole program, as the windows set it: hourglass or normal. It is
// a state, not a stack: the hourglass shown twice is removed by one return to normal.

namespace forms
{

void showHourglass();
void showNormalPointer();
bool hourglassShown();

} // namespace forms
