#pragma once
// The send of all parameters: the four blocks that set a controller up, one after the other,
// each with its own frame and its own report, a pause between them. A block that fails does
// not stop the ones after it.
#include <array>

namespace blocks
{

enum class Block { Zones, Attributes, ClockPositions, ClockFont };

struct SendAllStep {
    Block block;
    int waitAfterMs; // on the settings window's timer; 0: none
};

inline constexpr std::array<SendAllStep, 4> kSendAllSteps { {
    { Block::Zones, 300 },
    { Block::Attributes, 300 },
    { Block::ClockPositions, 300 },
    { Block::ClockFont, 0 },
} };

} // namespace blocks
