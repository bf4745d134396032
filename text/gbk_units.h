// Code page 936 byte ranges and the unit rule by which texts are walked: the one place where
// scanners, tables and generators learn which bytes belong together.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorrel::gbk {

// A two-byte character of code page 936: a lead byte, then a trail byte other than 0x7F.
inline constexpr unsigned kFirstLeadByte = 0x81;
inline constexpr unsigned kLastLeadByte = 0xFE;
inline constexpr unsigned kFirstTrailByte = 0x40;
inline constexpr unsigned kLastTrailByte = 0xFE;

constexpr bool isTwoByteCode(unsigned lead, unsigned trail) {
    return lead >= kFirstLeadByte && lead <= kLastLeadByte && trail >= kFirstTrailByte &&
           trail <= kLastTrailByte && trail != 0x7F;
}

// The unit rule: a text is read from its first byte as a sequence of units. A lead byte begins a
// two-byte unit and takes the byte after it, whatever that byte is; every other byte is a unit
// of its own. A unit that would reach past the end of the text is a lone lead byte.
//
// 0x80 and 0xFF lead nothing: code page 936 spends them on whole one-byte characters (the euro
// sign and U+F8F5). Read as lead bytes, a euro sign would swallow the byte after it and put
// every unit after it out of step, garbling the Chinese text that follows.
constexpr bool beginsTwoByteUnit(unsigned char byte) {
    return byte >= kFirstLeadByte && byte <= kLastLeadByte;
}

constexpr std::size_t unitLength(unsigned char first) { return beginsTwoByteUnit(first) ? 2 : 1; }

// The longest prefix of piece, a part of a text beginning where a unit begins, that ends after a
// whole unit. A unit ends after every byte that begins none, whether that byte stands alone or
// closes a two-byte unit; so only the lead bytes at the end need counting: they pair up from the
// first of them, and an odd one out waits for its partner.
constexpr std::size_t wholeUnitsLength(std::string_view piece) {
    std::size_t start = piece.size();
    while (start > 0 && beginsTwoByteUnit(static_cast<unsigned char>(piece[start - 1]))) {
        --start;
    }
    return piece.size() - (piece.size() - start) % 2;
}

// Tables with an entry for every two-byte unit, whatever its second byte, are indexed by
// twoByteUnitIndex: the lead byte, then the second byte.
inline constexpr std::size_t kTwoByteUnitCount = (kLastLeadByte - kFirstLeadByte + 1) * 0x100;

constexpr std::size_t twoByteUnitIndex(unsigned char lead, unsigned char second) {
    return (lead - kFirstLeadByte) * 0x100u + second;
}

}  // namespace quorrel::gbk
