// Pinyin for readers: each hanzi's reading as its word gives it, or a context rule, or else its
// most common reading, in the style asked for; streaming, on UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/pinyin_style.h"
#include "convert/reader_pinyin_tables.h"
#include "convert/word_segmentation.h"
#include "text/streaming_converter.h"

namespace quorrel {

struct ReaderPinyinOptions {
    PinyinStyle style = PinyinStyle::Tone;
    // Every reading of a character that neither a word nor a rule decides, most common first,
    // joined with '/' (readings that the style spells alike are written once).
    bool heteronyms = false;
};

// One syllable per hanzi, syllables separated by one space. Any other character is copied as it
// is; a run of them is set off from the syllables by a space, but for whitespace (spaces, tabs,
// line breaks, U+3000), which separates by itself: "我有3个apple。\n好" reads
// "wǒ yǒu 3 gè apple。\nhǎo".
class ReaderPinyinConverter final : public StreamingConverter {
  public:
    explicit ReaderPinyinConverter(ReaderPinyinOptions options);
    void convert(std::string_view piece, bool last, std::string& out) override;

    // One character of the text and what is known of its reading, in 16 bytes: a piece holds
    // tens of thousands.
    struct Character {
        std::uint32_t begin;  // in the text being converted
        char32_t code;
        reader_pinyin::SyllableId reading;  // the word's, a rule's or the first; if isHanzi
        std::uint16_t firstRule;            // the character's context rules
        std::uint8_t ruleCount;
        std::uint8_t length;
        std::uint8_t flags;  // Flag bits
        enum Flag : std::uint8_t {
            kHanzi = 1,      // has a reading
            kWordStart = 2,  // begins a segment: a word, or a character no word takes
            kFromWord = 4,   // a word decides the reading
            kWordEnd = 8,    // ends a word of two or more characters
            kRuled = 16,     // a context rule decided the reading
        };
        bool is(Flag flag) const { return (flags & flag) != 0; }
    };

  private:
    void collect(std::string_view text, Segment segment);
    const Character* characterBefore(std::size_t index, std::size_t distance) const;
    void applyRules(std::size_t end, bool withTones);
    void write(const Character& character, std::string_view text, std::string& out);
    void writeEveryReading(char32_t code, std::string& out) const;

    ReaderPinyinOptions options_;
    std::vector<std::string_view> spellings_;  // of every syllable in the style
    HeldTail tail_;
    std::vector<Character> characters_;  // reused from piece to piece
    // The last two characters written (oldest first), for the rules of the next ones.
    std::vector<Character> before_;
    // What was written last, for the space before the next character.
    enum class Written { Nothing, Syllable, Space, Other } written_ = Written::Nothing;
};

}  // namespace quorrel
