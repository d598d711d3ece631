#pragma once
// Digit codes: the characters of the box SM sent as codes (55 DD), the read-back (55 EE) and
// the continuous read over a range of controllers.
#include "core/ctables/payload.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ctables
{

// Option3 "ASCII": the character's code; Option4 "數字": the code less 48 from "0" on, so the
// digits give 0..9, ":" 10, ";" 11, "A" 17, and a blank or a comma keeps its code.
enum class CodeOption { Ascii, Number };

// The controller takes at most this many codes; characters after them are not sent.
constexpr int kMaxDigitCodes = 255;

// The payload after 55 DD: one byte for each of the first 255 characters of the text. A
// character that takes no single byte in the system code page is refused with its position.
Payload digitCodePayload(const QString &text, CodeOption option);

// The read-back waits this long after its header, then takes what has arrived.
constexpr int kReadBackWaitMs = 500;

// What SM shows for the bytes that arrived: four or more as decimal numbers each followed by a
// comma ("85,170,1,5,"), three or fewer "無返回!".
QString readBackText(const QByteArray &received);

// The pause after each address of the continuous read.
constexpr int kSweepPauseMs = 100;

struct AddressRange {
    int first = 0;
    int last = 0;
    bool operator==(const AddressRange &o) const { return first == o.first && last == o.last; }
};

// The answer to the range question: characters 1-3 the first address, 5-7 the last, the 4th
// not looked at. An answer of blanks only (Cancel too) ends the command. A range that is not
// 0 <= first <= last <= 255 in whole numbers would never end its sweep, and a field without a
// number would poll address 0 in its place: both are refused.
struct RangeAnswer {
    enum class Kind { Cancelled, Range, Refused };
    Kind kind = Kind::Cancelled;
    AddressRange range;
    QString refusal; // for Refused: the text the window shows
};
RangeAnswer parseAddressRange(const QString &answer);

// The order the continuous read polls in: first up to last, then from first again, until it
// is stopped. Each step says whether it begins a sweep, where the log box is emptied.
class AddressSweep
{
public:
    struct Step {
        int address = 0;
        bool startsSweep = false;
        bool operator==(const Step &o) const
        {
            return address == o.address && startsSweep == o.startsSweep;
        }
    };

    explicit AddressSweep(AddressRange range);
    Step next();

private:
    AddressRange m_range;
    int m_next;
};

} // namespace ctables
