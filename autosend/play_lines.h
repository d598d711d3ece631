#pragma once
// How the automatic sender reads the exchange play file: lines 1 to 16 only, each into the
// same text, so a line the file does not hold takes the text read last (the file's own name
// before line 1); lines 11 to 13 are preset to "128" first, so a missing one gives "128".
// Then the values the run sets from those texts, and the checks that stop a play file whose
// values must not reach the port.
#include "core/playfile/play_file.h"
#include "core/transfer/page_header.h"

#include <QString>
#include <array>
#include <optional>

namespace autosend
{

inline constexpr int kReadLines = 16;
// Lines 1 to 10 carry everything the send needs (board, size, port, page, address, clock
// flags, text stem, baud rate); a file that ends before line 10 would lend one line's text to
// another's value.
inline constexpr int kNeededLines = 10;
inline constexpr int kLastPage = transfer::kMaxPages;
inline constexpr int kLastScrollPage = 999; // the page scroll bar's range

struct PlayLines {
    bool opened = false;
    QString error; // why the file could not be read
    int present = 0; // lines of 1..16 the file holds
    std::array<QString, kReadLines> text;

    // Line n (1..16) as the run takes it.
    const QString &line(int n) const { return text[size_t(n - 1)]; }
};

// The reading rule over lines already split from the file (`opened` false: none could be
// read); `config` is the file's name, the text before line 1.
PlayLines takePlayLines(const playfile::Lines &fileLines, bool opened, const QString &config);
PlayLines readPlayLines(const QString &path, const QString &config);

// What the run sets from lines 1 to 13, each as the line's row of the reading table says.
// "Number" is the number at the start of the line, "whole number" that rounded half to even.
struct PlayValues {
    int boardType = -1; // Combo3's index: the whole number of line 1 when 0..9, else none
    QString TextLEN; // line 2 as shown
    QString TextWID; // line 3 as shown
    double scrlen = 0; // number of line 2 / 8
    double scrwid = 0; // number of line 3
    QString COMK; // "COM" & line 4
    std::optional<int> portNumber; // whole number of line 4 when the serial control takes it
    std::optional<int> scrollPage; // whole number of line 5 when 1..999 (the bar keeps its own)
    double curpage = 0; // number of line 5
    double COD = 0; // number of line 6
    double clocklang = 0; // line 7
    double clock12 = 0; // line 8
    QString PLAY; // line 9 as shown
    std::optional<QString> textname; // from the 6th character of line 9; none: keeps its own
    std::optional<QString> DRUX; // line 10 up to its first comma; none for a blank line
    QString min_r; // lines 11 to 13 as read
    QString min_g;
    QString min_b;
};

PlayValues playValues(const PlayLines &lines);

// The status text for the first value that must not reach the port, checked in line order:
// a file that cannot be read or ends before line 10, a board type outside 0..9, a length
// outside 8..9999 dots, a height outside 1..999 dots (a file from a share folder may name a
// sign no window would write, and its picture would be allocated before the port is opened),
// a port number below 1, a page outside 1..255 and an
// address that is no byte. Nothing when the play file may be sent.
std::optional<QString> playProblem(const PlayLines &lines, const QString &config);

} // namespace autosend
