// The parts pinyin syllables are built from, addressed by key. Shared by the dictionary and the
// generator that encodes its tables, so both agree on every key.
#pragma once

#include <array>
#include <string_view>

namespace quorrel {

// Key 0 is no part. Keys 1-23 are initials; keys 24-55 are finals, of which 24-35 may also stand
// alone as a whole syllable.
inline constexpr std::array<std::string_view, 56> kSyllablePartTable = {
    "",                                                                                //
    "zh",   "ch",   "sh",   "b",   "p",   "m",   "f",   "d",   "t",   "n",  "l", "g",  // 1-12
    "k",    "h",    "j",    "q",   "x",   "r",   "z",   "c",   "s",   "y",  "w",       // 13-23
    "ang",  "eng",  "an",   "ai",  "ao",  "ou",  "er",  "en",  "ei",  "a",  "o", "e",  // 24-35
    "uang", "iang", "iong", "ing", "ong", "uai", "uan", "iao", "ian", "ui",            // 36-45
    "iu",   "ie",   "ue",   "in",  "un",  "ia",  "ua",  "uo",  "i",   "u"};            // 46-55

inline constexpr int kLastInitialKey = 23;
inline constexpr int kFirstFinalKey = 24;
inline constexpr int kLastStandAloneKey = 35;
inline constexpr int kLastFinalKey = 55;

}  // namespace quorrel
