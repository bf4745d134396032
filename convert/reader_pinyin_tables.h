// The built-in tables of reader pinyin, generated from convert/data at build time
// (tools/generate_reader_pinyin): every syllable spelled in every style, the readings of every
// character that has one, the words and their readings, and the context rules.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "convert/pinyin_style.h"
#include "convert/word_dictionary.h"

namespace quorrel::reader_pinyin {

// A syllable with its tone, numbered by the generator.
using SyllableId = std::uint16_t;

// Set in a word's reading of a character that has context rules; no syllable's number has it.
inline constexpr SyllableId kWordReadingHasRules = 0x8000;

// The readings of a character, most common first, and the rules that may choose among them.
struct CharacterReadings {
    std::span<const SyllableId> readings;  // empty: no hanzi
    std::uint16_t firstRule;
    std::uint8_t ruleCount;
};

// What a context rule asks of a character's neighbours; every condition it has must hold.
enum RuleCondition : std::uint16_t {
    kPreviousIn = 1 << 0,       // the character before is in previousSet
    kPreviousNotIn = 1 << 1,    // the character before, if any, is not in previousSet
    kNextIn = 1 << 2,           // the character after is in nextSet
    kNextNotIn = 1 << 3,        // the character after, if any, is not in nextSet
    kNextTone = 1 << 4,         // the character after is a hanzi read in one of nextTones
    kBetweenSame = 1 << 5,      // the characters before and after are one and the same hanzi
    kAlone = 1 << 6,            // no word decides the character
    kNotWordEnd = 1 << 7,       // the character does not end a word of two or more
    kAfterWord = 1 << 8,        // the character before ends a word of two or more
    kAfterRepeat = 1 << 9,      // the two characters before are the same hanzi
};

// A set of characters, as a sorted range of kRuleCharacters.
struct CharacterSet {
    std::uint16_t first;
    std::uint16_t count;
};

struct ContextRule {
    SyllableId reading;
    std::uint16_t conditions;  // RuleCondition bits
    std::uint8_t nextTones;    // bit t for tone t, 1-5
    CharacterSet previousSet;
    CharacterSet nextSet;
};

std::string_view spelling(SyllableId syllable, PinyinStyle style);
int toneOf(SyllableId syllable);  // 1-4, 5 for the neutral tone
std::size_t syllableCount();

CharacterReadings readingsOf(char32_t character);

std::span<const ContextRule> contextRules();
bool inSet(CharacterSet set, char32_t character);

}  // namespace quorrel::reader_pinyin

namespace quorrel {

// The words; a word's value is its readings, one reader_pinyin::SyllableId a character, two
// bytes each with the low byte first, kWordReadingHasRules added where the character has rules.
const WordDictionary& readerPinyinWords();

}  // namespace quorrel
