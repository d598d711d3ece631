/*
 * Turns text into code bytes, received bytes into display text, and a typed range into a repeating
 * order of addresses. Bad input is refused as a whole, with the reason carried in the result.
 * AddressSweep does not check its range; parseAddressRange is what ensures first is not above
 * last.
 */
#include "core/ctables/digit_codes.h"

#include "core/ctables/ctables_texts.h"
#include "core/lang/numbers.h"
#include "core/lang/strings.h"

#include <cmath>

namespace ctables
{

Payload digitCodePayload(const QString &text, CodeOption option)
{
    Payload p;
    const int n = std::min(int(text.size()), kMaxDigitCodes);
    for (int i = 0; i < n; ++i) {
        const auto code = singleByteCode(text.at(i));
        if (!code) {
            // Codes gathered before the bad character are dropped, so a refusal carries no partial
            // payload.
            p.bytes.clear();
            p.fault = Fault { 1, i + 1, texts::refuseDigitChar.arg(i + 1) };
            return p;
        }
        const bool shifted = option == CodeOption::Number && *code >= 48;
        p.bytes.append(char(shifted ? *code - 48 : *code));
    }
    return p;
}

QString readBackText(const QByteArray &received)
{
    if (received.size() <= 3)
        return texts::readBackNone;
    QString text;
    for (const char b : received)
        text += QString::number(quint8(b)) + QLatin1Char(',');
    return text;
}

namespace
{

std::optional<int> addressOf(const QString &field)
{
    if (!startsWithNumber(field))
        return std::nullopt;
    const double v = lang::val(field);
    // A fraction such as 1.5 is refused here; the cast below would cut it to 1.
    if (v != std::floor(v) || v < 0 || v > 255)
        return std::nullopt;
    return int(v);
}

} // namespace

RangeAnswer parseAddressRange(const QString &answer)
{
    RangeAnswer r;
    if (lang::trim(answer).isEmpty())
        return r;
    const auto first = addressOf(lang::mid(answer, 1, 3));
    const auto last = addressOf(lang::mid(answer, 5, 3));
    if (!first || !last || *first > *last) {
        r.kind = RangeAnswer::Kind::Refused;
        r.refusal = texts::refuseRange;
        return r;
    }
    r.kind = RangeAnswer::Kind::Range;
    r.range = { *first, *last };
    return r;
}

AddressSweep::AddressSweep(AddressRange range)
    : m_range(range)
    , m_next(range.first)
{
}

AddressSweep::Step AddressSweep::next()
{
    // Compared before m_next moves on: 3 to 5 gives 3, 4, 5, 3, with startsSweep set at each 3.
    Step s { m_next, m_next == m_range.first };
    m_next = m_next >= m_range.last ? m_range.first : m_next + 1;
    return s;
}

} // namespace ctables
