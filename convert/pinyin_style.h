// The ways reader pinyin can write a syllable, shared by the converter and the generator that
// spells every syllable of the tables in each of them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorrel {

enum class PinyinStyle : std::uint8_t {
    Tone,         // zhōng guó, lǜ; the neutral tone unmarked
    ToneNumber,   // zhong1 guo2, lv4; the neutral tone 5
    Plain,        // zhong guo, lv
    Initials,     // zh g; empty for a syllable that begins with a vowel
    FirstLetter,  // z g
    Bopomofo,     // ㄓㄨㄥ ㄍㄨㄛˊ
};

inline constexpr std::size_t kPinyinStyleCount = 6;

// The styles' names on the command line, in the order of the enumeration.
inline constexpr std::array<std::string_view, kPinyinStyleCount> kPinyinStyleNames = {
    "tone", "tone-number", "plain", "initials", "first-letter", "bopomofo"};

}  // namespace quorrel
