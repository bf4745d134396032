// Conversion by words: OpenCC's own test cases for every configuration built, the table of word
// boundaries, the same result in pieces of any size, and nothing lost for code page 936.

#include "convert/phrase_conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>

#include "convert/phrase_chains.h"
#include "convert/word_segmentation.h"
#include "data_files.h"
#include "tools/json_reader.h"

namespace quorrel {
namespace {

std::string converted(std::string_view configuration, std::string_view text,
                      bool keepCp936 = false) {
    const std::unique_ptr<StreamingConverter> converter =
        makePhraseConversion(configuration, keepCp936);
    return convertWhole(*converter, text);
}

TEST(PhraseConversion, PassesOpenCCsTestCasesForEveryConfiguration) {
    const tools::JsonValue file =
        tools::readJsonFile(QUORREL_DATA_DIR "/opencc/test-data/testcases.json");
    std::map<std::string, int> checked;
    for (const tools::JsonValue& testCase : file.at("cases").items) {
        const std::string& id = testCase.at("id").string();
        const std::string& input = testCase.at("input").string();
        for (const auto& [configuration, expected] : testCase.at("expected").members) {
            if (makePhraseConversion(configuration) == nullptr) {
                continue;  // s2hkp and hk2sp: no mode of the command line
            }
            ++checked[configuration];
            EXPECT_EQ(converted(configuration, input), expected.string())
                << id << " " << configuration;
        }
    }
    for (const PhraseChain& chain : phraseChains()) {
        EXPECT_GT(checked[std::string(chain.name)], 0) << chain.name;
    }
    EXPECT_EQ(checked.size(), phraseChains().size());
}

TEST(PhraseConversion, CutsWordsAsANativeReaderWrites) {
    std::ifstream table(QUORREL_TEST_DATA_DIR "/word_boundaries.tsv");
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> fields = testing_support::splitFields(line, '\t');
        ASSERT_GE(fields.size(), 3u) << line;
        // A known miss names what the conversion writes instead, so that a fix shows here.
        const std::string& written = fields.size() > 3 ? fields[3] : fields[2];
        EXPECT_EQ(converted(fields[0], fields[1]), written) << line;
        ++rows;
    }
    EXPECT_GT(rows, 30);
}

// Pieces of text from OpenCC's test cases, cut anywhere, so that words straddle the pieces of
// input; with line breaks, ASCII and characters from outside the dictionaries.
std::vector<std::string> textPieces() {
    const tools::JsonValue file =
        tools::readJsonFile(QUORREL_DATA_DIR "/opencc/test-data/testcases.json");
    std::vector<std::string> pieces = {"\n", "\r\n", "a", " ", "😀", "𠀀", "。"};
    for (const tools::JsonValue& testCase : file.at("cases").items) {
        const std::string& input = testCase.at("input").string();
        for (std::size_t i = 0; i < input.size();) {
            std::size_t end = i;
            for (int characters = 0; characters < 1 + static_cast<int>(i % 5) && end < input.size();
                 ++characters) {
                end += characterLength(std::string_view(input).substr(end));
            }
            pieces.push_back(input.substr(i, end - i));
            i = end;
        }
    }
    return pieces;
}

// text given to converter in pieces of about pieceSize bytes, each cut after a whole character.
std::string convertedInPieces(StreamingConverter& converter, std::string_view text,
                              std::size_t pieceSize) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = std::min(text.size(), at + pieceSize);
        while (end < text.size() && utf::isContinuation(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        converter.convert(text.substr(at, end - at), false, out);
        at = end;
    }
    converter.convert({}, true, out);
    return out;
}

TEST(PhraseConversion, GivesTheWholeResultInPiecesOfAnySize) {
    const std::vector<std::string> pieces = textPieces();
    std::mt19937 random(17);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const std::size_t count = random() % 60;
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[random() % pieces.size()];
        }
        for (const PhraseChain& chain : phraseChains()) {
            const std::string whole = converted(chain.name, text);
            for (const std::size_t pieceSize :
                 {std::size_t{1}, std::size_t{2}, std::size_t{1 + random() % 40}}) {
                const std::unique_ptr<StreamingConverter> converter =
                    makePhraseConversion(chain.name);
                ASSERT_EQ(convertedInPieces(*converter, text, pieceSize), whole)
                    << chain.name << " in pieces of " << pieceSize << " of " << text;
            }
        }
    }
}

TEST(PhraseConversion, KeepsTheSourceCharacterWhereCodePage936LacksTheResult) {
    // 㑮 becomes 𫝈, an extension character that code page 936 lacks; 頭髮 fits.
    EXPECT_EQ(converted("t2s", "㑮頭髮"), "𫝈头发");
    EXPECT_EQ(converted("t2s", "㑮頭髮", true), "㑮头发");
}

}  // namespace
}  // namespace quorrel
