// Compiles word lists into a WordDictionary (convert/word_dictionary.h).
//
//   generate_word_dictionary <function name> <output .cpp> <word list>...
//
// A word list has one word a line, `word<TAB>value` or a word alone (its value empty), as
// OpenCC's dictionaries are written; lines that are empty or begin with '#' say nothing. A word
// listed twice keeps its first value, the lists read in order. Fails, naming the line, on a word
// that is not UTF-8 or holds a NUL.

#include <filesystem>
#include <vector>

#include "text/utf.h"
#include "tools/tool_support.h"
#include "tools/word_trie_builder.h"

namespace {

using quorrel::tools::ToolError;
using quorrel::tools::WordEntry;

bool isUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const quorrel::utf::Utf8Sequence sequence =
            quorrel::utf::decodeUtf8(bytes + i, text.size() - i);
        if (sequence.cp == quorrel::utf::kInvalidSequence || sequence.cp == 0) {
            return false;
        }
        i += sequence.length;
    }
    return true;
}

void readList(const std::string& path, std::vector<WordEntry>& words) {
    quorrel::tools::forEachLine(path, [&](const std::string& line) {
        if (line.empty() || line[0] == '#') {
            return;
        }
        const std::size_t tab = line.find('\t');
        WordEntry entry{line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)};
        if (entry.word.empty() || !isUtf8(entry.word)) {
            throw ToolError("the word is empty or not UTF-8");
        }
        words.push_back(std::move(entry));
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr
            << "usage: generate_word_dictionary <function name> <output .cpp> <word list>...\n";
        return 2;
    }
    try {
        std::vector<WordEntry> words;
        std::string provenance;
        for (int i = 3; i < argc; ++i) {
            readList(argv[i], words);
            provenance += (i == 3 ? "" : ", ") + std::filesystem::path(argv[i]).filename().string();
        }
        quorrel::tools::writeFile(
            argv[2], quorrel::tools::dictionarySource(
                         argv[1], provenance, quorrel::tools::sortedWords(std::move(words))));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
