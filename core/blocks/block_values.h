#pragma once
// Value rules that several blocks share.
#include <QString>
#include <optional>

namespace blocks
{

// A sign length in dots as one byte: the length rounded and divided by 8, the fraction
// dropped; 2048 dots or more are sent as 0. Nothing for a value that gives no byte.
std::optional<quint8> lengthByte(const QString &text);
// A sign height in dots as one byte; 256 or more are sent as 0.
std::optional<quint8> heightByte(const QString &text);

} // namespace blocks
