// The pinyin dictionary of the GB2312 hanzi: three built-in tables and the reading of a hanzi.
// Its lookup on texts, as the window's model defines it, is reference/pinyin_lookup.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "convert/syllable_parts.h"
#include "text/gbk_text.h"

namespace quorrel {

// 0: no reading. Bit 15 clear: one syllable, the key of its first part in the low byte and of its
// second part (or 0) in the high byte. Bit 15 set (HanziCodeTable only): a polyphone, bits 0-14
// being its entry in PolyphoneTable.
using SyllableCode = std::uint16_t;

inline constexpr SyllableCode kPolyphoneBit = 0x8000;

// Readings 1 to 3 of a polyphone; unused slots at the end hold 0.
using PolyphoneEntry = std::array<SyllableCode, 3>;

// Rows are the lead bytes 0xB0-0xF7 (GB2312 rows 16-87), columns the trail bytes 0xA1-0xFE.
inline constexpr int kHanziRows = 72;
inline constexpr int kHanziColumns = 94;
inline constexpr unsigned char kFirstHanziLead = 0xB0;
inline constexpr unsigned char kFirstHanziTrail = 0xA1;

// Generated from convert/data/gb2312-pinyin.txt.
std::span<const SyllableCode> hanziCodeTable();    // kHanziRows * kHanziColumns codes, row by row
std::span<const PolyphoneEntry> polyphoneTable();  // in the order the polyphones occur above

// A reading as its one or two parts from kSyllablePartTable; both empty when there is none.
struct PinyinReading {
    std::string_view first;
    std::string_view second;
    bool empty() const noexcept { return first.empty() && second.empty(); }
};

// The reading of the hanzi with these bytes. readingIndex 1 is the principal reading, 2 and 3 a
// polyphone's further readings; values below 1 act like 1. Allocates nothing.
PinyinReading pinyinReading(unsigned char lead, unsigned char trail, std::int32_t readingIndex);

}  // namespace quorrel
