/*
 * Splits UTF-8 text into dictionary words and lone characters, one block at a time. cutBlock
 * records a Place for each character position, with every dictionary word that begins there. It
 * ends the block at the first position that no word reaches across. When no such position comes
 * soon enough, it cuts forward through about half of an overlong block instead. The block is then
 * cut by the configured rule: forward or backward longest match, fewest segments by dynamic
 * programming, or both directions compared. Each cutBlock call rebuilds places_ and words_, and
 * every cutting method reads them, so those methods run only after it; the cut lands in segments_.
 */
#include "convert/word_segmentation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace quorrel {

// Generated from data/function-words.txt at build time.
const WordDictionary& mandarinFunctionWords();

namespace {

// Counts the segments exactly one character long, one-character words included.
std::size_t singleCharacters(std::string_view text, const std::vector<Segment>& cut) {
    return static_cast<std::size_t>(std::count_if(cut.begin(), cut.end(), [&](const Segment& s) {
        return characterLength(text.substr(s.begin)) == s.length;
    }));
}

}  // namespace

BlockSegmenter::BlockSegmenter(const WordDictionary& dictionary, SegmentationRule rule)
    : dictionary_(dictionary), rule_(rule) {
    // A byte begins a word when some text that begins with it has a prefix in the dictionary;
    // the trie says so at its first level, for any byte that has a child there.
    for (std::size_t byte = 0; byte < firstBytes_.size(); ++byte) {
        firstBytes_[byte] = dictionary.beginsWith(static_cast<unsigned char>(byte));
    }
}

std::size_t BlockSegmenter::cutBlock(std::string_view text, bool last, std::size_t at) {
    // Words are matched on at most lookahead bytes, the longest a word can be. A block can grow to
    // twice that, or to kLongestBlock when that is larger, before it is cut by force.
    const std::size_t lookahead = dictionary_.longestWordBytes();
    const std::size_t longestBlock = std::max(kLongestBlock, 2 * lookahead);
    places_.clear();
    words_.clear();
    segments_.clear();
    std::size_t position = at;
    std::size_t reach = at;  // the end of the furthest word or character seen in the block
    while (true) {
        // Unless the text ends here, each place needs a full lookahead of bytes after it, or a
        // longer word there might not be seen yet; without them the whole block waits for more
        // text and kUndecided is returned.
        if (position == text.size() || (!last && text.size() - position < lookahead)) {
            if (!last) {
                return kUndecided;
            }
            break;  // the text ends with the block
        }
        const std::size_t firstWord = words_.size();
        // forEachPrefix reports shortest first, so each place's run in words_ ends with its
        // longest word, which the forward cuts take.
        dictionary_.forEachPrefix(text.substr(position, lookahead), [&](WordMatch match) {
            words_.push_back(Segment{position, match.length, true, match.word});
        });
        const std::size_t length = characterLength(text.substr(position));
        places_.push_back(Place{position, firstWord, words_.size() - firstWord, length});
        // The longest word at this place, or the character itself, may push the block's reach
        // further.
        reach = std::max(
            reach, words_.size() > firstWord ? position + words_.back().length : position + length);
        position += length;
        // Once the next position is at or past the end of every word seen, no word crosses it and
        // the block can end here.
        if (reach <= position) {
            break;  // no word crosses here
        }
        if (position - at >= longestBlock) {
            // No place to end the block: forward matching decides its first half.
            std::size_t end = at;
            // Takes longest words from at until at least half the limit is covered; the last step
            // may go past the half. Only that part is cut, and its end is returned.
            while (end < at + longestBlock / 2) {
                const Place& place = placeAt(end);
                end += place.wordCount != 0 ? words_[place.firstWord + place.wordCount - 1].length
                                            : place.characterLength;
            }
            cutForward(at, end, segments_);
            return end;
        }
    }
    const Place& first = places_.front();
    // When the first place's longest word or character spans the whole block, there is nothing to
    // choose.
    const bool oneSegment =
        position - at == (first.wordCount != 0
                              ? words_[first.firstWord + first.wordCount - 1].length
                              : first.characterLength);
    if (oneSegment || rule_ == SegmentationRule::Forward) {
        cutForward(at, position, segments_);
    } else {
        chooseCut(text, at, position);
    }
    return position;
}

const BlockSegmenter::Place& BlockSegmenter::placeAt(std::size_t begin) const {
    // A binary search on begin over the places, which are in text order; begin is expected to be
    // where a place starts.
    return *std::lower_bound(places_.begin(), places_.end(), begin,
                             [](const Place& place, std::size_t b) { return place.begin < b; });
}

void BlockSegmenter::cutForward(std::size_t at, std::size_t end, std::vector<Segment>& out) const {
    out.clear();
    auto place = places_.begin();
    while (at < end) {
        // place only moves forward, because at only grows. Each step takes the longest word at the
        // place, or else the character. The forced cut passes an end found by this same walk, so
        // its last segment ends exactly there.
        while (place->begin < at) {
            ++place;
        }
        if (place->wordCount != 0) {
            out.push_back(words_[place->firstWord + place->wordCount - 1]);
        } else {
            out.push_back(Segment{at, place->characterLength, false, 0});
        }
        at += out.back().length;
    }
}

