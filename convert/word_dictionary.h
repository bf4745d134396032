// WordDictionary: a list of words compiled at build time, and the words a text begins with.
//
// Every conversion that works by words (script by phrases, pinyin by words, telling 统一 from a
// number) looks its words up here: a new word list is data for tools/word_trie_builder, not a
// new matcher. The words are UTF-8; a match always ends after a whole character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorrel {

// One cell of the trie, a double array, in 32 bits. A node's children sit at its base + label,
// where the label is 0 for the end of a word and 1 + byte for a byte. The low 9 bits hold the
// label by which the cell was reached (kFreeCell where no node is), the bits above them the
// cell's own base, or for the end of a word the word's number. No two nodes share a base, so a
// cell whose label matches is the child of the node that looked for it.
using TrieUnit = std::uint32_t;

inline constexpr std::uint32_t kLabelBits = 9;
inline constexpr std::uint32_t kLabelMask = (1u << kLabelBits) - 1;
inline constexpr std::uint32_t kFreeCell = kLabelMask;
inline constexpr std::uint32_t kLargestBase = (1u << (32 - kLabelBits)) - 1;

constexpr TrieUnit trieUnit(std::uint32_t label, std::uint32_t base) {
    return base << kLabelBits | label;
}

// What the build generates for a word list (see tools/word_trie_builder.h).
struct WordDictionaryTables {
    std::span<const TrieUnit> units;  // cell 0 is the root; padded so that no child is past it
    // The words' values, one after another; word i's ends at valueEnds[i].
    std::string_view values;
    std::span<const std::uint32_t> valueEnds;
    std::size_t longestWordBytes;
};

// A word that a text begins with: its length in bytes and its number in the list, which
// value() turns into the text the list gave it.
struct WordMatch {
    std::size_t length = 0;  // 0: no word
    std::uint32_t word = 0;
};

class WordDictionary {
  public:
    constexpr explicit WordDictionary(const WordDictionaryTables& tables) : tables_(tables) {}

    // Calls onMatch(WordMatch) for every word that text begins with, shortest first.
    template <typename OnMatch>
    void forEachPrefix(std::string_view text, OnMatch onMatch) const;

    // The longest word that text begins with; length 0 when there is none.
    WordMatch longestPrefix(std::string_view text) const {
        WordMatch longest;
        forEachPrefix(text, [&](WordMatch match) { longest = match; });
        return longest;
    }

    // Whether the whole of text is a word.
    bool contains(std::string_view text) const {
        return !text.empty() && longestPrefix(text).length == text.size();
    }

    // Whether some word begins with byte: a text that begins with another has no word.
    bool beginsWith(unsigned char byte) const {
        const std::uint32_t label = 1u + byte;
        return (tables_.units[(tables_.units[0] >> kLabelBits) + label] & kLabelMask) == label;
    }

    std::string_view value(std::uint32_t word) const {
        const std::uint32_t begin = word == 0 ? 0 : tables_.valueEnds[word - 1];
        return tables_.values.substr(begin, tables_.valueEnds[word] - begin);
    }

    std::size_t wordCount() const { return tables_.valueEnds.size(); }
    // No word is longer: a text that has this many bytes after a place knows every word there.
    std::size_t longestWordBytes() const { return tables_.longestWordBytes; }

  private:
    WordDictionaryTables tables_;
};

template <typename OnMatch>
void WordDictionary::forEachPrefix(std::string_view text, OnMatch onMatch) const {
    const TrieUnit* units = tables_.units.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    TrieUnit node = units[0];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t label = 1u + bytes[i];
        node = units[(node >> kLabelBits) + label];
        if ((node & kLabelMask) != label) {
            return;
        }
        const TrieUnit end = units[node >> kLabelBits];
        if ((end & kLabelMask) == 0) {
            onMatch(WordMatch{i + 1, end >> kLabelBits});
        }
    }
}

}  // namespace quorrel
