// Cutting text into words: the one segmentation that every conversion by words runs over a
// WordDictionary, and the rule by which a stream knows how much of its text is decided.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/word_dictionary.h"
#include "text/utf.h"

namespace quorrel {

// A stretch of the text: a word of the dictionary, or a single character that begins none.
struct Segment {
    std::size_t begin;
    std::size_t length;
    bool isWord;
    std::uint32_t word;  // the word's number, when isWord
};

// The length of the UTF-8 character that text begins with (text is well-formed and not empty).
inline std::size_t characterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Cuts text, well-formed UTF-8, by forward longest match: at each place the longest word of
// dictionary that begins there, or else one character. Calls onSegment(Segment) for each
// segment that is decided and returns the length of text they cover. A segment is decided when
// the text after its start is at least as long as the longest word, for then no later text can
// lengthen it; with last, the text ends here and every segment is decided.
template <typename OnSegment>
std::size_t segmentLongestMatch(std::string_view text, bool last, const WordDictionary& dictionary,
                                OnSegment onSegment) {
    const std::size_t lookahead = dictionary.longestWordBytes();
    std::size_t at = 0;
    while (at < text.size() && (last || text.size() - at >= lookahead)) {
        const std::string_view rest = text.substr(at);
        const WordMatch match = dictionary.longestPrefix(rest.substr(0, lookahead));
        if (match.length != 0) {
            onSegment(Segment{at, match.length, true, match.word});
            at += match.length;
        } else {
            const std::size_t length = characterLength(rest);
            onSegment(Segment{at, length, false, 0});
            at += length;
        }
    }
    return at;
}

// The segmentation every conversion by words uses, with the shape and the promise of
// segmentLongestMatch: the segments of the text that later text cannot change, and their length.
// For now that is forward longest match.
template <typename OnSegment>
std::size_t segmentWords(std::string_view text, bool last, const WordDictionary& dictionary,
                         OnSegment onSegment) {
    return segmentLongestMatch(text, last, dictionary, onSegment);
}

}  // namespace quorrel
