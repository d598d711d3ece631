#pragma once
// Synchronised play's own bytes and checks: the page text for the second, text-only sign,
// centred, in the horizontal sign frame, and what the play refuses at its start.
#include "core/layout/page_text.h"
#include "core/pagerec/page_record.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace timing
{

// The mode value of the page record in memory, as the one-page transfer announces it and the
// horizontal sign frame splits it: speed index * 16 + mode index, a byte 0x00 (a record never
// written) counting as "1" as in the other senders, 0x10 when the bytes give no byte.
quint8 syncModeValue(const pagerec::PageRecord &record);

// The page text centred for a second sign `hp` half-width positions long: when hp is wider
// than the text (a double-byte character counting 2), half the difference, rounded half to
// even and the remainder dropped, in blanks before it. A wider text is left whole.
QString centredText(const QString &text, double hp);

// The characters of the manual-layout page that starts at `startpos` (0 and below count as 1),
// as the second sign is to show them: up to the page's separator or the end of the text, the
// line ends left out. The manual page drawing collects none, and the second sign would show
// a page drawn earlier.
QString manualPageCharacters(const layout::PageText &text, int startpos);

// The settings the second sign's frame goes with: DRUX & ",n,8,1", no parity bit.
QString horizontalSignSettings(const QString &drux);

// The horizontal sign frame: the address character COD + 0x30, ten 55 AA pairs, 55 DD 31, the
// speed character (value \ 16 + 0x30) and the mode character (value mod 16 + 0x30), 0x31, the
// text in the system code page, 0x0D. `text` is already centred. Nothing when COD + 0x30 gives
// no byte.
std::optional<QByteArray> horizontalSignFrame(double cod, quint8 modeValue, const QString &text);

// The values a play starts with: sync_secs from the first input box, HP (its number), COD.
struct SyncPlayStart {
    double interval = 0;
    double hp = 0;
    double cod = 0;
};

// Nothing when the play can start; otherwise the message that says why not: an interval below
// 0 or above 255 s, an HP below 0 or above 255, an address that is no byte, or, with a second
// sign, one whose character COD + 0x30 is no byte.
std::optional<QString> syncPlayRefusal(const SyncPlayStart &start);

// Status lines of the play: "準備: 1", "發送: 1/ 5", "發送: 1 OK!".
QString syncReadyStatus(int page);
QString syncSendingStatus(int page, int lastPage);
QString syncDoneStatus(int page);

} // namespace timing
