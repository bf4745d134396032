// Turns the reading lists of convert/data into the tables of reader pinyin
// (convert/reader_pinyin_tables.h), as two C++ source files: the characters, syllables and rules,
// and the words' dictionary, compiled by the one word trie builder.
//
//   generate_reader_pinyin <characters> <rules> <traditional> <tables .cpp> <words .cpp>
//                          <word list>...
//
// characters: `U+4E2D: zhōng,zhòng  # 中`, readings with tone marks, the most common first.
// word list: `中国: zhōng guó`, a reading per character; '#' begins a comment. A word listed
// twice keeps its first reading, the lists read in order.
// rules: see convert/data/pinyin-rules.txt.
// traditional: `traditional<TAB>simplified<TAB>...` (ts-chars.tsv): each word is also listed in
// traditional characters, with the same readings, after every word of the lists.
// Fails, naming the line, on a syllable that is no pinyin, a word whose readings do not match its
// characters, or a rule it cannot read.

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "convert/reader_pinyin_tables.h"
#include "text/utf.h"
#include "tools/pinyin_spelling.h"
#include "tools/tool_support.h"
#include "tools/word_trie_builder.h"

namespace {

using quorrel::PinyinStyle;
using quorrel::kPinyinStyleCount;
using quorrel::reader_pinyin::CharacterSet;
using quorrel::reader_pinyin::ContextRule;
using quorrel::reader_pinyin::SyllableId;
using quorrel::tools::Syllable;
using quorrel::tools::ToolError;
namespace rp = quorrel::reader_pinyin;

std::vector<char32_t> characters(std::string_view utf8) {
    std::vector<char32_t> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t at = 0; at < utf8.size();) {
        const quorrel::utf::Utf8Sequence sequence =
            quorrel::utf::decodeUtf8(bytes + at, utf8.size() - at);
        if (sequence.cp == quorrel::utf::kInvalidSequence || sequence.cp == 0) {
            throw ToolError("'" + std::string(utf8) + "' is not UTF-8");
        }
        out.push_back(sequence.cp);
        at += sequence.length;
    }
    return out;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == separator) {
            if (at > start) {
                parts.emplace_back(text.substr(start, at - start));
            }
            start = at + 1;
        }
    }
    return parts;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string_view::npos ? "" : std::string(text.substr(first, last - first + 1));
}

// The syllables in the order they are first met, each numbered once.
class Syllables {
  public:
    SyllableId idOf(const std::string& marked) {
        const Syllable syllable = quorrel::tools::parseSyllable(marked);
        const std::string spelled = quorrel::tools::spellSyllable(syllable, PinyinStyle::Tone);
        if (spelled != marked) {
            throw ToolError("'" + marked + "' is not written as the tone-mark rule writes it: '" +
                            spelled + "'");
        }
        const auto [found, added] =
            ids_.emplace(marked, static_cast<SyllableId>(syllables_.size()));
        if (added) {
            syllables_.push_back(syllable);
        }
        return found->second;
    }
    const std::vector<Syllable>& all() const { return syllables_; }

  private:
    std::map<std::string, SyllableId> ids_;
    std::vector<Syllable> syllables_;
};

struct Rules {
    std::map<std::string, std::vector<char32_t>> sets;
    std::vector<char32_t> setCharacters;
    std::map<char32_t, std::vector<ContextRule>> byCharacter;
    // In the word lists, a character read thus is written with the reading the rules start from.
    std::map<std::pair<char32_t, SyllableId>, SyllableId> baseReadings;
};

char32_t oneCharacter(const std::string& text) {
    const std::vector<char32_t> found = characters(text);
    if (found.size() != 1) {
        throw ToolError("'" + text + "' is not one character");
    }
    return found[0];
}

