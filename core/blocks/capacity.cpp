/*
 * Works out page counts from the text boxes by turning them into byte sizes and dividing the free
 * bytes of each card by the size of one page. Both public functions start from sizesOf() and
 * sizeProblem(), so the question and the result agree on whether there is a page-flip zone and
 * whether the sizes can be used. flipPagesQuestion() comes first, and its answer goes to
 * capacityText(), which also words the problems that leave the question out.
 */
#include "core/blocks/capacity.h"

#include "core/tables/tables.h"

#include "core/blocks/block_values.h"
#include "core/blocks/texts.h"
#include "core/lang/numbers.h"
#include "core/lang/textfile.h"

#include <cmath>
#include <limits>

namespace blocks
{
namespace
{

// Bytes usable for pages: the first 128 KB chip of a big card (less the clock font and one
// row of the main zone per plane), the second chip, the page-flip zone's share, a small card.
constexpr double kFirstChip = 130368;
constexpr double kSecondChip = 131072;
constexpr double kFlipZoneBytes = 65536;
constexpr double kSmallCard = 32256;
constexpr double kClockFont32 = 2112;
constexpr double kClockFont16 = 1793;

double v(const QString &text)
{
    return lang::val(text);
}

// All in bytes, with the colour planes counted in: S is the whole sign, H one byte for each
// main-zone row, P one main-zone page, F one page-flip page and K the clock font.
struct Sizes {
    double S = 0, H = 0, P = 0, F = 0, K = 0;
    bool flipZone = false;
};

Sizes sizesOf(const CapacityInputs &in)
{
    const ZoneBoxes &z = in.zones;
    // With no known board type the sizes are worked out for a single plane.
    const double k = tables::colourPlanes(in.boardType).value_or(1);
    Sizes s;
    // LEDX is in dots, so it is cut to whole bytes of 8 dots, while the zone corners are already
    // in columns. A 64 x 16 sign with one plane gives 8 * 16 = 128.
    s.S = k * std::trunc(lang::roundHalfEven(v(z.LEDX)) / 8) * v(z.LEDY);
    s.H = k * (v(z.ZXQY1) - v(z.ZXQY0) + 1);
    s.P = k * (v(z.ZXQX1) - v(z.ZXQX0) + 1) * (v(z.ZXQY1) - v(z.ZXQY0) + 1);
    s.F = k * (v(z.FYQX1) - v(z.FYQX0) + 1) * (v(z.FYQY1) - v(z.FYQY0) + 1);
    s.K = v(in.ZKLX.trimmed()) == 32 ? kClockFont32 : kClockFont16;
    s.flipZone = v(z.FYQX0) != 0 && v(z.FYQY0) != 0;
    return s;
}

// idiv() rounds its divisor, so a size such as 0.4 has to count as zero before any division.
bool roundsToZero(double x)
{
    return lang::roundHalfEven(x) == 0;
}

// The explanation when the sizes cannot give page counts at all.
std::optional<QString> sizeProblem(const Sizes &s)
{
    if (roundsToZero(s.P))
        return texts::capacityNoMainZone;
    if (s.flipZone && roundsToZero(s.F))
        return texts::capacityNoFlipZone;
    return std::nullopt;
}

// Adds as doubles so that the 32-bit limits can be tested without overflowing, and passes on a
// missing operand as a missing sum.
std::optional<double> sum(std::optional<int32_t> a, std::optional<int32_t> b)
{
    if (!a || !b)
        return std::nullopt;
    const double r = double(*a) + double(*b);
    if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return r;
}

} // namespace

std::optional<FlipPagesQuestion> flipPagesQuestion(const CapacityInputs &inputs)
{
    const Sizes s = sizesOf(inputs);
    if (!s.flipZone || sizeProblem(s))
        return std::nullopt;
    const std::optional<int32_t> most = lang::idiv(kFlipZoneBytes, s.F);
    if (!most)
        return std::nullopt;
    return FlipPagesQuestion { texts::capacityPromptHead + lang::str(*most), texts::capacityTitle,
        texts::capacityDefault };
}

QString capacityText(const CapacityInputs &inputs, const QString &flipAnswer)
{
    const Sizes s = sizesOf(inputs);
    if (const std::optional<QString> problem = sizeProblem(s))
        return *problem;
    // This may hold nothing. It is read only after ram2 has been checked, since sum() gives
    // nothing when either part is missing. With S and P 128, H 16 and K 1793 it is 128431 / 128,
    // so 1003 pages.
    const std::optional<int32_t> ram1 = lang::idiv(kFirstChip - s.K - s.H - s.S, s.P);
    if (s.flipZone) {
        // flipPagesQuestion() asks nothing when this division fails, so the same test here
        // explains why before an answer is used.
        if (!lang::idiv(kFlipZoneBytes, s.F))
            return texts::capacityOutOfRange;
        const QString answer = flipAnswer.trimmed();
        const double n = answer.isEmpty() ? 1 : v(answer);
        const std::optional<double> ram2 = sum(lang::idiv(kSecondChip - s.S - n * s.F, s.P), ram1);
        if (!ram2)
            return texts::capacityOutOfRange;
        return QStringLiteral("大卡最大幕:") + textfile::lineEnd + QStringLiteral("大卡1RAM=")
            + lang::str(*ram1) + QStringLiteral("PAGES,2RAM=") + lang::str(*ram2)
            + QStringLiteral("幕") + textfile::lineEnd + QStringLiteral("翻頁幕=") + lang::str(n)
            + QStringLiteral("幕") + textfile::lineEnd;
    }
    const std::optional<double> ram2 = sum(lang::idiv(kSecondChip - s.S, s.P), ram1);
    // One page is taken off the small card: with P at 128, 32256 / 128 = 252 gives 251.
    const std::optional<double> small = sum(lang::idiv(kSmallCard, s.P), -1);
    if (!ram2 || !small)
        return texts::capacityOutOfRange;
    return QStringLiteral("系統卡最大幕:") + textfile::lineEnd + QStringLiteral("大卡1RAM=")
        + lang::str(*ram1) + QStringLiteral("幕,2RAM=") + lang::str(*ram2) + QStringLiteral("幕")
        + textfile::lineEnd + QStringLiteral("小卡RAM256=") + lang::str(*small)
        + QStringLiteral("幕,RAM1024=4*RAM256");
}

} // namespace blocks
