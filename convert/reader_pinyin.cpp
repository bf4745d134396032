#include "convert/reader_pinyin.h"

#include "text/utf.h"

namespace quorrel {
namespace {

using namespace reader_pinyin;
using Character = ReaderPinyinConverter::Character;

char32_t codeAt(std::string_view text, std::size_t at, std::size_t length) {
    return utf::decodeUtf8(reinterpret_cast<const unsigned char*>(text.data()) + at, length).cp;
}

bool isWhitespace(char32_t code) {
    return code == ' ' || (code >= '\t' && code <= '\r') || code == 0x3000;
}

// The characters around one that a rule looks at; any may be missing.
struct Neighbours {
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
    if (((conditions & kPreviousIn) != 0 && !in(before, rule.previousSet)) ||
        ((conditions & kPreviousNotIn) != 0 && in(before, rule.previousSet)) ||
        ((conditions & kNextIn) != 0 && !in(after, rule.nextSet)) ||
        ((conditions & kNextNotIn) != 0 && in(after, rule.nextSet))) {
        return false;
    }
    if ((conditions & kNextTone) != 0 &&
        (after == nullptr || !after->isHanzi() ||
         ((rule.nextTones >> toneOf(after->reading)) & 1) == 0)) {
        return false;
    }
    if ((conditions & kBetweenSame) != 0 &&
        (before == nullptr || after == nullptr || !after->isHanzi() ||
         before->code != after->code)) {
        return false;
    }
    if ((conditions & kAfterRepeat) != 0 &&
        (twoBefore == nullptr || !before->isHanzi() || twoBefore->code != before->code)) {
        return false;
    }
    return !(((conditions & kAlone) != 0 && character.fromWord) ||
             ((conditions & kNotWordEnd) != 0 && character.wordEnd) ||
             ((conditions & kAfterWord) != 0 && (before == nullptr || !before->wordEnd)));
}

}  // namespace

void ReaderPinyinConverter::collect(std::string_view text, Segment segment) {
    if (!segment.isWord) {
        const char32_t code = codeAt(text, segment.begin, segment.length);
        const CharacterReadings readings = readingsOf(code);
        characters_.push_back({static_cast<std::uint32_t>(segment.begin),
                               static_cast<std::uint8_t>(segment.length), true, false, false, false,
                               code, readings,
                               readings.readings.empty() ? SyllableId{0} : readings.readings[0]});
        return;
    }
    const std::string_view value = readerPinyinWords().value(segment.word);
    const std::size_t end = segment.begin + segment.length;
    std::size_t index = 0;
    for (std::size_t at = segment.begin; at < end; ++index) {
        const std::size_t length = characterLength(text.substr(at));
        const char32_t code = codeAt(text, at, length);
        const auto reading = static_cast<SyllableId>(
            static_cast<unsigned char>(value[2 * index]) |
            static_cast<unsigned char>(value[2 * index + 1]) << 8);
        characters_.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint8_t>(length),
                               at == segment.begin, true, at + length == end && index > 0, false,
                               code, readingsOf(code), reading});
        at += length;
    }
}

const Character* ReaderPinyinConverter::characterBefore(std::size_t index,
                                                        std::size_t distance) const {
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
        if (character.readings.ruleCount == 0 || character.ruled) {
            continue;
        }
        const Neighbours neighbours{characterBefore(i, 2), characterBefore(i, 1),
                                    i + 1 < characters_.size() ? &characters_[i + 1] : nullptr};
        for (const ContextRule& rule :
             rules.subspan(character.readings.firstRule, character.readings.ruleCount)) {
            if (((rule.conditions & kNextTone) != 0) == withTones &&
                holds(rule, character, neighbours)) {
                character.reading = rule.reading;
                character.ruled = true;
                break;
            }
        }
    }
}

void ReaderPinyinConverter::write(const Character& character, std::string_view text,
                                  std::string& out) {
    if (!character.isHanzi()) {
        const bool space = isWhitespace(character.code);
        if (!space && written_ == Written::Syllable) {
            out += ' ';
        }
        out.append(text.substr(character.begin, character.length));
        written_ = space ? Written::Space : Written::Other;
        return;
    }
    if (written_ == Written::Syllable || written_ == Written::Other) {
        out += ' ';
    }
    written_ = Written::Syllable;
    const std::span<const SyllableId> all = character.readings.readings;
    if (!options_.heteronyms || character.fromWord || character.ruled || all.size() < 2) {
        out.append(spelling(character.reading, options_.style));
        return;
    }
    const std::size_t start = out.size();
    for (const SyllableId reading : all) {
        const std::string_view spelled = spelling(reading, options_.style);
        bool seen = false;
        for (std::size_t at = start; at < out.size() && !seen;) {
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
    const std::string_view text = tail_.join(piece);
    characters_.clear();
    const std::size_t decided = segmentWords(text, last, readerPinyinWords(),
                                             [&](Segment segment) { collect(text, segment); });
    // A rule looks at the character after; one with a tone, at what the rules without made of
    // it, which looks at the character after that. So unless the text ends here, the last two
    // characters wait for the next piece, with the rest of their word.
    const std::size_t count = characters_.size();
    const std::size_t lookahead = last ? 0 : 2;
    applyRules(count - std::min(count, lookahead / 2), false);
    std::size_t end = count - std::min(count, lookahead);
    applyRules(end, true);
    while (end > 0 && end < count && !characters_[end].wordStart) {
        --end;
    }
    for (std::size_t i = 0; i < end; ++i) {
        write(characters_[i], text, out);
    }
    // The last two characters written, for the rules of the next ones.
    for (std::size_t i = end - std::min<std::size_t>(end, 2); i < end; ++i) {
        if (before_.size() == 2) {
            before_.erase(before_.begin());
        }
        before_.push_back(characters_[i]);
    }
    tail_.hold(text.substr(end < count ? characters_[end].begin : decided));
}

}  // namespace quorrel
