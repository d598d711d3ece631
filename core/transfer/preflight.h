#pragma once
// What a send checks before its first byte: a transfer that is bound to fail part-way would
// leave the controller with a half-written message in place of the one it shows.
#include "core/serial/port_settings.h"

#include <QList>
#include <QString>
#include <optional>

namespace transfer
{

struct Preflight {
    int pageCount = 0; // T, text pages and Flash frames
    double address = 0; // COD
    int boardType = -1; // -1: none chosen
    int lastBoardType = 10; // the sender's table ends here
    double scrlen = 0; // sign length / 8
    // Every line setting the frame will set on the port; nothing where its text gave none.
    QList<std::optional<serial::PortSettings>> settings;
    // The flash waits in milliseconds, as the transfer will ask the timer for them.
    double eraseWaitMs = 0;
    double writeWaitMs = 0;
};

// The longest wait the window's timer takes.
inline constexpr int kLongestTimerWaitMs = 65535;

// Nothing when the send can go; otherwise the status text that says why it cannot: a page
// count outside 1..255, an address that is no byte, no board type or one outside the sender's
// table, a sign too short for a row write (below 4 dots), settings the port cannot carry, a
// flash wait the timer cannot hold.
std::optional<QString> preflightRefusal(const Preflight &check);

} // namespace transfer
