// The word matcher: every word of a list is found with its value, and nothing else is.

#include "convert/word_dictionary.h"

#include <gtest/gtest.h>

#include "convert/word_segmentation.h"

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tools/word_trie_builder.h"

namespace quorrel {

// Generated from tests/data/test_words.tsv at build time.
const WordDictionary& testWords();

namespace {

// Collects every match forEachPrefix reports for text as pairs of byte length and value, in
// callback order; the expected lists run from shortest to longest, so each comparison also checks
// that order.
std::vector<std::pair<std::size_t, std::string>> prefixesOf(const WordDictionary& dictionary,
                                                            std::string_view text) {
    std::vector<std::pair<std::size_t, std::string>> found;
    dictionary.forEachPrefix(text, [&](WordMatch match) {
        // Building a std::string from the value makes the result independent of whatever value()
        // returns a view into.
        found.emplace_back(match.length, std::string(dictionary.value(match.word)));
    });
    return found;
}

TEST(WordDictionary, FindsEveryWordThatATextBeginsWith) {
    using Found = std::vector<std::pair<std::size_t, std::string>>;
    const WordDictionary& words = testWords();
    // Each of these Han characters takes 3 bytes in UTF-8, so the matches at 3, 6, 9 and 12 bytes
    // are 中, 中国, 中国人 and 中国人民; the last one's value is empty.
    EXPECT_EQ(prefixesOf(words, "中国人民共和国"),
              (Found{{3, "zhong"}, {6, "China"}, {9, "Chinese"}, {12, ""}}));
    EXPECT_EQ(prefixesOf(words, "中华"), (Found{{3, "zhong"}}));
    EXPECT_EQ(prefixesOf(words, "abc"), (Found{{1, "one letter"}, {2, "letters"}}));
    // 𠀀 lies outside the BMP and takes 4 bytes in UTF-8, so its matches fall at 4 and 8 bytes.
    EXPECT_EQ(prefixesOf(words, "𠀀𠀁𠀂"), (Found{{4, "four bytes"}, {8, "four bytes twice"}}));
    // A tab is an ordinary byte, both in a text and inside a value.
    EXPECT_EQ(prefixesOf(words, "x\tz"), (Found{{1, "a\ttab"}}));
    // Only prefixes count: 中 appears later in the text, but nothing listed begins with 国.
    EXPECT_EQ(prefixesOf(words, "国中"), Found{});
    EXPECT_EQ(prefixesOf(words, ""), Found{});
    // A word's first bytes are no word: a match ends after a whole character.
    EXPECT_EQ(prefixesOf(words, std::string_view("中国", 4)), (Found{{3, "zhong"}}));

    // longestPrefix returns the single longest listed word the text begins with: 银行行长, four
    // characters of 3 bytes, ends before 说.
    const WordMatch longest = words.longestPrefix("银行行长说");
    EXPECT_EQ(longest.length, 12u);
    EXPECT_EQ(words.value(longest.word), "yin hang hang zhang");
    EXPECT_TRUE(words.contains("中国人"));
    // contains answers for whole words only: 中国人民共 extends the listed 中国人民 but is no word itself.
    EXPECT_FALSE(words.contains("中国人民共"));
    EXPECT_FALSE(words.contains(""));
    EXPECT_EQ(words.wordCount(), 12u);  // 中国 is listed twice
    // Counted in bytes: 中国人民 and 银行行长, four 3-byte characters each, give 12.
    EXPECT_EQ(words.longestWordBytes(), 12u);
}

// Renders segmentLongestMatch as one string, each segment followed by "|" if it is a word and "/"
// if not; last says whether text ends the input, and decided, when given, receives the count of
// bytes the call settled.
std::string segmented(std::string_view text, bool last, std::size_t* decided = nullptr) {
    std::string cut;
    const std::size_t length = segmentLongestMatch(text, last, testWords(), [&](Segment segment) {
        cut +=
            std::string(text.substr(segment.begin, segment.length)) + (segment.isWord ? "|" : "/");
    });
    if (decided != nullptr) {
        *decided = length;
    }
    return cut;
}

TEST(WordSegmentation, TakesTheLongestWordAndDecidesOnlyWhatLaterTextCannotChange) {
    // 是 is no word here, so it is marked "/" between two words; with last true the whole text is
    // decided.
    EXPECT_EQ(segmented("银行行长是中国人", true), "银行行长|是/中国人|");
    // Longest match takes ab over a and 中国人民 over 中, 中国 and 中国人; the final a is a one-letter word.
    EXPECT_EQ(segmented("ab中国人民a", true), "ab|中国人民|a|");
    // 银行行长 is the longest word, 12 bytes: without the end, only segments that begin at least
    // 12 bytes before it are decided.
    std::size_t decided = 0;
    EXPECT_EQ(segmented("是银行行长", false, &decided), "是/银行行长|");
    // 是 begins 15 bytes before the end and 银行行长 exactly 12, so both are decided.
    EXPECT_EQ(decided, 15u);
    EXPECT_EQ(segmented("是银行行", false, &decided), "是/");
    // 是银行行 is 12 bytes: 是 begins 12 before the end, but 银 begins only 9 before it, so more text
    // could still lengthen its match.
    EXPECT_EQ(decided, 3u);
    EXPECT_EQ(segmented("银行行", false, &decided), "");
    // 银行行 is 9 bytes long, so even its first segment begins too close to the end to be decided,
    // and no segment is reported.
    EXPECT_EQ(decided, 0u);
}

// Words drawn from a few characters of one to four bytes, so that they share prefixes often.
std::string randomWord(std::mt19937& random, std::size_t maxCharacters) {
    static const std::string_view kCharacters[] = {"a", "b", "é", "中", "国", "人", "𠀀", "\x7F"};
    std::string word;
    // Length counts characters, from 1 to maxCharacters, so a word is never empty and can take up
    // to 4 * maxCharacters bytes.
    const std::size_t length = 1 + random() % maxCharacters;
    for (std::size_t i = 0; i < length; ++i) {
        word += kCharacters[random() % std::size(kCharacters)];
    }
    return word;
}

TEST(WordTrieBuilder, CompilesAnyListIntoATrieThatFindsExactlyItsWords) {
    // A fixed seed draws the same lists and probes on every run, so a failure repeats.
    std::mt19937 random(2026);
    for (int round = 0; round < 200; ++round) {
        std::map<std::string, std::string> list;
        // A count of zero checks the empty list too.
        const std::size_t count = random() % 300;
        std::vector<tools::WordEntry> entries;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string word = randomWord(random, 5);
            // With only eight characters to draw from, duplicate words are common; entries keeps
            // each duplicate with its own value.
            entries.push_back({word, std::to_string(i)});
            list.emplace(word, std::to_string(i));  // the first value stays
        }
        // For a duplicated word, the expected value is that of its first entry, as in list.
        const std::vector<tools::WordEntry> sorted = tools::sortedWords(entries);
        const std::vector<TrieUnit> units = tools::buildDoubleArray(sorted);
        std::string values;
        std::vector<std::uint32_t> ends;
        std::size_t longest = 0;
        for (const tools::WordEntry& entry : sorted) {
            values += entry.value;
            // ends holds, per sorted entry, the offset in values where its value ends; a value
            // starts at the previous end, or 0.
            ends.push_back(static_cast<std::uint32_t>(values.size()));
            longest = std::max(longest, entry.word.size());
        }
        const WordDictionary dictionary({units, values, ends, longest});
        for (int probe = 0; probe < 50; ++probe) {
            // Probes of up to 8 characters outrun the longest word of 5, so matching must stop
            // where the list does.
            const std::string text = randomWord(random, 8);
            std::vector<std::pair<std::size_t, std::string>> expected;
            // Expected matches come from looking up every prefix in the map, from shortest to
            // longest; a prefix that cuts a character is never a listed word.
            for (std::size_t length = 1; length <= text.size(); ++length) {
                const auto word = list.find(text.substr(0, length));
                if (word != list.end()) {
                    expected.emplace_back(length, word->second);
                }
            }
            ASSERT_EQ(prefixesOf(dictionary, text), expected) << text;
        }
        // Every distinct word must be found as well, including those no probe happened to begin
        // with.
        for (const auto& [word, value] : list) {
            ASSERT_TRUE(dictionary.contains(word)) << word;
        }
    }
}

}  // namespace
}  // namespace quorrel
