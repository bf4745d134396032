#include "tools/word_trie_builder.h"

#include <algorithm>
#include <iomanip>
#include <set>
#include <sstream>

#include "tools/tool_support.h"

namespace quorrel::tools {
namespace {

constexpr std::uint32_t kLabels = 257;  // the end of a word, then every byte

// The label of the word's byte at depth, or 0 where the word ends there.
std::uint32_t labelAt(const std::string& word, std::size_t depth) {
    return depth == word.size() ? 0 : 1u + static_cast<unsigned char>(word[depth]);
}

class DoubleArrayBuilder {
  public:
    explicit DoubleArrayBuilder(const std::vector<WordEntry>& words) : words_(words) {
        grow(kLabels);
        used_[0] = true;  // the root
        if (!words.empty()) {
            place(0, 0, words.size(), 0);
        }
    }

    std::vector<TrieUnit> finish() && {
        // Room after the last base, so that no child that a lookup computes is out of range.
        grow(highestBase_ + kLabels);
        return std::move(units_);
    }

  private:
    void grow(std::size_t size) {
        if (units_.size() < size) {
            units_.resize(size, trieUnit(kFreeCell, 0));
            used_.resize(size, false);
        }
    }

    // The labels of the children of the node for words [begin, end), which share depth bytes.
    std::vector<std::uint32_t> labelsOf(std::size_t begin, std::size_t end, std::size_t depth) {
        std::vector<std::uint32_t> labels;
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t label = labelAt(words_[i].word, depth);
            if (labels.empty() || labels.back() != label) {
                labels.push_back(label);
            }
        }
        return labels;
    }

    // The lowest base at which every label's cell is free.
    std::uint32_t freeBase(const std::vector<std::uint32_t>& labels) {
        std::size_t position = std::max<std::size_t>(nextFree_, labels.front() + 1);
        std::size_t occupied = 0;
        for (;; ++position) {
            grow(position + kLabels);
            if (used_[position]) {
                ++occupied;
                continue;
            }
            const std::size_t base = position - labels.front();
            const bool fits = std::all_of(labels.begin(), labels.end(), [&](std::uint32_t label) {
                return !used_[base + label];
            });
            if (fits && !usedBases_.contains(base)) {
                // Where cells are nearly all taken, later searches need not look again.
                if (occupied * 20 > (position - nextFree_) * 19 && position > nextFree_) {
                    nextFree_ = position;
                }
                return static_cast<std::uint32_t>(base);
            }
        }
    }

    // Places the children of node, which stands for the first depth bytes of words [begin, end).
    void place(std::uint32_t node, std::size_t begin, std::size_t end, std::size_t depth) {
        const std::vector<std::uint32_t> labels = labelsOf(begin, end, depth);
        const std::uint32_t base = freeBase(labels);
        if (base > kLargestBase) {
            throw ToolError("too many words for a trie of 32-bit cells");
        }
        usedBases_.insert(base);
        highestBase_ = std::max<std::size_t>(highestBase_, base);
        units_[node] = trieUnit(units_[node] & kLabelMask, base);
        for (const std::uint32_t label : labels) {
            used_[base + label] = true;
            units_[base + label] = trieUnit(label, 0);
        }
        std::size_t first = begin;
        for (const std::uint32_t label : labels) {
            std::size_t last = first;
            while (last < end && labelAt(words_[last].word, depth) == label) {
                ++last;
            }
            if (label == 0) {
                units_[base] = trieUnit(0, static_cast<std::uint32_t>(first));  // word `first` ends
            } else {
                place(base + label, first, last, depth + 1);
            }
            first = last;
        }
    }

    const std::vector<WordEntry>& words_;
    std::vector<TrieUnit> units_;
    std::vector<bool> used_;
    std::set<std::size_t> usedBases_;
    std::size_t highestBase_ = 0;
    std::size_t nextFree_ = 1;
};

// A string's bytes as a C++ string literal, in pieces that compilers take.
std::string literal(const std::string& bytes) {
    std::ostringstream out;
    out << '"';
    std::size_t column = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
            out << c;
        } else {
            out << '\\' << std::oct << std::setw(3) << std::setfill('0') << unsigned{byte}
                << std::dec;
        }
        if (++column == 96) {
            out << "\"\n    \"";
            column = 0;
        }
    }
    out << '"';
    return out.str();
}

}  // namespace

