/*
 * Tests the conversion between traditional and simplified Chinese: hand-picked pairs both ways,
 * text with no Chinese, where units begin, kept length on random bytes, every pair of two data
 * files, and the mapping function the converters call. The converters also take a LocaleMapping:
 * the table test passes mapChineseScript, the failure tests pass functions that return 0, too few
 * bytes or NUL bytes, and the last test holds mapChineseScript to its own call rules.
 */
#include "convert/chinese_script.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>

#include "data_files.h"
#include "test_support.h"

namespace quorrel {
namespace {

using testing_support::bytes;
using testing_support::gbk;
using testing_support::raw;

// Several traditional characters fold into one simplified one (發 and 髮 to 发, 幹 and 乾 to 干); the
// reverse direction yields only 發 and 幹, so 髮 and 乾 do not come back. ASCII, spaces and CR LF pass
// through.
TEST(ChineseScript, ConvertsCharacterByCharacter) {
    const struct {
        const char* traditional;
        const char* simplified;
    } toSimplified[] = {
        {"漢字", "汉字"}, {"發", "发"}, {"髮", "发"}, {"後", "后"},
        {"幹", "干"},     {"乾", "干"}, {"人", "人"}, {"國語 abc 123", "国语 abc 123"}};
    for (const auto& c : toSimplified) {
        EXPECT_EQ(traditionalToSimplified(gbk(c.traditional)), gbk(c.simplified)) << c.traditional;
    }
    const struct {
        const char* simplified;
        const char* traditional;
    } toTraditional[] = {{"汉字", "漢字"}, {"发", "發"}, {"后", "後"},
                         {"干", "幹"},     {"人", "人"}, {"国语\r\n", "國語\r\n"}};
    for (const auto& c : toTraditional) {
        EXPECT_EQ(simplifiedToTraditional(gbk(c.simplified)), gbk(c.traditional)) << c.simplified;
    }
}

TEST(ChineseScript, KeepsTextWithoutChineseAndTheEmptyText) {
    const GbkText plain = raw("Hello, world! 1 + 2 = 3\r\n\t~");
    // Both directions must return each input byte for byte, the zero-length text included.
    for (const GbkText& text : {plain, GbkText{}}) {
        EXPECT_EQ(traditionalToSimplified(text), text);
        EXPECT_EQ(simplifiedToTraditional(text), text);
    }
}

TEST(ChineseScript, ReadsTheSameUnitsAsReplaceSubtext) {
    // A lead byte takes the first byte of 漢 with it, so the rest is out of step and stays as it
    // is; a lone lead byte at the end is copied.
    const GbkText misaligned = bytes({0xD6, 0x9D, 0x68, 0xD6});
    EXPECT_EQ(traditionalToSimplified(misaligned), misaligned);
    // A euro sign is a character of its own: what follows it stays in step.
    EXPECT_EQ(simplifiedToTraditional(gbk("€岸啊")), gbk("€岸啊"));
    EXPECT_EQ(traditionalToSimplified(gbk("€漢字")), gbk("€汉字"));
}

TEST(ChineseScript, KeepsTheLengthOfAnyBytes) {
    // Every byte value but 0, filled by iota from 1; the fixed seed makes each run draw the same
    // 2000 texts, so a failure repeats.
    std::array<unsigned char, 255> everyByteButNul{};
    std::iota(everyByteButNul.begin(), everyByteButNul.end(), 1);
    std::mt19937 random(2052);
    for (int round = 0; round < 2000; ++round) {
        const GbkText input = testing_support::randomText(random, everyByteButNul, 64);
        // ASSERT stops at the first round whose length changes instead of logging up to 2000
        // failures.
        ASSERT_EQ(traditionalToSimplified(input).size(), input.size());
        ASSERT_EQ(simplifiedToTraditional(input).size(), input.size());
    }
}

// Each line is one pair, source and expected result separated by a tab, converted with
// mapChineseScript given explicitly. The empty check keeps a missing or empty file from passing
// with nothing checked.
void checkEveryPair(const char* file, GbkText (*convert)(const GbkText&, LocaleMapping)) {
    const std::vector<std::string> lines = testing_support::dataFileLines(file);
    ASSERT_FALSE(lines.empty()) << file;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = testing_support::splitFields(line, '\t');
        ASSERT_EQ(convert(gbk(fields[0]), mapChineseScript), gbk(fields[1])) << line;
    }
}

TEST(ChineseScript, ConvertsEveryPairOfItsTables) {
    checkEveryPair("ts-chars.tsv", traditionalToSimplified);
    checkEveryPair("st-chars.tsv", simplifiedToTraditional);
    // The counts pin the tables' sizes: adding or removing a pair in either file means changing
    // these numbers too.
    EXPECT_EQ(testing_support::dataFileLines("ts-chars.tsv").size(), 2841u);
    EXPECT_EQ(testing_support::dataFileLines("st-chars.tsv").size(), 2594u);
}

// Stand-ins for a platform mapping that misbehaves.
std::int64_t failingMapping(std::uint32_t, std::uint32_t, const char*, std::int64_t, char*,
                            std::int64_t) {
    return 0;
}

std::int64_t shortMapping(std::uint32_t, std::uint32_t, const char* source, std::int64_t length,
                          char* destination, std::int64_t) {
    std::memcpy(destination, source, static_cast<std::size_t>(length / 2));
    return length / 2;
}

std::int64_t nulWritingMapping(std::uint32_t, std::uint32_t, const char*, std::int64_t length,
                               char* destination, std::int64_t) {
    std::memset(destination, 0, static_cast<std::size_t>(length));
    return length;
}

std::int64_t starMapping(std::uint32_t, std::uint32_t, const char*, std::int64_t length,
                         char* destination, std::int64_t) {
    std::memset(destination, '*', static_cast<std::size_t>(length));
    return length;
}

TEST(ChineseScript, NeverTurnsTextIntoBlanksWhenTheMappingFails) {
    // In GBK this is 8 bytes, two two-byte characters, a space and three letters, which is why the
    // star mapping below yields 8 stars.
    const GbkText text = gbk("漢字 abc");
    // The three fail differently, returning 0, copying and returning only half the length, or
    // writing NULs, and each time both converters hand back the input unchanged.
    for (LocaleMapping broken : {failingMapping, shortMapping, nulWritingMapping}) {
        EXPECT_EQ(traditionalToSimplified(text, broken), text);
        EXPECT_EQ(simplifiedToTraditional(text, broken), text);
    }
    // A mapping that does its job is taken at its word.
    EXPECT_EQ(traditionalToSimplified(text, starMapping), raw("********"));
}

TEST(LocaleMapping, KeepsTheContractOfTheCall) {
    const std::string source = gbk("漢").bytes().data();
    char destination[4] = {'-', '-', '-', '-'};
    // Maps the two bytes of 漢 with a chosen locale, flags and destination size; the destination
    // starts as four dashes so any write shows.
    const auto map = [&](std::uint32_t locale, std::uint32_t flags, std::int64_t size) {
        return mapChineseScript(locale, flags, source.data(), 2, destination, size);
    };
    // The call returns 0 for locale 1033, for no direction flag, for both at once and for a 1-byte
    // destination when 2 are needed; size 0 returns the 2 bytes needed instead.
    EXPECT_EQ(map(1033, kMapSimplifiedChinese, 4), 0);
    EXPECT_EQ(map(kLocaleChinesePrc, 0, 4), 0);
    EXPECT_EQ(map(kLocaleChinesePrc, kMapSimplifiedChinese | kMapTraditionalChinese, 4), 0);
    EXPECT_EQ(map(kLocaleChinesePrc, kMapSimplifiedChinese, 1), 0);  // no room
    EXPECT_EQ(map(kLocaleChinesePrc, kMapSimplifiedChinese, 0), 2);  // asks for the size
    EXPECT_EQ(std::string(destination, 4), "----") << "a failed or sizing call writes nothing";
    // Only a call with room writes, and only its 2 bytes: the last two dashes stay.
    EXPECT_EQ(map(kLocaleChinesePrc, kMapSimplifiedChinese, 4), 2);
    EXPECT_EQ(std::string(destination, 4), std::string(gbk("汉").bytes()) + "--");
}

}  // namespace
}  // namespace quorrel
