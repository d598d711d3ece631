#pragma once
// The calculator's two computations, as the texts its window shows. A computation that the
// numbers cannot carry (a baud rate of 0, a frame that rounds to 0 bytes, values beyond the
// 32-bit whole numbers) has no result: its texts are empty.
#include <QString>
#include <optional>

namespace drux
{

// The character of one hexadecimal digit value: "0".."9", "A".."F"; "" for any other value.
QString PD16(double hexdigit);

// Six upper-case hexadecimal digits and "H" (255 -> "0000FFH"), the value rounded half to
// even by the first division. A digit outside 0..15 adds nothing, so 16^6 gives "00000H" and
// a negative value a shorter text. nullopt outside the 32-bit range.
std::optional<QString> CH10_16(double hexval);

struct ReloadTexts {
    QString text4; // the reload value's two base-16 digits, each as a decimal number
    QString text5; // the reload value
};
// The 8051 timer-1 reload value for a crystal of f MHz, doubling factor d and baud rate b.
ReloadTexts reloadTexts(double f, double d, double b);

struct CapacityTexts {
    QString text9; // big card, four lines joined by CR LF
    QString text10; // small card, three lines joined by CR LF
};
// Frames of w x h dots in c colour planes that fit into the big and the small card.
CapacityTexts capacityTexts(double w, double h, double c);

} // namespace drux
