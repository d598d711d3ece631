#pragma once
// The entry of a fired PC timing line as the scheduled send reads it: sign size, board type,
// text stem, page range and sign addresses. The flag, the weekday and the time are the timing
// run's; nothing else of the line is looked at.
#include "core/frame/frame.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace timing
{

// At most this many address groups are read from a line.
inline constexpr int kMaxAddressGroups = 34;

struct ScheduledEntry {
    QString signLength; // columns 11-13, for TextLEN as they stand
    QString signHeight; // columns 15-17, for TextWID
    int boardType = 0; // the number of column 19, the index into the board-type list
    QString stem; // from column 21 up to the next "/", blanks trimmed
    double firstPage = 0;
    double lastPage = 0;
    // Each group's two characters, blanks trimmed, in order up to the first empty group.
    QStringList addresses;

    bool operator==(const ScheduledEntry &o) const
    {
        return signLength == o.signLength && signHeight == o.signHeight && boardType == o.boardType
            && stem == o.stem && firstPage == o.firstPage && lastPage == o.lastPage
            && addresses == o.addresses;
    }
};

ScheduledEntry parseEntry(const QString &line);

// The range names pages: both whole numbers from 1 to 9999, the last not below the first.
// An entry without such a range is passed over as it stands: nothing is switched or sent,
// and the status line keeps the entry.
bool hasPageRange(const ScheduledEntry &entry);
// last - first + 1.
int pageCount(const ScheduledEntry &entry);

// A group's address byte value: the number at the start of its text ("00" is 0, every sign).
double addressValue(const QString &group);

// Everything the scheduled send can know before its first byte, checked for every address
// before any goes out: the page count 1..255, each address a byte, the board type in the
// board-type table, a sign long enough for a row write, and the port settings the frame sets
// (COMSET & ",8,1", and DRUX & ",S,8,1" with mark/space links). Nothing when the entry can go;
// otherwise the status text that says why it cannot, and nothing is sent to any address.
using EntryLink = frame::LinkTexts;
std::optional<QString> entryRefusal(const ScheduledEntry &entry, const EntryLink &link);
// The same with the line settings the texts give, as the session holds them.
std::optional<QString> entryRefusal(const ScheduledEntry &entry, const frame::LineSettings &line);

// The files of the entry's text in the program folder, matched without regard to letter case:
// the text file stem & ".RTF", and the page-settings file stem & ".SET", or "SEND.SET" when
// the stem has none (the folder's own spelling when it exists, "SEND.SET" when it is still to
// be created). Nothing when the text file does not exist or the stem is no plain file name.
struct EntryFiles {
    QString text;
    QString pageSettings;
};
std::optional<EntryFiles> entryFiles(const QString &folder, const QString &stem);

// The status line while a page goes out: the group, "#,發送幕號:" and the page with its
// leading blank ("01#,發送幕號: 3").
QString pageStatus(const QString &group, int page);

} // namespace timing