CharacterSet addSet(Rules& rules, const std::string& value) {
    // A set's name (ASCII letters after '@') stands for its characters; others for themselves.
    std::vector<char32_t> members;
    std::string rest = value;
    while (rest.starts_with("@")) {
        std::size_t end = 1;
        while (end < rest.size() && std::isalpha(static_cast<unsigned char>(rest[end])) != 0) {
            ++end;
        }
        const auto named = rules.sets.find(rest.substr(1, end - 1));
        if (named == rules.sets.end()) {
            throw ToolError("no set named '" + rest.substr(0, end) + "'");
        }
        members.insert(members.end(), named->second.begin(), named->second.end());
        rest = rest.substr(end);
    }
    const std::vector<char32_t> literal = characters(rest);
    members.insert(members.end(), literal.begin(), literal.end());
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    const CharacterSet set{static_cast<std::uint16_t>(rules.setCharacters.size()),
                           static_cast<std::uint16_t>(members.size())};
    rules.setCharacters.insert(rules.setCharacters.end(), members.begin(), members.end());
    return set;
}

void readCondition(Rules& rules, const std::string& condition, ContextRule& rule) {
    const std::size_t equals = condition.find('=');
    const std::string name = condition.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : condition.substr(equals + 1);
    const struct {
        std::string_view name;
        std::uint16_t bit;
        bool takesValue;
    } kConditions[] = {
        {"prev", rp::kPreviousIn, true},     {"prev!", rp::kPreviousNotIn, true},
        {"next", rp::kNextIn, true},         {"next!", rp::kNextNotIn, true},
        {"next-tone", rp::kNextTone, true},  {"between-same", rp::kBetweenSame, false},
        {"alone", rp::kAlone, false},        {"not-word-end", rp::kNotWordEnd, false},
        {"after-word", rp::kAfterWord, false}, {"after-repeat", rp::kAfterRepeat, false},
    };
    for (const auto& known : kConditions) {
        if (known.name != name) {
            continue;
        }
        if (known.takesValue == value.empty() || (rule.conditions & known.bit) != 0) {
            throw ToolError("condition '" + condition + "' is malformed or repeated");
        }
        rule.conditions |= known.bit;
        if (known.bit == rp::kNextTone) {
            for (const char tone : value) {
                if (tone < '1' || tone > '5') {
                    throw ToolError("tone '" + value + "' is not digits 1-5");
                }
                rule.nextTones |= static_cast<std::uint8_t>(1u << (tone - '0'));
            }
        } else if (known.bit == rp::kPreviousIn || known.bit == rp::kPreviousNotIn) {
            rule.previousSet = addSet(rules, value);
        } else if (known.bit == rp::kNextIn || known.bit == rp::kNextNotIn) {
            rule.nextSet = addSet(rules, value);
        }
        return;
    }
    throw ToolError("unknown condition '" + condition + "'");
}

// Sets (`@name characters`), base readings in words (`base 一 yī yí yì`) and rules
// (`一 yí next-tone=4 not-word-end`), in the order the file gives them.
Rules readRules(const std::string& path, Syllables& syllables) {
    Rules rules;
    quorrel::tools::forEachLine(path, [&](const std::string& line) {
        const std::vector<std::string> fields = split(trimmed(line.substr(0, line.find('#'))), ' ');
        if (fields.empty()) {
            return;
        }
        if (fields[0].starts_with("@")) {
            if (fields.size() != 2) {
                throw ToolError("a set is '@name characters'");
            }
            rules.sets[fields[0].substr(1)] = characters(fields[1]);
        } else if (fields[0] == "base") {
            if (fields.size() < 4) {
                throw ToolError("'base' takes a character, its base reading and others");
            }
            const char32_t character = oneCharacter(fields[1]);
            for (std::size_t i = 3; i < fields.size(); ++i) {
                rules.baseReadings[{character, syllables.idOf(fields[i])}] =
                    syllables.idOf(fields[2]);
            }
        } else {
            if (fields.size() < 2) {
                throw ToolError("a rule is 'character reading condition...'");
            }
            ContextRule rule{};
            rule.reading = syllables.idOf(fields[1]);
            for (std::size_t i = 2; i < fields.size(); ++i) {
                readCondition(rules, fields[i], rule);
            }
            rules.byCharacter[oneCharacter(fields[0])].push_back(rule);
        }
    });
    return rules;
}

