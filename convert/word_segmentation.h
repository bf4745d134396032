// Cutting text into words: the one segmentation that every conversion by words runs over a
// WordDictionary, and the rule by which a stream knows how much of its text is decided.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "convert/word_dictionary.h"
#include "text/utf.h"

namespace quorrel {

// A stretch of the text: a word of the dictionary, or a single character that begins none.
struct Segment {
    std::size_t begin;
    std::size_t length;
    bool isWord;
    std::uint32_t word;  // the word's number, when isWord

    bool operator==(const Segment&) const = default;
};

// The length of the UTF-8 character that text begins with (text is well-formed and not empty).
inline std::size_t characterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// How a block of text that can be cut into words in more than one way is cut.
enum class SegmentationRule {
    // At each place the longest word (forward maximum matching).
    Forward,
    // From the block's end, at each place the longest word that ends there.
    Backward,
    // The forward or the backward cut, whichever has fewer segments, then fewer single
    // characters; on a tie, the forward one.
    BidirectionalForwardTies,
    // The cut with the fewest segments, then the fewest single characters; on a tie, the one
    // whose first differing segment is the longer.
    FewestWords,
    // The forward or the backward cut, whichever has fewer segments; on a tie, the one with
    // more function words (data/function-words.txt), which gets overlaps such as 被发明 right
    // (被|发明, not 被发|明); else the forward one, for the dictionaries list words such as 胃口
    // so that forward matching cuts 胃口|吃饭 right.
    Bidirectional,
};

// The rule segmentWords uses.
inline constexpr SegmentationRule kSegmentationRule = SegmentationRule::Bidirectional;

// Cuts text into blocks and each block into segments. A block ends where no word of the text
// crosses (a place that no word covers on both sides), so that how a block is cut cannot depend
// on any text after it; a block that runs on for kLongestBlock bytes without such a place is
// ended where forward matching from its start first passes half that length, so that a stream
// holds back a bounded tail. Blocks are found from the start of the text, so every text that
// begins at a block's start is cut as the whole text is.
class BlockSegmenter {
  public:
    static constexpr std::size_t kLongestBlock = 4096;
    static constexpr std::size_t kUndecided = static_cast<std::size_t>(-1);

    BlockSegmenter(const WordDictionary& dictionary, SegmentationRule rule);

    // Cuts the block of text that begins at `at` and returns its end, its segments in
    // segments(); kUndecided when text does not reach far enough to know the block (with last,
    // the text ends after it and every block is known).
    std::size_t cutBlock(std::string_view text, bool last, std::size_t at);
    const std::vector<Segment>& segments() const { return segments_; }
    // Whether a word begins with each byte.
    const std::array<bool, 256>& firstBytes() const { return firstBytes_; }

  private:
    struct Place {
        std::size_t begin;
        std::size_t firstWord;  // its words in words_, shortest first
        std::size_t wordCount;
        std::size_t characterLength;
    };

    void cutForward(std::size_t at, std::size_t end, std::vector<Segment>& out) const;
    void cutBackward(std::size_t at, std::size_t end, std::vector<Segment>& out);
    void cutFewest(std::size_t end, std::vector<Segment>& out);
    void chooseCut(std::string_view text, std::size_t at, std::size_t end);
    std::size_t functionWords(std::string_view text, const std::vector<Segment>& cut) const;
    const Place& placeAt(std::size_t begin) const;

    const WordDictionary& dictionary_;
    SegmentationRule rule_;
    std::array<bool, 256> firstBytes_{};
    std::vector<Place> places_;      // the block's characters, in order
    std::vector<Segment> words_;     // the words that begin in the block
    std::vector<Segment> segments_;  // the block's cut
    std::vector<Segment> other_;     // a second cut, to compare
    std::vector<std::size_t> scratch_;
};

// Forward longest match: at each place the longest word of dictionary that begins there, or
// else one character. Calls onSegment(Segment) for each segment that is decided and returns the
// length of text they cover. A segment is decided when the text after its start is at least as
// long as the longest word, for then no later text can lengthen it; with last, the text ends
// here and every segment is decided.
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

// Cuts text, well-formed UTF-8, by rule: calls onSegment(Segment) for each segment that is
// decided and returns the length of text they cover, the blocks (see BlockSegmenter) that later
// text cannot change; with last, the text ends here and every segment is decided. Forward
// matching needs no blocks: its segments are decided as segmentLongestMatch says.
template <typename OnSegment>
std::size_t segmentWordsBy(SegmentationRule rule, std::string_view text, bool last,
                           const WordDictionary& dictionary, OnSegment onSegment) {
    if (rule == SegmentationRule::Forward) {
        return segmentLongestMatch(text, last, dictionary, onSegment);
    }
    BlockSegmenter segmenter(dictionary, rule);
    const std::size_t lookahead = dictionary.longestWordBytes();
    const auto& beginsWord = segmenter.firstBytes();
    std::size_t at = 0;
    while (at < text.size()) {
        // Where no word longer than a character begins, that character is a block of its own:
        // the common case, taken without the block's bookkeeping.
        if (!beginsWord[static_cast<unsigned char>(text[at])]) {
            const std::size_t length = characterLength(text.substr(at));
            onSegment(Segment{at, length, false, 0});
            at += length;
            continue;
        }
        if (last || text.size() - at >= lookahead) {
            const WordMatch match = dictionary.longestPrefix(text.substr(at, lookahead));
            const std::size_t length = characterLength(text.substr(at));
            if (match.length <= length) {
                onSegment(Segment{at, length, match.length != 0, match.word});
                at += length;
                continue;
            }
        }
        const std::size_t end = segmenter.cutBlock(text, last, at);
        if (end == BlockSegmenter::kUndecided) {
            break;
        }
        for (const Segment& segment : segmenter.segments()) {
            onSegment(segment);
        }
        at = end;
    }
    return at;
}

// The segmentation every conversion by words uses (kSegmentationRule), with the promise of
// segmentWordsBy: the segments of the text that later text cannot change, and their length.
template <typename OnSegment>
std::size_t segmentWords(std::string_view text, bool last, const WordDictionary& dictionary,
                         OnSegment onSegment) {
    return segmentWordsBy(kSegmentationRule, text, last, dictionary, onSegment);
}

}  // namespace quorrel