const char* const kLongLiterals =
    "// The values of a long list are one string literal, longer than the least a compiler must\n"
    "// take; GCC and Clang take any length.\n"
    "#if defined(__clang__)\n#pragma clang diagnostic ignored \"-Woverlength-strings\"\n#endif\n\n";

// Bytes as the initializer of a char array, a braced list of character literals, for tables that
// index into the bytes rather than read them as a string.
std::string charArray(const std::string& bytes) {
    std::ostringstream out;
    out << "{\n    ";
    std::size_t column = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\'' && byte != '\\') {
            out << '\'' << c << "',";
        } else {
            out << "'\\" << std::oct << std::setw(3) << std::setfill('0') << unsigned{byte}
                << std::dec << "',";
        }
        if (++column == 16) {
            out << "\n    ";
            column = 0;
        }
    }
    // An array has at least one element: a list without bytes gets a NUL that no size counts.
    out << (bytes.empty() ? "'\\0'" : "") << "\n}";
    return out.str();
}

std::vector<WordEntry> sortedWords(std::vector<WordEntry> words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const WordEntry& a, const WordEntry& b) { return a.word < b.word; });
    words.erase(
        std::unique(words.begin(), words.end(),
                    [](const WordEntry& a, const WordEntry& b) { return a.word == b.word; }),
        words.end());
    for (const WordEntry& entry : words) {
        if (entry.word.empty() || entry.word.find('\0') != std::string::npos) {
            throw ToolError("a word is empty or holds a NUL");
        }
    }
    return words;
}

std::vector<TrieUnit> buildDoubleArray(const std::vector<WordEntry>& sortedWords) {
    return DoubleArrayBuilder(sortedWords).finish();
}

std::string dictionaryTablesSource(const std::string& name,
                                   const std::vector<WordEntry>& words) {
    const std::vector<TrieUnit> units = buildDoubleArray(words);
    std::size_t longest = 0;
    std::string values;
    std::vector<std::uint32_t> valueEnds;
    for (const WordEntry& entry : words) {
        longest = std::max(longest, entry.word.size());
        values += entry.value;
        valueEnds.push_back(static_cast<std::uint32_t>(values.size()));
    }
    const std::string data = name + "Data";
    std::ostringstream out;
    out << "namespace " << data << " {\n\n"
        << "constexpr TrieUnit kUnits[] = {\n";
    for (std::size_t i = 0; i < units.size(); ++i) {
        out << (i % 10 == 0 ? "    " : " ") << units[i] << "u,";
        if (i % 10 == 9 || i + 1 == units.size()) {
            out << "\n";
        }
    }
    out << "};\n\nconstexpr std::uint32_t kValueEnds[] = {\n";
    for (std::size_t i = 0; i < valueEnds.size(); ++i) {
        out << (i % 12 == 0 ? "    " : " ") << valueEnds[i] << "u,";
        if (i % 12 == 11 || i + 1 == valueEnds.size()) {
            out << "\n";
        }
    }
    if (valueEnds.empty()) {
        out << "    0u\n";
    }
    out << "};\n\nconstexpr char kValues[] = " << literal(values) << ";\n\n"
        << "}  // namespace " << data << "\n\n"
        << "constexpr WordDictionaryTables " << name << "{" << data << "::kUnits, {" << data
        << "::kValues, " << values.size() << "}, {" << data << "::kValueEnds, "
        << valueEnds.size() << "}, " << longest << "};\n";
    return out.str();
}

std::string dictionarySource(const std::string& qualifiedName, const std::string& provenance,
                             const std::vector<WordEntry>& words) {
    std::ostringstream out;
    out << "// Generated from " << provenance << " by tools/word_trie_builder.\n"
        << "// Do not edit: change the word list and rebuild.\n"
        << "#include \"convert/word_dictionary.h\"\n\n"
        << kLongLiterals << "namespace quorrel {\nnamespace {\n\n"
        << dictionaryTablesSource("kTables", words) << "\n}  // namespace\n\n"
        << "const WordDictionary& " << qualifiedName << "() {\n"
        << "    static constexpr WordDictionary kDictionary(kTables);\n"
        << "    return kDictionary;\n}\n\n}  // namespace quorrel\n";
    return out.str();
}

}  // namespace quorrel::tools