std::map<char32_t, std::vector<SyllableId>> readCharacters(const std::string& path,
                                                           Syllables& syllables) {
    std::map<char32_t, std::vector<SyllableId>> readings;
    quorrel::tools::forEachLine(path, [&](const std::string& line) {
        if (line.empty() || line[0] == '#') {
            return;
        }
        const std::size_t colon = line.find(": ");
        if (!line.starts_with("U+") || colon == std::string::npos) {
            throw ToolError("a line is 'U+XXXX: readings  # character'");
        }
        const std::string code = line.substr(2, colon - 2);
        const char32_t character = quorrel::tools::parseHex(code, code.size() > 4 ? 5 : 4);
        std::vector<SyllableId>& list = readings[character];
        if (!list.empty()) {
            throw ToolError("a character listed twice");
        }
        for (const std::string& reading :
             split(trimmed(line.substr(colon + 2, line.find('#') - colon - 2)), ',')) {
            list.push_back(syllables.idOf(reading));
        }
    });
    return readings;
}

void readWords(const std::string& path, Syllables& syllables, const Rules& rules,
               std::vector<quorrel::tools::WordEntry>& words) {
    quorrel::tools::forEachLine(path, [&](const std::string& line) {
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty()) {
            return;
        }
        const std::size_t colon = content.find(": ");
        if (colon == std::string::npos) {
            throw ToolError("a line is 'word: readings'");
        }
        const std::string word = content.substr(0, colon);
        const std::vector<char32_t> wordCharacters = characters(word);
        const std::vector<std::string> readings = split(content.substr(colon + 2), ' ');
        if (readings.size() != wordCharacters.size()) {
            throw ToolError("'" + word + "' has not one reading a character");
        }
        std::string value;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            SyllableId id = syllables.idOf(readings[i]);
            if (const auto base = rules.baseReadings.find({wordCharacters[i], id});
                base != rules.baseReadings.end()) {
                id = base->second;
            }
            // Bit 15 tells the converter to look up the character's rules.
            if (rules.byCharacter.contains(wordCharacters[i])) {
                id = static_cast<SyllableId>(id | rp::kWordReadingHasRules);
            }
            value += static_cast<char>(id & 0xFF);
            value += static_cast<char>(id >> 8);
        }
        words.push_back({word, value});
    });
}

// The simplified characters' traditional forms, from the pairs' first two columns.
std::map<char32_t, std::vector<std::string>> readTraditional(const std::string& path) {
    std::map<char32_t, std::vector<std::string>> forms;
    quorrel::tools::forEachLine(path, [&](const std::string& line) {
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.size() < 2) {
            throw ToolError("a line is 'traditional<TAB>simplified<TAB>...'");
        }
        forms[oneCharacter(fields[1])].push_back(fields[0]);
    });
    return forms;
}

// The word written in traditional characters, every way the pairs allow: each character that
// has traditional forms replaced by one of them. Words without such a character have none.
std::vector<std::string> traditionalForms(
    const std::string& word, const std::map<char32_t, std::vector<std::string>>& forms) {
    std::vector<std::string> spelled{""};
    bool changed = false;
    for (const char32_t character : characters(word)) {
        std::vector<std::string> next;
        const auto found = forms.find(character);
        for (const std::string& start : spelled) {
            if (found == forms.end()) {
                char utf8[4];
                next.push_back(start + std::string(utf8, quorrel::utf::putUtf8(utf8, character)));
                continue;
            }
            changed = true;
            for (const std::string& form : found->second) {
                next.push_back(start + form);
            }
        }
        spelled = std::move(next);
    }
    return changed ? spelled : std::vector<std::string>{};
}

template <typename Number>
void writeNumbers(std::ostream& out, std::string_view type, std::string_view name,
                  const std::vector<Number>& numbers) {
    out << "constexpr " << type << " " << name << "[] = {\n";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out << (i % 12 == 0 ? "    " : " ") << static_cast<std::uint64_t>(numbers[i]) << "u,";
        if (i % 12 == 11 || i + 1 == numbers.size()) {
            out << "\n";
        }
    }
    out << (numbers.empty() ? "    0u\n" : "") << "};\n\n";
}

