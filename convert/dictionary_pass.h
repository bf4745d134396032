// One pass of a conversion by words: the text cut into words of a dictionary, each word replaced
// by its value, as a streaming converter.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "convert/word_dictionary.h"
#include "convert/word_segmentation.h"
#include "text/streaming_converter.h"

namespace quorrel {

struct DictionaryPassOptions {
    // Drop the NUL bytes that mark segment boundaries (convert/phrase_chains.h): the last pass of
    // a chain whose passes mark them.
    bool removeMarks = false;
    // Where a word's value holds a character that code page 936 lacks, keep the word's own
    // character in its place (the whole word where the value has another number of
    // characters), so that text bound for code page 936 loses nothing.
    bool keepCp936 = false;
    // How the text is cut into words: segmentWords' rule, or another for measuring it.
    SegmentationRule rule = kSegmentationRule;
};

// Cuts the text by segmentWords (or options.rule) and writes each word's value in its place, every
// other character as it is. The text after the last decided segment waits for the next piece.
class DictionaryPass final : public StreamingConverter {
  public:
    DictionaryPass(const WordDictionary& dictionary, DictionaryPassOptions options);

    void convert(std::string_view piece, bool last, std::string& out) override;

  private:
    void writeText(std::string_view text, std::string& out) const;
    void writeWord(std::string_view word, std::string_view value, std::string& out) const;

    const WordDictionary& dictionary_;
    DictionaryPassOptions options_;
    std::array<bool, 256> firstBytes_{};  // whether a word begins with the byte
    HeldTail tail_;
};

}  // namespace quorrel
