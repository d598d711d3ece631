#pragma once
// The mouse pointer of the whole program, as the windows set it: hourglass or normal. It is
// a state, not a stack: the hourglass shown twice is removed by one return to normal.

namespace forms
{

void showHourglass();
void showNormalPointer();
bool hourglassShown();

// The hourglass while this lives, then the pointer as it was: a long step inside another one (a
// send) leaves the hourglass to the outer step.
class HourglassWhile
{
public:
    HourglassWhile()
        : m_before(hourglassShown())
    {
        showHourglass();
    }
    ~HourglassWhile()
    {
        if (!m_before)
            showNormalPointer();
    }
    HourglassWhile(const HourglassWhile &) = delete;
    HourglassWhile &operator=(const HourglassWhile &) = delete;

private:
    bool m_before;
};

} // namespace forms