std::string tablesSource(const Syllables& syllables,
                         const std::map<char32_t, std::vector<SyllableId>>& readings,
                         const Rules& rules) {
    std::ostringstream out;
    out << "// Generated by tools/generate_reader_pinyin from convert/data. Do not edit.\n"
        << "#include \"convert/reader_pinyin_tables.h\"\n\n#include <algorithm>\n\n"
        << "namespace quorrel::reader_pinyin {\nnamespace {\n\n";

    // Every syllable in every style, one after another.
    std::string spellings;
    std::vector<std::uint32_t> spellingEnds;
    std::vector<std::uint8_t> tones;
    for (const Syllable& syllable : syllables.all()) {
        for (std::size_t style = 0; style < kPinyinStyleCount; ++style) {
            spellings += quorrel::tools::spellSyllable(syllable, static_cast<PinyinStyle>(style));
            spellingEnds.push_back(static_cast<std::uint32_t>(spellings.size()));
        }
        tones.push_back(static_cast<std::uint8_t>(syllable.tone));
    }
    out << "constexpr char kSpellings[] = " << quorrel::tools::charArray(spellings) << ";\n\n";
    writeNumbers(out, "std::uint32_t", "kSpellingEnds", spellingEnds);
    writeNumbers(out, "std::uint8_t", "kTones", tones);

    // Each distinct list of readings (with its rules) once; list 0 is none.
    std::vector<SyllableId> listSyllables;
    std::vector<std::uint32_t> listFirst{0}, listCount{0}, listRuleFirst{0}, listRuleCount{0};
    // Each list as {first syllable, count, first rule, rule count}: one load per character.
    std::map<std::pair<std::vector<SyllableId>, char32_t>, std::uint16_t> lists;
    std::vector<ContextRule> allRules;
    std::map<std::uint32_t, std::vector<std::uint16_t>> pages;  // code point >> 8: 256 lists
    for (const auto& [character, list] : readings) {
        const auto ruled = rules.byCharacter.find(character);
        const char32_t key = ruled == rules.byCharacter.end() ? 0 : character;
        auto [found, added] =
            lists.emplace(std::pair{list, key}, static_cast<std::uint16_t>(listFirst.size()));
        if (added) {
            listFirst.push_back(static_cast<std::uint32_t>(listSyllables.size()));
            listCount.push_back(static_cast<std::uint32_t>(list.size()));
            listSyllables.insert(listSyllables.end(), list.begin(), list.end());
            listRuleFirst.push_back(static_cast<std::uint32_t>(allRules.size()));
            listRuleCount.push_back(key == 0 ? 0 : static_cast<std::uint32_t>(ruled->second.size()));
            if (key != 0) {
                allRules.insert(allRules.end(), ruled->second.begin(), ruled->second.end());
            }
        }
        std::vector<std::uint16_t>& page = pages[character >> 8];
        page.resize(256);
        page[character & 0xFF] = found->second;
    }
    for (const auto& [character, ruleList] : rules.byCharacter) {
        if (!readings.contains(character)) {
            throw ToolError("a rule for a character without readings");
        }
    }
    if (lists.size() > 0xFFFF || listSyllables.size() > 0xFFFF || allRules.size() > 0xFFFF) {
        throw ToolError("too many readings for 16-bit tables");
    }
    writeNumbers(out, "SyllableId", "kListSyllables", listSyllables);
    out << "struct List {\n    std::uint16_t first;\n    std::uint8_t count;\n"
        << "    std::uint8_t ruleCount;\n    std::uint16_t firstRule;\n};\n\n"
        << "constexpr List kLists[] = {\n";
    for (std::size_t i = 0; i < listFirst.size(); ++i) {
        out << "    {" << listFirst[i] << ", " << listCount[i] << ", " << listRuleCount[i] << ", "
            << listRuleFirst[i] << "},\n";
    }
    out << "};\n\n";

    // Two levels: a page number for every 256 code points (0 for a page without readings), then
    // the pages' lists.
    const std::uint32_t pageCount = (quorrel::utf::kLastCodePoint >> 8) + 1;
    std::vector<std::uint16_t> pageOf(pageCount, 0);
    std::vector<std::uint16_t> pageLists(256, 0);
    for (const auto& [number, page] : pages) {
        pageOf[number] = static_cast<std::uint16_t>(pageLists.size() / 256);
        pageLists.insert(pageLists.end(), page.begin(), page.end());
    }
    const auto lastUsed = std::find_if(pageOf.rbegin(), pageOf.rend(), [](auto p) { return p; });
    pageOf.erase(lastUsed.base(), pageOf.end());
    writeNumbers(out, "std::uint16_t", "kPageOf", pageOf);
    writeNumbers(out, "std::uint16_t", "kPageLists", pageLists);

    out << "constexpr ContextRule kRules[] = {\n";
    for (const ContextRule& rule : allRules) {
        out << "    {" << rule.reading << ", " << rule.conditions << ", "
            << unsigned{rule.nextTones} << ", {" << rule.previousSet.first << ", "
            << rule.previousSet.count << "}, {" << rule.nextSet.first << ", "
            << rule.nextSet.count << "}},\n";
    }
    out << (allRules.empty() ? "    {}\n" : "") << "};\n\n";
    writeNumbers(out, "char32_t", "kRuleCharacters", rules.setCharacters);

    out << "}  // namespace\n\n"
        << "std::string_view spelling(SyllableId syllable, PinyinStyle style) {\n"
        << "    const std::size_t at = syllable * kPinyinStyleCount + "
           "static_cast<std::size_t>(style);\n"
        << "    const std::uint32_t begin = at == 0 ? 0 : kSpellingEnds[at - 1];\n"
        << "    return {kSpellings + begin, kSpellingEnds[at] - begin};\n}\n\n"
        << "int toneOf(SyllableId syllable) { return kTones[syllable]; }\n"
        << "std::size_t syllableCount() { return std::size(kTones); }\n\n"
        << "CharacterReadings readingsOf(char32_t character) {\n"
        << "    const std::uint32_t page = character >> 8;\n"
        << "    if (page >= std::size(kPageOf)) {\n        return {};\n    }\n"
        << "    const std::uint16_t list = kPageLists[kPageOf[page] * 256u + (character & 0xFF)];\n"
        << "    const List& found = kLists[list];\n"
        << "    return {{kListSyllables + found.first, found.count}, found.firstRule, "
           "found.ruleCount};\n}\n\n"
        << "std::span<const ContextRule> contextRules() { return {kRules, "
        << allRules.size() << "}; }\n\n"
        << "bool inSet(CharacterSet set, char32_t character) {\n"
        << "    const char32_t* first = kRuleCharacters + set.first;\n"
        << "    return std::binary_search(first, first + set.count, character);\n}\n\n"
        << "}  // namespace quorrel::reader_pinyin\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::cerr << "usage: generate_reader_pinyin <characters> <rules> <traditional> "
                     "<tables .cpp> <words .cpp> <word list>...\n";
        return 2;
    }
    try {
        Syllables syllables;
        const auto readings = readCharacters(argv[1], syllables);
        const Rules rules = readRules(argv[2], syllables);
        std::vector<quorrel::tools::WordEntry> words;
        std::string provenance;
        for (int i = 6; i < argc; ++i) {
            readWords(argv[i], syllables, rules, words);
            provenance += (i == 6 ? "" : ", ") + std::filesystem::path(argv[i]).filename().string();
        }
        // Listed after every word, so that a word the lists give keeps its own readings.
        const auto forms = readTraditional(argv[3]);
        const std::size_t listed = words.size();
        for (std::size_t i = 0; i < listed; ++i) {
            for (std::string& traditional : traditionalForms(words[i].word, forms)) {
                words.push_back({std::move(traditional), words[i].value});
            }
        }
        provenance += ", in traditional characters by " +
                      std::filesystem::path(argv[3]).filename().string();
        if (syllables.all().size() >= rp::kWordReadingHasRules) {
            throw ToolError("more syllables than 15 bits number");
        }
        quorrel::tools::writeFile(argv[4], tablesSource(syllables, readings, rules));
        quorrel::tools::writeFile(
            argv[5], quorrel::tools::dictionarySource("readerPinyinWords", provenance,
                                                      quorrel::tools::sortedWords(std::move(words))));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
