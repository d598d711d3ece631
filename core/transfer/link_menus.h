#pragma once
// The rules of the main window's port and link menus and of the address box: what each answer
// means, what the captions read, and the port search. The handlers ask the link guard first:
// the port choices and the search refuse while a sender holds the line.
#include "core/serial/serial_port.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace linkmenu
{

// A port the main window takes: its number and COMK, the text of the caption ("COM3").
struct PortChoice {
    int port = 1;
    QString comk;
    bool operator==(const PortChoice &o) const { return port == o.port && comk == o.comk; }
};

// The menus COM1 .. COM5.
PortChoice comPort(int n);

// The "6~15" input box's answer: its blanks trimmed, an empty answer (Cancel too) changes
// nothing; otherwise the port is the number at its start rounded half to even and COMK is
// "COM" and the trimmed answer as typed ("07" gives port 7 and COM07). A number that names no
// port (below 1, above 255, or no number at all) is refused (texts::portRefused) and nothing
// changes.
struct PortAnswer {
    enum class Kind { Empty, Refused, Port };
    Kind kind = Kind::Empty;
    PortChoice choice;
};
PortAnswer portAnswer(const QString &entry);

// The entry of COM1 .. COM5 that shows the check mark for `port`: 1..5, or 0 for none.
int checkedComItem(int port);
// txk6's caption: its own first four characters ("6~15"), "_" and the port number (6~15_3).
QString otherPortCaption(const QString &caption, int port);

// The port search (FINDCOM): a port made by `makePort`, set to "19200,M,8,1", tries COM1 to
// COM16; each that opens is closed again and listed. The window's own port is not touched, so
// its number and settings stay as they were. `text` is what the status line and the message
// box show: "COM:" and each free port with its leading blank and a comma ("COM: 1, 3,").
struct PortSearch {
    QList<int> free;
    QString text;
};
using PortFactory = std::function<std::unique_ptr<serial::SerialPort>()>;
constexpr int kLastSearchedPort = 16;
PortSearch findPorts(const PortFactory &makePort, const QString &programFolder);

// The answers of the baud-rate menu's two input boxes, blanks trimmed: empty (Cancel too) keeps
// the value; a baud rate must be a positive whole number that the port can run, a parity letter
// one of N, E, O, M, S in either case (the first character of the answer, so "Mark" is M); any
// other answer is refused and nothing is stored.
struct Answer {
    enum class Kind { Empty, Refused, Value };
    Kind kind = Kind::Empty;
    QString value; // DRUX, or CHECK as typed ("n" stays "n")
};
Answer baudAnswer(const QString &entry);
Answer parityAnswer(const QString &entry);

// COMSET: DRUX, a comma and CHECK.
QString comset(const QString &drux, const QString &check);
// The status line after a baud change: DRUX and "BPS(位/秒)".
QString baudStatus(const QString &drux);
// The window caption the baud menu leaves: "LUMTARA  PLAY FILE:", PPATH, CONFIG, two blanks,
// COMK, ": " and DRUX.
QString baudCaption(
    const QString &ppath, const QString &config, const QString &comk, const QString &drux);

// Address box PH: COD is the number at the start of its text (0 when none).
double addressOf(const QString &phText);
// "號+": the text PH shows next, COD + 1 as plain text ("4"); no limit here, the next send
// refuses an address that is no byte.
QString addressUp(const QString &phText);
// "-屏": COD - 1 as plain text; nothing (no change) when COD is 0.
std::optional<QString> addressDown(const QString &phText);

} // namespace linkmenu
