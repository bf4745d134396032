// The reference for the text model's plain byte operations: length, left, right, blank text and
// concatenation, as the model defines them. The converters work on the bytes directly, which is
// faster than building texts piece by piece; tests hold these to the model's contract, and a
// converter can be written out literally with them.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "text/gbk_text.h"

namespace quorrel::reference {

// Byte counts and positions are 64-bit so that no text is too long to count; every 32-bit value
// behaves as it would with a 32-bit integer.
std::int64_t textLength(const GbkText& text);

// The first (last) min(count, length) bytes; empty when count <= 0. Cuts bytes, not characters.
GbkText textLeft(const GbkText& text, std::int64_t count);
GbkText textRight(const GbkText& text, std::int64_t count);

// count spaces (0x20); empty when count <= 0.
GbkText blankText(std::int64_t count);

GbkText concatBytes(std::initializer_list<std::string_view> parts);

// The parts' bytes one after another.
template <typename... Rest>
requires(std::same_as<Rest, GbkText>&&...) GbkText
    textConcat(const GbkText& first, const Rest&... rest) {
    return concatBytes({first.bytes(), rest.bytes()...});
}

}  // namespace quorrel::reference
