// Segmentation: how each rule cuts overlapping words, and the streaming promise of blocks: the
// same cut at any piece size, and a bounded tail however long a run of overlapping words.

#include "convert/word_segmentation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/word_trie_builder.h"

namespace quorrel {
namespace {

// A dictionary built in the test from words (their values are the words themselves).
class TestDictionary {
  public:
    explicit TestDictionary(std::vector<std::string> words) {
        std::vector<tools::WordEntry> entries;
        for (const std::string& word : words) {
            entries.push_back({word, word});
        }
        entries_ = tools::sortedWords(entries);
        units_ = tools::buildDoubleArray(entries_);
        for (const tools::WordEntry& entry : entries_) {
            values_ += entry.value;
            ends_.push_back(static_cast<std::uint32_t>(values_.size()));
            longest_ = std::max(longest_, entry.word.size());
        }
    }
    WordDictionary dictionary() const { return WordDictionary({units_, values_, ends_, longest_}); }

  private:
    std::vector<tools::WordEntry> entries_;
    std::vector<TrieUnit> units_;
    std::string values_;
    std::vector<std::uint32_t> ends_;
    std::size_t longest_ = 0;
};

std::string cut(SegmentationRule rule, const WordDictionary& dictionary, std::string_view text) {
    std::string out;
    segmentWordsBy(rule, text, true, dictionary, [&](const Segment& segment) {
        out += std::string(text.substr(segment.begin, segment.length)) + "|";
    });
    return out;
}

TEST(WordSegmentation, EachRuleCutsOverlappingWordsItsOwnWay) {
    const TestDictionary words({"被发", "发明", "这个", "个中", "胃口", "口吃", "中文", "文采",
                                "采访", "控制", "控制台", "台基", "基础"});
    const WordDictionary dictionary = words.dictionary();
    using enum SegmentationRule;
    const struct {
        const char* text;
        const char* forward;
        const char* backward;
        const char* bidirectional;  // function words settle a tie
        const char* forwardTies;
        const char* fewest;
    } cases[] = {
        {"被发明", "被发|明|", "被|发明|", "被|发明|", "被发|明|", "被发|明|"},
        {"这个中断", "这个|中|断|", "这|个中|断|", "这个|中|断|", "这个|中|断|", "这个|中|断|"},
        {"没胃口吃饭", "没|胃口|吃|饭|", "没|胃|口吃|饭|", "没|胃口|吃|饭|", "没|胃口|吃|饭|",
         "没|胃口|吃|饭|"},
        {"中文采访", "中文|采访|", "中文|采访|", "中文|采访|", "中文|采访|", "中文|采访|"},
        {"控制台基础", "控制台|基础|", "控制台|基础|", "控制台|基础|", "控制台|基础|",
         "控制台|基础|"},
        // Forward matching leaves a single character where backward matching leaves none.
        {"控制台基", "控制台|基|", "控制|台基|", "控制台|基|", "控制|台基|", "控制|台基|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cut(Forward, dictionary, c.text), c.forward) << c.text;
        EXPECT_EQ(cut(Backward, dictionary, c.text), c.backward) << c.text;
        EXPECT_EQ(cut(Bidirectional, dictionary, c.text), c.bidirectional) << c.text;
        EXPECT_EQ(cut(BidirectionalForwardTies, dictionary, c.text), c.forwardTies) << c.text;
        EXPECT_EQ(cut(FewestWords, dictionary, c.text), c.fewest) << c.text;
    }
}

// The cut of text, given in pieces as a stream gives them: each call sees what the last left
// undecided followed by the next piece. Checks that the undecided tail stays within bound.
std::string cutInPieces(SegmentationRule rule, const WordDictionary& dictionary,
                        std::string_view text, std::size_t pieceSize, std::size_t bound) {
    std::string out;
    std::size_t decided = 0;
    std::size_t received = 0;
    while (true) {
        received = std::min(text.size(), received + pieceSize);
        const bool last = received == text.size();
        const std::string_view undecided = text.substr(decided, received - decided);
        decided += segmentWordsBy(rule, undecided, last, dictionary, [&](const Segment& segment) {
            out += std::string(undecided.substr(segment.begin, segment.length)) + "|";
        });
        EXPECT_LE(received - decided, bound);
        if (last) {
            return out;
        }
    }
}

TEST(WordSegmentation, DecidesBlocksThatLaterTextCannotChangeAndHoldsBackABoundedTail) {
    // ab and ba overlap everywhere in abab…: no place ends a block, so the rule that bounds a
    // block decides; 被发 and 发明 overlap once.
    const TestDictionary words({"ab", "ba", "aba", "被发", "发明", "被"});
    const WordDictionary dictionary = words.dictionary();
    const std::size_t bound = BlockSegmenter::kLongestBlock + dictionary.longestWordBytes();
    std::mt19937 random(5);
    const std::string_view kPieces[] = {"a", "b", "ab", "被发明", "x", "被"};
    for (int round = 0; round < 30; ++round) {
        std::string text;
        const std::size_t length = round < 3 ? 20000 : random() % 200;
        while (text.size() < length) {
            text += round < 3 ? "ab" : kPieces[random() % std::size(kPieces)];
        }
        for (const SegmentationRule rule :
             {SegmentationRule::Bidirectional, SegmentationRule::Backward,
              SegmentationRule::FewestWords}) {
            const std::string whole = cut(rule, dictionary, text);
            // Piece by piece, a stream rescans what it holds back: long texts come in longer ones.
            const std::size_t smallest = round < 3 ? 300 : 1;
            for (const std::size_t pieceSize :
                 {smallest, smallest + 6, std::size_t{smallest + random() % 5000}}) {
                ASSERT_EQ(cutInPieces(rule, dictionary, text, pieceSize, bound), whole)
                    << "pieces of " << pieceSize << " of " << text.substr(0, 60);
            }
        }
    }
}

}  // namespace
}  // namespace quorrel
