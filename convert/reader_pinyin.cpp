/*
 * Turns UTF-8 text that arrives in pieces into reader pinyin. convert joins the held tail to the
 * piece and lets segmentWords cut it into dictionary words and lone characters. collect turns each
 * segment into Character records that carry a first reading and the range of the character's
 * context rules. applyRules then runs twice: first the rules without a tone condition, then those
 * with one, so that a tone condition reads the next character as the first pass left it.
 * Characters up to a word start are written, the last two kept in before_ as left context, and the
 * rest held; written_ carries the spacing state across pieces.
 */
#include "convert/reader_pinyin.h"

#include "text/utf.h"

namespace quorrel {
namespace {

using namespace reader_pinyin;
using Character = ReaderPinyinConverter::Character;

// The character of the well-formed UTF-8 sequence of length bytes at text[at].
char32_t codeAt(std::string_view text, std::size_t at, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + at;
    // A fast path for three-byte sequences, where most hanzi lie: E4 B8 AD gives 4 << 12 | 0x38 <<
    // 6 | 0x2D = U+4E2D. Other lengths go to the general decoder.
    if (length == 3) {
        return static_cast<char32_t>((bytes[0] & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 |
                                     (bytes[2] & 0x3Fu));
    }
    return utf::decodeUtf8(bytes, length).cp;
}

bool isWhitespace(char32_t code) {
    // '\t' through '\r' takes in tab, line feed, vertical tab, form feed and carriage return;
    // U+3000 is the ideographic space.
    return code == ' ' || (code >= '\t' && code <= '\r') || code == 0x3000;
}

// The characters around one that a rule looks at; any may be missing.
struct Neighbours {
    // Each is null where there is no such character, either in this piece or among the two written
    // before it. When twoBefore is set, before is too, because characterBefore reaches back
    // without gaps; kAfterRepeat relies on this when it reads before without a null check.
    const Character* twoBefore;
    const Character* before;
    const Character* after;
};

// Whether rule holds for character between its neighbours.
bool holds(const ContextRule& rule, const Character& character, Neighbours neighbours) {
    const auto [twoBefore, before, after] = neighbours;
    const std::uint16_t conditions = rule.conditions;
    const auto in = [](const Character* neighbour, CharacterSet set) {
        return neighbour != nullptr && inSet(set, neighbour->code);
    };
    // A missing neighbour fails the In conditions but passes the NotIn ones, since in() answers
    // false for it.
    if (((conditions & kPreviousIn) != 0 && !in(before, rule.previousSet)) ||
        ((conditions & kPreviousNotIn) != 0 && in(before, rule.previousSet)) ||
        ((conditions & kNextIn) != 0 && !in(after, rule.nextSet)) ||
        ((conditions & kNextNotIn) != 0 && in(after, rule.nextSet))) {
        return false;
    }
    // nextTones has bit t for tone t: a rule for a next syllable in tone 4 has bit 4 (0x10) set,
    // and toneOf of the next character's reading picks that bit.
    if ((conditions & kNextTone) != 0 &&
        (after == nullptr || !after->is(Character::kHanzi) ||
         ((rule.nextTones >> toneOf(after->reading)) & 1) == 0)) {
        return false;
    }
    // The next character must be a hanzi with the same code as the one before, as in an A x A
    // pattern.
    if ((conditions & kBetweenSame) != 0 &&
        (before == nullptr || after == nullptr || !after->is(Character::kHanzi) ||
         before->code != after->code)) {
        return false;
    }
    if ((conditions & kAfterRepeat) != 0 &&
        (twoBefore == nullptr || !before->is(Character::kHanzi) ||
         twoBefore->code != before->code)) {
        return false;
    }
    // These last conditions look at how segmentation placed the character: kAlone fails inside any
    // word, kNotWordEnd fails on the last character of a word, and kAfterWord needs the previous
    // character to end one.
    return !(((conditions & kAlone) != 0 && character.is(Character::kFromWord)) ||
             ((conditions & kNotWordEnd) != 0 && character.is(Character::kWordEnd)) ||
             ((conditions & kAfterWord) != 0 &&
              (before == nullptr || !before->is(Character::kWordEnd))));
}

}  // namespace

ReaderPinyinConverter::ReaderPinyinConverter(ReaderPinyinOptions options) : options_(options) {
    spellings_.resize(syllableCount());
    // Every syllable is spelled once here in the chosen style, so writing a syllable is only an
    // index into spellings_.
    for (std::size_t id = 0; id < spellings_.size(); ++id) {
        spellings_[id] = spelling(static_cast<SyllableId>(id), options.style);
    }
}

void ReaderPinyinConverter::collect(std::string_view text, Segment segment) {
    // A segment that is no word is one character. A hanzi, meaning one that has readings, takes
    // its most common reading and its rules. Anything else gets reading 0, which write never
    // spells because the character lacks kHanzi.
    if (!segment.isWord) {
        const char32_t code = codeAt(text, segment.begin, segment.length);
        const CharacterReadings readings = readingsOf(code);
        const bool hanzi = !readings.readings.empty();
        characters_.push_back(
            {static_cast<std::uint32_t>(segment.begin), code,
             hanzi ? readings.readings[0] : SyllableId{0}, readings.firstRule, readings.ruleCount,
             static_cast<std::uint8_t>(segment.length),
             static_cast<std::uint8_t>(Character::kWordStart | (hanzi ? Character::kHanzi : 0))});
        return;
    }
    const std::string_view value = readerPinyinWords().value(segment.word);
    const std::size_t end = segment.begin + segment.length;
    std::size_t index = 0;
    // Steps through the word one character at a time; index counts characters so that value[2 *
    // index] and value[2 * index + 1] are that character's reading.
    for (std::size_t at = segment.begin; at < end; ++index) {
        const std::size_t length = characterLength(text.substr(at));
        const char32_t code = codeAt(text, at, length);
        // The high bit only marks that the character has rules; it is masked off before the
        // reading is stored.
        const auto reading = static_cast<SyllableId>(
            static_cast<unsigned char>(value[2 * index]) |
            static_cast<unsigned char>(value[2 * index + 1]) << 8);
        // The word decides; the character's own entry matters only for its rules.
        const CharacterReadings readings =
            (reading & kWordReadingHasRules) != 0 ? readingsOf(code) : CharacterReadings{};
        // Every character of a word counts as a hanzi. kWordEnd needs index > 0, so a
        // one-character word never gets it. For example, a word of three three-byte characters at
        // 0 gets kWordStart at 0 and kWordEnd at 6, since 6 + 3 is its end, 9.
        const int flags = Character::kHanzi | Character::kFromWord |
                          (at == segment.begin ? Character::kWordStart : 0) |
                          (at + length == end && index > 0 ? Character::kWordEnd : 0);
        characters_.push_back({static_cast<std::uint32_t>(at), code,
                               static_cast<SyllableId>(reading & ~kWordReadingHasRules),
                               readings.firstRule, readings.ruleCount,
                               static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(flags)});
        at += length;
    }
}

const Character* ReaderPinyinConverter::characterBefore(std::size_t index,
                                                        std::size_t distance) const {
    // Inside this piece the neighbour is in characters_; before its start it comes from before_.
    // For example, index 0 with distance 2 gives before_'s older entry when before_ holds two.
    if (index >= distance) {
        return &characters_[index - distance];
    }
    const std::size_t back = distance - index;  // 1 or 2 into what was written
    return back <= before_.size() ? &before_[before_.size() - back] : nullptr;
}

void ReaderPinyinConverter::applyRules(std::size_t end, bool withTones) {
    const std::span<const ContextRule> rules = contextRules();
    for (std::size_t i = 0; i < end; ++i) {
        Character& character = characters_[i];
        // A character with no rules keeps its reading. One that a rule decided in the first pass
        // is not reconsidered in the tone pass.
        if (character.ruleCount == 0 || character.is(Character::kRuled)) {
            continue;
        }
        const Neighbours neighbours{characterBefore(i, 2), characterBefore(i, 1),
                                    i + 1 < characters_.size() ? &characters_[i + 1] : nullptr};
        for (const ContextRule& rule :
             rules.subspan(character.firstRule, character.ruleCount)) {
            // Each pass tries only its own kind of rule, in table order, and the first that holds
            // decides. Characters are visited left to right, so a neighbour before this one
            // already shows its decided reading.
            if (((rule.conditions & kNextTone) != 0) == withTones &&
                holds(rule, character, neighbours)) {
                character.reading = rule.reading;
                character.flags |= Character::kRuled;
                break;
            }
        }
    }
}

void ReaderPinyinConverter::write(const Character& character, std::string_view text,
                                  std::string& out) {
    // A non-hanzi character is copied byte for byte from the text; only non-whitespace after a
    // syllable needs a separating space.
    if (!character.is(Character::kHanzi)) {
        const bool space = isWhitespace(character.code);
        if (!space && written_ == Written::Syllable) {
            out += ' ';
        }
        out.append(text.substr(character.begin, character.length));
        written_ = space ? Written::Space : Written::Other;
        return;
    }
    // A syllable gets a space after a syllable or after other non-whitespace text, but none at the
    // very start or after whitespace.
    if (written_ == Written::Syllable || written_ == Written::Other) {
        out += ' ';
    }
    written_ = Written::Syllable;
    // Every reading is listed only where the most common one was a default; a word's or a rule's
    // choice is written alone.
    if (options_.heteronyms && !character.is(Character::kFromWord) &&
        !character.is(Character::kRuled)) {
        writeEveryReading(character.code, out);
    } else {
        out.append(spellings_[character.reading]);
    }
}

// The character's readings, joined with '/', each that the style spells differently once.
void ReaderPinyinConverter::writeEveryReading(char32_t code, std::string& out) const {
    // Repeats are found by scanning what this call has written since start, split at '/'. So a
    // style that drops tones writes two readings that differ only in tone once.
    const std::size_t start = out.size();
    for (const SyllableId reading : readingsOf(code).readings) {
        const std::string_view spelled = spellings_[reading];
        bool seen = false;
        for (std::size_t at = start; at < out.size() && !seen;) {
            // find returns npos when no '/' follows, and std::min turns that into the end of out.
            const std::size_t slash = std::min(out.find('/', at), out.size());
            seen = std::string_view(out).substr(at, slash - at) == spelled;
            at = slash + 1;
        }
        if (!seen) {
            out.append(out.size() > start ? "/" : "").append(spelled);
        }
    }
}

void ReaderPinyinConverter::convert(std::string_view piece, bool last, std::string& out) {
    // text is the held tail followed by this piece; the offsets in characters_ and in decided are
    // into it.
    const std::string_view text = tail_.join(piece);
    characters_.clear();
    out.reserve(out.size() + 2 * text.size());
    const std::size_t decided = segmentWords(text, last, readerPinyinWords(),
                                             [&](Segment segment) { collect(text, segment); });
    // A rule looks at the character after; one with a tone, at what the rules without made of
    // it, which looks at the character after that. So unless the text ends here, the last two
    // characters wait for the next piece, with the rest of their word.
    const std::size_t count = characters_.size();
    const std::size_t lookahead = last ? 0 : 2;
    // A worked example: with 10 characters and more text to come, the plain pass covers 0-8 and
    // the tone pass 0-7, so end starts at 8.
    applyRules(count - std::min(count, lookahead / 2), false);
    std::size_t end = count - std::min(count, lookahead);
    applyRules(end, true);
    // end backs up to a word start so that no word is split between written and held text. If
    // character 8 lies inside a word that begins at 6, end becomes 6, and characters 6-9 are held
    // and collected again with the next piece. At 0 the loop stops and nothing is written.
    while (end > 0 && end < count && !characters_[end].is(Character::kWordStart)) {
        --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        write(characters_[i], text, out);
    }
    // The last two characters written, for the rules of the next ones.
    for (std::size_t i = end - std::min<std::size_t>(end, 2); i < end; ++i) {
        // before_ keeps two entries, oldest first. Later, only their code, reading and flags are
        // read, since their begin points into this call's text.
        if (before_.size() == 2) {
            before_.erase(before_.begin());
        }
        before_.push_back(characters_[i]);
    }
    // The held text starts at the first unwritten character, or, when all were written, at
    // decided. The held characters' rules run again once the next piece shows their context.
    tail_.hold(text.substr(end < count ? characters_[end].begin : decided));
}

}  // namespace quorrel
