#pragma once
// What a send checks before its first byte: a transfer that is bound to fail part-way would
// leave the controller with a half-written message in place of the one it shows.
#include <QString>
#include <QStringList>
#include <optional>

namespace transfer
{

struct Preflight {
    int pageCount = 0; // T, text pages and Flash frames
    double address = 0; // COD
    int boardType = -1; // -1: none chosen
    int lastBoardType = 10; // the sender's table ends here
    double scrlen = 0; // sign length / 8
    QStringList settings; // every settings string the frame will set on the port
};

// Nothing when the send can go; otherwise the status text that says why it cannot: a page
// count outside 1..255, an address that is no byte, no board type or one outside the sender's
// table, a sign too short for a row write (below 4 dots), a settings string the port would
// refuse.
std::optional<QString> preflightRefusal(const Preflight &check);

} // namespace transfer
