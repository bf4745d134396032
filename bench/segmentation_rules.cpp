// What each segmentation rule fixes and breaks: for every rule, OpenCC's test cases passed, the
// score on the word-boundary table, and for each MODE FILE given, how many characters of FILE's
// conversion differ from forward matching's (the rule OpenCC itself uses).
//
//   segmentation_rules <testcases.json> <word_boundaries.tsv> [MODE FILE]...

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/phrase_conversion.h"
#include "tools/json_reader.h"

namespace {

using quorrel::SegmentationRule;

// Rules in the order their result lines are printed; each MODE FILE count compares against
// Forward.
constexpr std::pair<SegmentationRule, const char*> kRules[] = {
    {SegmentationRule::Forward, "forward"},
    {SegmentationRule::Backward, "backward"},
    {SegmentationRule::BidirectionalForwardTies, "bidirectional, ties forward"},
    {SegmentationRule::FewestWords, "fewest words"},
    {SegmentationRule::Bidirectional, "bidirectional, function words"},
};

// Builds a new conversion on every call, so each text is converted from a fresh state.
std::string converted(const std::string& mode, const std::string& text, SegmentationRule rule) {
    return quorrel::convertWhole(*quorrel::makePhraseConversion(mode, false, rule), text);
}

// The whole file as raw bytes; a file that cannot be opened gives empty text.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Characters (UTF-8 lead bytes) of a that differ from b, line by line and place by place; a line
// of another length counts whole.
std::size_t differingCharacters(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::size_t count = 0;
    // Stops at the end of the shorter text, so extra lines in either one are not counted.
    for (std::string x, y; std::getline(left, x) && std::getline(right, y);) {
        if (x == y) {
            continue;
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            const bool lead = (static_cast<unsigned char>(x[i]) & 0xC0) != 0x80;
            // Every lead byte in x counts when the lines differ in length. Otherwise, three bytes
            // from it are compared, which also catches a difference in the following bytes. For
            // example, 汉a against 漢a, both 4 bytes, counts 1: the first character differs and 'a'
            // matches.
            if (lead && (x.size() != y.size() || x.compare(i, 3, y, i, 3) != 0)) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    // After the two paths, arguments must come in MODE FILE pairs, so argc is odd: 3, 5, 7 and so
    // on.
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: segmentation_rules <testcases.json> <word_boundaries.tsv> "
                     "[MODE FILE]...\n";
        return 2;
    }
    const quorrel::tools::JsonValue cases = quorrel::tools::readJsonFile(argv[1]);
    std::vector<std::vector<std::string>> table;
    std::ifstream tableFile(argv[2]);
    for (std::string line; std::getline(tableFile, line);) {
        if (!line.empty() && line[0] != '#') {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string field; std::getline(in, field, '\t');) {
                fields.push_back(field);
            }
            table.push_back(fields);
        }
    }
    // The forward baseline is made once per file; argv[i] maps to index (i - 3) / 2, so argv[5]
    // maps to 1.
    std::vector<std::string> forward;
    for (int i = 3; i < argc; i += 2) {
        forward.push_back(converted(argv[i], fileText(argv[i + 1]), SegmentationRule::Forward));
    }
    for (const auto& [rule, name] : kRules) {
        int passed = 0;
        int total = 0;
        for (const quorrel::tools::JsonValue& testCase : cases.at("cases").items) {
            for (const auto& [mode, expected] : testCase.at("expected").members) {
                // Modes that makePhraseConversion cannot make are left out of both passed and
                // total.
                if (quorrel::makePhraseConversion(mode) != nullptr) {
                    ++total;
                    passed +=
                        converted(mode, testCase.at("input").string(), rule) == expected.string()
                            ? 1
                            : 0;
                }
            }
        }
        int right = 0;
        for (const std::vector<std::string>& row : table) {
            right += converted(row[0], row[1], rule) == row[2] ? 1 : 0;
        }
        std::cout << name << ": OpenCC's cases " << passed << "/" << total << ", table " << right
                  << "/" << table.size();
        for (int i = 3; i < argc; i += 2) {
            // The file is read again for each rule; only the forward result is kept across rules.
            const std::string text = fileText(argv[i + 1]);
            std::cout << ", " << argv[i] << " on " << argv[i + 1] << ": "
                      << differingCharacters(converted(argv[i], text, rule),
                                             forward[static_cast<std::size_t>(i - 3) / 2])
                      << " characters unlike forward";
        }
        std::cout << "\n";
    }
    return 0;
}
