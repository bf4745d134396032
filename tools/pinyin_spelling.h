// Pinyin syllables at build time: reading one as the source lists write it, and spelling it in
// each style of convert/pinyin_style.h.
#pragma once

#include <string>
#include <string_view>

#include "convert/pinyin_style.h"

namespace quorrel::tools {

struct Syllable {
    std::string letters;  // lower case, without tone: "zhong", "lü", "ê", "hng"
    int tone = 5;         // 1-4, or 5 for the neutral tone
    friend bool operator==(const Syllable&, const Syllable&) = default;
};

// A syllable written with a tone mark or none ("zhōng", "lüè", "ê̄", "ǹg", "de"). Throws
// ToolError for anything else, a tone number included.
Syllable parseSyllable(std::string_view marked);

// The syllable in style; throws ToolError for letters that are no Mandarin syllable.
std::string spellSyllable(const Syllable& syllable, PinyinStyle style);

}  // namespace quorrel::tools