void BlockSegmenter::cutBackward(std::size_t at, std::size_t end, std::vector<Segment>& out) {
    // The longest word that ends at each place: the one that begins first.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // scratch_ is indexed by a word's end relative to at. It covers every word because chooseCut
    // passes a block end that no word reaches past.
    scratch_.assign(end - at + 1, kNone);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const Segment& word = words_[i];
        std::size_t& longest = scratch_[word.begin + word.length - at];
        // Of the words that end at one offset, the one that starts earliest is the longest: with
        // words over bytes 0-6 and 3-6, offset 6 keeps the one from 0.
        if (longest == kNone || words_[longest].begin > word.begin) {
            longest = i;
        }
    }
    out.clear();
    auto place = places_.end();
    while (end > at) {
        if (scratch_[end - at] != kNone) {
            out.push_back(words_[scratch_[end - at]]);
        } else {
            // Where no word ends here, the single character ending here begins at the last place
            // before end; place only moves back.
            while ((place - 1)->begin >= end) {
                --place;
            }
            --place;
            out.push_back(Segment{place->begin, place->characterLength, false, 0});
        }
        end -= out.back().length;
    }
    // Segments were collected from the end, so they are reversed into text order.
    std::reverse(out.begin(), out.end());
}

void BlockSegmenter::cutFewest(std::size_t end, std::vector<Segment>& out) {
    // From the end: the fewest segments, then single characters, from each place to the end.
    struct Best {
        std::size_t segments = 0;
        std::size_t singles = 0;
        Segment first{};
    };
    // best has a sentinel at places_.size() for the block end; its zero counts start every total.
    std::vector<Best> best(places_.size() + 1);
    // Maps a byte offset to its place index, with end mapped to the sentinel.
    const auto indexOf = [&](std::size_t begin) {
        return begin == end ? places_.size()
                            : static_cast<std::size_t>(&placeAt(begin) - places_.data());
    };
    for (std::size_t i = places_.size(); i-- > 0;) {
        const Place& place = places_[i];
        std::optional<Best> chosen;
        // A worked example, for characters A B C with words AB and BC. From C only the single is
        // possible, giving (1,1). From B, BC gives (1,0) and beats B then C at (2,2). From A,
        // single A plus (1,0) gives (2,1), and AB plus (1,1) also gives (2,1). The tie goes to AB,
        // so the cut is AB | C.
        const auto consider = [&](const Segment& segment) {
            const Best& rest = best[indexOf(segment.begin + segment.length)];
            const Best candidate{rest.segments + 1,
                                 rest.singles + (segment.length == place.characterLength ? 1 : 0),
                                 segment};
            // Longer words come later: on a tie, the later (longer) one.
            if (!chosen || std::tie(candidate.segments, candidate.singles) <=
                               std::tie(chosen->segments, chosen->singles)) {
                chosen = candidate;
            }
        };
        // A one-character word is the same segment as the lone character, so the lone character is
        // considered only when no such word exists; either way it counts as a single.
        bool singleIsWord = false;
        for (std::size_t w = 0; w < place.wordCount; ++w) {
            singleIsWord =
                singleIsWord || words_[place.firstWord + w].length == place.characterLength;
        }
        if (!singleIsWord) {
            consider(Segment{place.begin, place.characterLength, false, 0});
        }
        for (std::size_t w = 0; w < place.wordCount; ++w) {
            consider(words_[place.firstWord + w]);
        }
        // Every place has a candidate, either its character or its one-character word, so chosen
        // is always set.
        best[i] = *chosen;
    }
    out.clear();
    // The best cut is read forward by following each place's chosen first segment to the place
    // where that segment ends.
    for (std::size_t i = 0; i < places_.size();) {
        out.push_back(best[i].first);
        i = indexOf(out.back().begin + out.back().length);
    }
}

std::size_t BlockSegmenter::functionWords(std::string_view text,
                                          const std::vector<Segment>& cut) const {
    // Counts the segments whose whole text is an entry of the function-word list.
    return static_cast<std::size_t>(std::count_if(cut.begin(), cut.end(), [&](const Segment& s) {
        return mandarinFunctionWords().contains(text.substr(s.begin, s.length));
    }));
}

void BlockSegmenter::chooseCut(std::string_view text, std::size_t at, std::size_t end) {
    // Only FewestWords and Backward skip the comparison. The other rules compute both cuts and
    // keep the forward one unless the backward one wins.
    if (rule_ == SegmentationRule::FewestWords) {
        cutFewest(end, segments_);
        return;
    }
    cutBackward(at, end, other_);
    if (rule_ == SegmentationRule::Backward) {
        segments_.swap(other_);
        return;
    }
    cutForward(at, end, segments_);
    // Identical cuts need no tie-break.
    if (segments_ == other_) {
        return;
    }
    bool takeBackward = false;
    // Backward wins only with strictly fewer segments, or with as many segments and strictly fewer
    // single characters; a full tie keeps forward.
    if (rule_ == SegmentationRule::BidirectionalForwardTies) {
        takeBackward = std::make_tuple(other_.size(), singleCharacters(text, other_)) <
                       std::make_tuple(segments_.size(), singleCharacters(text, segments_));
    } else {
        // Fewer segments; then more function words.
        takeBackward = other_.size() != segments_.size()
                           ? other_.size() < segments_.size()
                           : functionWords(text, other_) > functionWords(text, segments_);
    }
    // segments_ holds the result for the caller; swapping keeps other_ as a reused buffer.
    if (takeBackward) {
        segments_.swap(other_);
    }
}

}  // namespace quorrel
