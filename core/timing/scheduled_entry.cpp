#include "core/timing/scheduled_entry.h"

#include "core/files/programfolder.h"
#include "core/frame/frame.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"
#include "core/pagerec/page_record.h"
#include "core/texts.h"
#include "core/timing/timing_texts.h"
#include "core/transfer/preflight.h"

#include <algorithm>
#include <cmath>

namespace timing
{

namespace
{
// The stem is looked for in columns 21 to 41.
constexpr int kStemColumn = 21;
constexpr int kStemField = 21;
} // namespace

ScheduledEntry parseEntry(const QString &line)
{
    ScheduledEntry e;
    e.signLength = lang::mid(line, 11, 3);
    e.signHeight = lang::mid(line, 15, 3);
    e.boardType = int(lang::val(lang::mid(line, 19, 1)));
    const QString field = lang::mid(line, kStemColumn, kStemField);
    const int slash = lang::instr(field, QStringLiteral("/"));
    e.stem = lang::trim(slash > 0 ? lang::left(field, slash - 1) : field);
    // With no "/" the page fields start as if it stood right behind the 21 characters.
    const int p = kStemColumn + (slash > 0 ? slash : kStemField + 1);
    e.firstPage = lang::val(lang::mid(line, p, 3));
    e.lastPage = lang::val(lang::mid(line, p + 4, 3));
    for (int g = 0, at = p + 8; g < kMaxAddressGroups && at + 1 <= line.size(); ++g, at += 3) {
        const QString group = lang::trim(lang::mid(line, at, 2));
        if (group.isEmpty())
            break;
        e.addresses.append(group);
    }
    return e;
}

bool hasPageRange(const ScheduledEntry &entry)
{
    const auto whole = [](double x) { return std::floor(x) == x; };
    // A page below 1, between two pages or beyond the last page has no place in the page walk, and
    // the page scroll bar would refuse it. The fields take exponents, so "9E9" is no page either.
    return whole(entry.firstPage) && whole(entry.lastPage) && entry.firstPage >= 1
        && entry.lastPage >= entry.firstPage && entry.lastPage <= pagerec::kLastPage;
}

int pageCount(const ScheduledEntry &entry)
{
    // The fields take exponents ("9E9"), so the count is held to a range an int can carry.
    return int(std::clamp(entry.lastPage - entry.firstPage + 1, 0.0, 1e6));
}

double addressValue(const QString &group)
{
    return lang::val(group);
}

std::optional<QString> entryRefusal(const ScheduledEntry &entry, const EntryLink &link)
{
    return entryRefusal(entry, frame::lineSettings(link));
}

std::optional<QString> entryRefusal(const ScheduledEntry &entry, const frame::LineSettings &line)
{
    transfer::Preflight check;
    check.pageCount = pageCount(entry);
    check.boardType = entry.boardType;
    check.scrlen = lang::val(entry.signLength) / 8;
    check.settings.append(line.addressSettings);
    if (line.switchesParity)
        check.settings.append(line.dataSettings);
    if (entry.addresses.isEmpty())
        return transfer::preflightRefusal(check);
    for (const QString &group : entry.addresses) {
        check.address = addressValue(group);
        if (const auto refusal = transfer::preflightRefusal(check))
            return refusal;
    }
    return std::nullopt;
}

std::optional<EntryFiles> entryFiles(const QString &folder, const QString &stem)
{
    if (!files::isPlainName(stem))
        return std::nullopt;
    const auto text = files::findFileNoCase(folder, stem + QStringLiteral(".RTF"));
    if (!text)
        return std::nullopt;
    EntryFiles out;
    out.text = *text;
    if (const auto own = files::findFileNoCase(folder, stem + QStringLiteral(".SET")))
        out.pageSettings = *own;
    else
        out.pageSettings = files::findFileNoCase(folder, texts::defaultPageSettings)
                               .value_or(folder + texts::defaultPageSettings);
    return out;
}

QString pageStatus(const QString &group, int page)
{
    return group + texts::scheduledPage + lang::str(page);
}

} // namespace timing
