#pragma once
// How the reader turns single play-file lines into values, and the forms the writer gives
// them back. Comparisons are exact (case-sensitive, nothing trimmed) unless said otherwise;
// "value" is the leading number of the text, 0 when there is none.
#include "core/serial/serial_port.h"

#include <QString>
#include <optional>

namespace playfile
{

// Line 10: the baud text DRUX, the parity letter CHECK and COMSET = DRUX & "," & CHECK.
struct PortText {
    QString drux;
    QString check;
    QString comset;
    bool operator==(const PortText &o) const
    {
        return drux == o.drux && check == o.check && comset == o.comset;
    }
};
// Nothing for a blank line (empty once blanks are trimmed): the three keep their values.
// With no comma, or the comma first, the whole line is the baud text and the parity letter
// is "M"; otherwise the text before the first comma and the one character after it
// ("9600,none" gives "n").
std::optional<PortText> portTextFromLine(const QString &lineText);

// Line 9, "FILE:" & stem: the stem is everything from the sixth character on, whatever the
// first five are ("file:ABC" gives "ABC", "FILE:" the empty stem). Nothing for a line shorter
// than five characters: the stem keeps its value.
std::optional<QString> stemFromLine(const QString &lineText);

// Lines 1 and 44: a list index, the value rounded half to even; nothing when it lies outside
// -1..lastIndex, which leaves the selection as it was (-1 selects nothing).
std::optional<int> listIndexFromLine(const QString &lineText, int lastIndex);

// Line 4: COMK = "COM" & the line as it stands; the port number is the value rounded half to
// even, nothing when the port cannot take it (outside 1..kHighestPortNumber), so the port
// keeps its number while COMK still shows the line ("99" gives "COM99").
using serial::kHighestPortNumber;
struct PortLine {
    QString comk;
    std::optional<int> portNumber;
};
PortLine portFromLine(const QString &lineText);
// What line 4 is written from: characters 4 and 5 of COMK (fewer when COMK is shorter).
QString portDigits(const QString &comk);

// Line 5: the page the page scroll bar moves to, the value rounded half to even; nothing
// outside 1..9999 (the bar keeps its page). curpage takes the value itself.
std::optional<int> pageFromLine(const QString &lineText);

// Lines 2 and 3: the sign's length and height in dots, no more than the size boxes hold.
inline constexpr double kMostLength = 9999;
inline constexpr double kMostHeight = 999;
// A finite value from low to high.
bool signSizeInRange(double value, double low, double high);
// The reader's check of line 2 or 3: false for a value above the most the box holds (or no
// finite number), which the reader refuses so that the box keeps its text.
bool signSizeReadable(int lineNumber, const QString &lineText);

// Lines 7, 8, 19 and 20 are written as the character whose code is 48 + the flag; nothing for
// a flag that gives no character.
std::optional<QString> flagText(double flag);

// The lines read by exact text.
bool timingTableOffered(const QString &lineText); // 14: exactly "YES"
bool autoConnect(const QString &lineText); // 16: exactly "ZDQD=TRUE"
int swapFlag(const QString &lineText); // 19 and 20: 0 for exactly "0", else 1
QString protocolFlag(const QString &lineText); // 21: "1" for exactly "1", else "0"
bool linkTypeIsYtck(const QString &lineText); // 25: exactly "YTCK", else DNCK

// And their written forms.
QString timingTableText(bool offered); // "YES" / "NO"
QString autoConnectText(bool on); // "ZDQD=TRUE" / "ZDQD=FALSE"
QString linkTypeText(bool dnck); // "DNCK" / "YTCK"

// A whole number as decimal text without blanks (lines 1, 6 and 44).
QString decimalText(int n);

// The path of a file named by the text stem and an extension (".RTF", ".SET", ".xh") in the
// folder: an existing file of that name in any letter case, else the name as formed. Nothing
// when stem and extension do not make a plain file name of the folder: a stem from a play
// file never reaches another folder.
std::optional<QString> stemFilePath(
    const QString &folder, const QString &stem, const QString &extension);

} // namespace playfile
