// Code page 936 byte ranges and the unit rule by which texts are walked: the one place where
// scanners, tables and generators learn which bytes belong together.
#pragma once

#include <cstddef>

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

// The unit rule: a text is read from its first byte as a sequence of units. A byte that begins
// a two-byte unit takes the byte after it, whatever that byte is; every other byte is a unit of
// its own. A unit that would reach past the end of the text is a lone lead byte.
constexpr bool beginsTwoByteUnit(unsigned char byte) { return byte >= 0x80; }

constexpr std::size_t unitLength(unsigned char first) { return beginsTwoByteUnit(first) ? 2 : 1; }

// Code page 936 spends 0x80 (the euro sign) and 0xFF on whole one-byte characters: a lone one at
// the end of a text is a character, not half of one.
constexpr bool isOneByteCharacter(unsigned char byte) { return byte == 0x80 || byte == 0xFF; }

// Tables with an entry for every two-byte unit, whatever its trail byte, are indexed by
// twoByteUnitIndex: the first byte from 0x80 upwards, then the second.
inline constexpr std::size_t kTwoByteUnitCount = 0x80 * 0x100;

constexpr std::size_t twoByteUnitIndex(unsigned char first, unsigned char second) {
    return (first - 0x80u) * 0x100u + second;
}

}  // namespace quorrel::gbk
