#pragma once
// How the automatic sender reads the exchange play file: lines 1 to 16 only, each into the
// same text, so a line the file does not hold takes the text read last (the file's own name
// before line 1); lines 11 to 13 are preset to "128" first, so a missing one gives "128".
// Then the session the run takes from those texts, and the checks that stop a play file whose
// values must not reach the port.
#include "core/playfile/play_file.h"
#include "core/session/session.h"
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

// The session the run takes from lines 1 to 13, each as the line's row of the reading table
// says; what a line leaves as it was (the port number, the text stem, the baud text) stays as
// `before` holds it. "Number" is the number at the start of the line, "whole number" that
// rounded half to even.
//   1   the board type: the whole number when 0..9, else none (-1)
//   2   TextLEN as shown, scrlen its number / 8;  3  TextWID as shown, scrwid its number
//   4   COMK "COM" & the line; the port number: the whole number when the port takes it
//   5   the page box as shown;  6  the address box as shown, COD its number
//   7   clocklang, 8 clock12: the numbers;  9 PLAY as shown, the stem from its 6th character
//   10  DRUX: up to the first comma, unless the line is blank; the parity letter is never
//       used, since the fixed frame always sends mark, then space (the link's letter is "M")
//   11-13  the thresholds as read
session::Session playSession(const PlayLines &lines, session::Session before);
// The baud text into the link: DRUX, the parity letter "M" and COMSET = DRUX & ",M".
void setBaudText(session::Link &link, const QString &drux);
// The page the page scroll bar moves to for the page box's text: its whole number when
// 1..999; nothing leaves the bar at its page.
std::optional<int> scrollPageOf(const QString &page);

// The status text for the first value that must not reach the port, checked in line order:
// a file that cannot be read or ends before line 10, a board type outside 0..9, a length
// outside 8..9999 dots, a height outside 1..999 dots (a file from a share folder may name a
// sign no window would write, and its picture would be allocated before the port is opened),
// a port number below 1, a page outside 1..255, an address that is no byte and a text stem
// that is no plain file name. Nothing when the play file may be sent.
std::optional<QString> playProblem(const PlayLines &lines, const QString &config);

} // namespace autosend
