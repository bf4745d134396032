// Compiles OpenCC's conversion configurations and the dictionaries they name into the chains of
// word dictionaries that convert/phrase_chains.h describes.
//
//   generate_phrase_conversions <data folder> <output .cpp> <configuration>...
//
// Each configuration is <data folder>/config/<name>.json; its dictionaries are text files in the
// data folder, one entry a line, `word<TAB>candidate candidate…`, of which the first candidate is
// taken. A configuration is run as a row of passes over the text, each a word dictionary that
// segmentWords cuts the text by and whose words become their values:
// - each normalization dictionary, then the segmentation, then each step of the conversion chain;
// - a group of dictionaries becomes one dictionary: with match policy "union" the longest word of
//   any member is taken (the first member's value where two list a word), with "short_circuit"
//   the longest word of the first member that has one. The latter is the longest match of the
//   members together once every word is left out that an earlier member's word begins, for where
//   the text begins with it, the earlier member has a match and is asked first;
// - the segmentation's words are the boundaries the steps after it cannot match across: its
//   pass writes each word between two NUL bytes (no text holds one), which no word contains, so
//   no later match crosses them, and the last pass drops them. Where the first step's first
//   member is the segmentation's dictionary itself, that step marks the words of that member and
//   the segmentation needs no pass of its own: within a segment of unmatched characters no word of
//   that member can begin.

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "tools/json_reader.h"
#include "tools/tool_support.h"
#include "tools/word_trie_builder.h"

namespace {

using quorrel::tools::JsonValue;
using quorrel::tools::ToolError;
using quorrel::tools::WordEntry;

constexpr char kBarrier = '\0';

// How a pass marks segment boundaries in what it writes.
enum class Marks {
    None,
    EveryWord,        // the segmentation's own pass
    FirstMemberWords  // a first step that is the segmentation too
};

class Compiler {
  public:
    explicit Compiler(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The words of a dictionary or group, in order of precedence: where a word is listed twice,
    // the first entry counts.
    std::vector<WordEntry> wordsOf(const JsonValue& spec) {
        const std::string& type = spec.at("type").string();
        if (type == "text") {
            return listWords(spec.at("file").string());
        }
        if (type != "group") {
            throw ToolError("unknown dictionary type '" + type + "'");
        }
        const std::string& policy = spec.at("match_policy").string();
        std::vector<WordEntry> words;
        std::unordered_set<std::string> earlier;
        for (const JsonValue& member : spec.at("dicts").items) {
            std::vector<WordEntry> memberWords = wordsOf(member);
            if (policy == "short_circuit") {
                std::erase_if(memberWords, [&](const WordEntry& entry) {
                    return beginsWithOneOf(entry.word, earlier);
                });
                for (const WordEntry& entry : memberWords) {
                    earlier.insert(entry.word);
                }
            } else if (policy != "union") {
                throw ToolError("unknown match policy '" + policy + "'");
            }
            words.insert(words.end(), memberWords.begin(), memberWords.end());
        }
        return words;
    }

    // The words of the first member of a group, marked, then the rest of the group.
    std::vector<WordEntry> wordsMarkingFirstMember(const JsonValue& group) {
        std::vector<WordEntry> words = wordsOf(group);
        std::unordered_set<std::string> first;
        for (const WordEntry& entry : wordsOf(group.at("dicts").items.at(0))) {
            first.insert(entry.word);
        }
        for (WordEntry& entry : words) {
            if (first.contains(entry.word)) {
                entry.value = marked(entry.value);
            }
        }
        return words;
    }

    static std::string marked(const std::string& value) {
        return std::string(1, kBarrier) + value + kBarrier;
    }

  private:
    // Whether one of words is a proper prefix of word, or word itself.
    static bool beginsWithOneOf(const std::string& word,
                                const std::unordered_set<std::string>& words) {
        for (std::size_t length = 1; length <= word.size(); ++length) {
            if (words.contains(word.substr(0, length))) {
                return true;
            }
        }
        return false;
    }

    std::vector<WordEntry> listWords(const std::string& file) {
        if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) {
            throw ToolError("a dictionary outside the data folder: " + file);
        }
        std::vector<WordEntry> words;
        quorrel::tools::forEachLine((folder_ / file).string(), [&](const std::string& line) {
            if (line.empty() || line[0] == '#') {
                return;
            }
            const std::size_t tab = line.find('\t');
            if (tab == 0 || tab == std::string::npos) {
                throw ToolError("expected word<TAB>candidates");
            }
            const std::string candidates = line.substr(tab + 1);
            words.push_back({line.substr(0, tab), candidates.substr(0, candidates.find(' '))});
        });
        return words;
    }

