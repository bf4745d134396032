// The conversions by words of OpenCC's configurations (s2t, tw2sp, …), each a row of word
// dictionaries that the text passes through in order; generated at build time from the
// configurations and dictionaries in data/opencc by tools/generate_phrase_conversions.
#pragma once

#include <span>
#include <string_view>

#include "convert/word_dictionary.h"

namespace quorrel {

struct PhraseChain {
    std::string_view name;  // the configuration's: "s2t", "tw2sp"
    // Each pass cuts the text into words of its dictionary (segmentWords) and writes each word's
    // value in its place, other characters as they are.
    std::span<const WordDictionary* const> passes;
    // Whether some pass marks segment boundaries with NUL bytes (the values of its words hold
    // them), which the passes after it cannot match across and the last pass removes.
    bool marksSegments;
};

std::span<const PhraseChain> phraseChains();

}  // namespace quorrel
