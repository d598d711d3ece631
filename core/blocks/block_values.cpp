/*
 * Turns the text of a size box into the byte that a block sends. The upper limit is tested first,
 * because a value past it becomes 0 instead of being refused.
 */
#include "core/blocks/block_values.h"

#include "core/lang/numbers.h"

namespace blocks
{

std::optional<quint8> lengthByte(const QString &text)
{
    const double length = lang::val(text);
    if (length >= 2048)
        return quint8(0);
    const std::optional<int32_t> columns = lang::idiv(length, 8);
    if (!columns)
        return std::nullopt;
    return lang::toByte(*columns);
}

std::optional<quint8> heightByte(const QString &text)
{
    const double height = lang::val(text);
    if (height >= 256)
        return quint8(0);
    return lang::toByte(height);
}

} // namespace blocks
