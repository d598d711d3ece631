/*
 * Hands out the header's constant texts as Qt string lists and answers two questions about a board
 * type: which mode list it offers and how many colour planes it has. The list functions go through
 * one template that keeps array order, so a position in a returned list is the index that gets
 * stored or sent.
 */
#include "core/tables/tables.h"

#include <iterator>

namespace tables
{

namespace
{

// N is deduced from the array, so a longer table needs no change here; each call builds a new
// list.
template <std::size_t N> QStringList toList(const char *const (&texts)[N])
{
    QStringList list;
    list.reserve(int(N));
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// An entry added or removed without changing its count constant stops the build here.
static_assert(std::size(kBoardTypes) == kBoardTypeCount);
static_assert(std::size(kSenderBoardTypes) == kSenderBoardTypeCount);
static_assert(std::size(kModeListA) == kModeCount && std::size(kModeListB) == kModeCount);
static_assert(std::size(kSenderModeListA) == kModeCount);
static_assert(std::size(kSenderModeListB) == kModeCount);
static_assert(std::size(kSpeeds) == kSpeedCount && std::size(kSenderSpeeds) == kSpeedCount);
static_assert(std::size(kScanBoards) == kScanBoardCount);

} // namespace

QStringList boardTypes()
{
    return toList(kBoardTypes);
}
QStringList modeListA()
{
    return toList(kModeListA);
}
QStringList modeListB()
{
    return toList(kModeListB);
}
QStringList speeds()
{
    return toList(kSpeeds);
}
QStringList scanBoards()
{
    return toList(kScanBoards);
}
QStringList senderBoardTypes()
{
    return toList(kSenderBoardTypes);
}
QStringList senderSpeeds()
{
    return toList(kSenderSpeeds);
}
QStringList senderModeListA()
{
    return toList(kSenderModeListA);
}
QStringList senderModeListB()
{
    return toList(kSenderModeListB);
}

std::optional<ModeList> modeListForBoardType(int boardType)
{
    if (boardType == 0 || boardType == 1 || boardType == 10)
        return ModeList::A;
    if (boardType >= 2 && boardType <= 9)
        return ModeList::B;
    return std::nullopt;
}

QStringList modeTexts(ModeList list)
{
    return list == ModeList::A ? modeListA() : modeListB();
}

QStringList senderModeTexts(ModeList list)
{
    return list == ModeList::A ? senderModeListA() : senderModeListB();
}

// No simple parity rule fits: up to 3 the even types have two planes, from 4 to 9 the odd ones.
std::optional<int> colourPlanes(int boardType)
{
    switch (boardType) {
    case 1:
    case 3:
    case 4:
    case 6:
    case 8:
        return 1;
    case 0:
    case 2:
    case 5:
    case 7:
    case 9:
        return 2;
    case 10:
        return 3;
    default:
        return std::nullopt;
    }
}

} // namespace tables