    std::filesystem::path folder_;
};

// A canonical text of a dictionary's specification, by which passes share dictionaries.
std::string canonical(const JsonValue& spec) {
    std::ostringstream out;
    out << spec.at("type").string() << "(";
    if (const JsonValue* file = spec.find("file")) {
        out << file->string();
    }
    if (const JsonValue* policy = spec.find("match_policy")) {
        out << policy->string() << ":";
        for (const JsonValue& member : spec.at("dicts").items) {
            out << canonical(member) << ",";
        }
    }
    out << ")";
    return out.str();
}

bool sameSpec(const JsonValue& a, const JsonValue& b) { return canonical(a) == canonical(b); }

struct Pass {
    const JsonValue* spec;
    Marks marks;
};

struct Chain {
    std::string name;
    JsonValue config;
    std::vector<Pass> passes;
};

std::vector<Pass> passesOf(const JsonValue& config) {
    std::vector<Pass> passes;
    if (const JsonValue* normalization = config.find("normalization")) {
        for (const JsonValue& step : normalization->items) {
            passes.push_back({&step.at("dict"), Marks::None});
        }
    }
    const JsonValue& steps = config.at("conversion_chain");
    const JsonValue* segmentation = config.find("segmentation");
    bool fused = false;
    if (segmentation != nullptr) {
        if (segmentation->at("type").string() != "mmseg") {
            throw ToolError("unknown segmentation '" + segmentation->at("type").string() + "'");
        }
        const JsonValue& first = steps.items.at(0).at("dict");
        fused = first.at("type").string() == "group" &&
                first.at("match_policy").string() == "short_circuit" &&
                sameSpec(first.at("dicts").items.at(0), segmentation->at("dict"));
        if (!fused) {
            passes.push_back({&segmentation->at("dict"), Marks::EveryWord});
        }
    }
    for (std::size_t i = 0; i < steps.items.size(); ++i) {
        passes.push_back(
            {&steps.items[i].at("dict"), fused && i == 0 ? Marks::FirstMemberWords : Marks::None});
    }
    return passes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: generate_phrase_conversions <data folder> <output .cpp> "
                     "<configuration>...\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::vector<Chain> chains;
        for (int i = 3; i < argc; ++i) {
            Chain chain{argv[i],
                        quorrel::tools::readJsonFile(
                            (folder / "config" / (std::string(argv[i]) + ".json")).string()),
                        {}};
            chains.push_back(std::move(chain));
        }
        for (Chain& chain : chains) {
            chain.passes = passesOf(chain.config);
        }
        // The last pass drops the marks, so it may use a dictionary that marks or one that does
        // not: where another chain needs the marking one, both share it.
        std::map<std::string, bool> marked;
        for (const Chain& chain : chains) {
            for (const Pass& pass : chain.passes) {
                if (pass.marks == Marks::FirstMemberWords) {
                    marked[canonical(*pass.spec)] = true;
                }
            }
        }
        for (Chain& chain : chains) {
            Pass& last = chain.passes.back();
            if (last.marks == Marks::None && marked.contains(canonical(*last.spec))) {
                last.marks = Marks::FirstMemberWords;
            }
        }

        Compiler compiler(folder);
        std::map<std::string, std::size_t> dictionaryIndex;
        std::ostringstream tables;
        std::ostringstream chainArrays;
        std::ostringstream list;
        std::ostringstream chainTable;
        std::size_t count = 0;
        for (const Chain& chain : chains) {
            std::ostringstream passes;
            bool marks = false;
            for (const Pass& pass : chain.passes) {
                const std::string key =
                    canonical(*pass.spec) + "/" + std::to_string(static_cast<int>(pass.marks));
                if (!dictionaryIndex.contains(key)) {
                    std::vector<WordEntry> words;
                    if (pass.marks == Marks::FirstMemberWords) {
                        words = compiler.wordsMarkingFirstMember(*pass.spec);
                    } else {
                        words = compiler.wordsOf(*pass.spec);
                        if (pass.marks == Marks::EveryWord) {
                            for (WordEntry& entry : words) {
                                entry.value = Compiler::marked(entry.word);
                            }
                        }
                    }
                    const std::string name = "kDictionary" + std::to_string(count);
                    tables << "// " << key << "\n"
                           << quorrel::tools::dictionaryTablesSource(
                                  name, quorrel::tools::sortedWords(std::move(words)))
                           << "\n";
                    list << (count == 0 ? "" : ",\n") << "    WordDictionary(" << name << ")";
                    dictionaryIndex[key] = count++;
                }
                passes << "&kDictionaries[" << dictionaryIndex[key] << "], ";
                marks = marks || pass.marks != Marks::None;
            }
            chainArrays << "constexpr const WordDictionary* k_" << chain.name << "[] = {"
                        << passes.str() << "};\n";
            chainTable << "    PhraseChain{\"" << chain.name << "\", k_" << chain.name << ", "
                       << (marks ? "true" : "false") << "},\n";
        }
        std::ostringstream out;
        out << "// Generated from OpenCC's configurations and dictionaries by "
               "tools/generate_phrase_conversions.\n// Do not edit: change the data and rebuild.\n"
            << "#include \"convert/phrase_chains.h\"\n\n"
            << quorrel::tools::kLongLiterals << "namespace quorrel {\nnamespace {\n\n";
        out << tables.str() << "constexpr WordDictionary kDictionaries[] = {\n"
            << list.str() << "};\n\n"
            << chainArrays.str() << "\nconstexpr PhraseChain kChains[] = {\n"
            << chainTable.str() << "};\n\n}  // namespace\n\n"
            << "std::span<const PhraseChain> phraseChains() { return kChains; }\n\n"
            << "}  // namespace quorrel\n";
        quorrel::tools::writeFile(argv[2], out.str());
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
