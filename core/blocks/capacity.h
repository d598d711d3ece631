#pragma once
// The storage capacity calculator: how many pages of the main zone fit into a big card with
// one or two memory chips and, without a page-flip zone, into a small card.
#include "core/blocks/zones.h"

#include <QString>
#include <optional>

namespace blocks
{

struct CapacityInputs {
    int boardType = -1; // Form1.Combo3; -1 none
    ZoneBoxes zones;
    QString ZKLX;
};

// With a page-flip zone the operator is asked how many of its pages there are.
struct FlipPagesQuestion {
    QString prompt;
    QString title;
    QString defaultAnswer;
};

// The question to ask first, or nothing: no page-flip zone (FYQX0 or FYQY0 is 0), or sizes
// the calculation cannot take, for which capacityText() explains itself without an answer.
std::optional<FlipPagesQuestion> flipPagesQuestion(const CapacityInputs &inputs);

// The text of Text1, CR LF between its lines. `flipAnswer` is the answer to the question
// (empty or blank counts one page-flip page; not used without a page-flip zone). A zone of no
// size or a result beyond 32 bits gives a one-line explanation instead of page counts.
QString capacityText(const CapacityInputs &inputs, const QString &flipAnswer);

} // namespace blocks
