// The conversions of numbers on a stream: numbers, words of the word list and amounts cut at any
// place by the pieces give what the whole text gives, refusals included.

#include <gtest/gtest.h>

#include <random>

#include "cli/streaming_conversion.h"
#include "test_support.h"
#include "text/encoding.h"

namespace quorrel::cli {
namespace {

// Numbers of both kinds and the characters around them, words that hold numerals, and what
// makes numbers end, go wrong or touch letters.
constexpr std::string_view kPieces[] = {
    "1",    "0",    "9",  "5",  ",",      ".",    "-",      "１",       "．",   "−",
    "a",    " ",    "\n", "年", "元",     "整",   "一",     "二",       "十",   "百",
    "千",   "万",   "亿", "零", "〇",     "两",   "点",     "负",       "壹",   "拾",
    "佰",   "角",   "分", "几", "统",     "一些", "星期一", "三心二意", "十分", "第一",
    "万一", "三点", "个", "中", "五点四", "十五", "123",    "1.234",    "2021", "二〇二一",
};

std::string outcome(const std::string& input, const Command& command, Encoding encoding,
                    std::size_t pieceSize) {
    try {
        return "ok " + convertInPieces(input, command, {encoding}, pieceSize);
    } catch (const ConversionRefused& error) {
        return std::string("refused ") + error.what();
    }
}

TEST(NumbersStreaming, GiveTheWholeResultAtAnyPieceSize) {
    // What comes before a piece's first character counts: a dot after a dot after a letter is
    // no part of a name, so M........3 ends in a number.
    for (const std::string fixed : {"M........3", "v1.2 x..5", "a.5 -5 a-5", "1,234,5678"}) {
        for (const std::string_view name : {"number-to-chinese", "number-to-amount"}) {
            const Command& command = *findCommand(name);
            for (std::size_t pieceSize = 1; pieceSize <= 4; ++pieceSize) {
                ASSERT_EQ(outcome(fixed, command, Encoding::Utf8, pieceSize),
                          outcome(fixed, command, Encoding::Utf8, fixed.size() + 1))
                    << name << " in pieces of " << pieceSize << " of " << fixed;
            }
        }
    }
    std::mt19937 random(19);
    for (const std::string_view name :
         {"number-to-chinese", "number-to-amount", "chinese-to-number"}) {
        const Command& command = *findCommand(name);
        for (int round = 0; round < 1500; ++round) {
            const std::string utf8 = testing_support::randomPieces(random, kPieces, 30);
            const std::string gbk(toGbkText(utf8).bytes());
            for (const std::size_t pieceSize :
                 {std::size_t{1}, std::size_t{2}, std::size_t{1 + random() % 16}}) {
                ASSERT_EQ(outcome(utf8, command, Encoding::Utf8, pieceSize),
                          outcome(utf8, command, Encoding::Utf8, utf8.size() + 1))
                    << name << " in pieces of " << pieceSize << " of " << utf8;
                ASSERT_EQ(outcome(gbk, command, Encoding::Gbk, pieceSize),
                          outcome(gbk, command, Encoding::Gbk, gbk.size() + 1))
                    << name << " (gbk) in pieces of " << pieceSize << " of " << utf8;
            }
        }
    }
}

TEST(NumbersStreaming, PassesRunsTooLongToBeNumbersInBoundedMemory) {
    // Digits past any number stay as they are, however the pieces cut them.
    const std::string digits(5000, '7');
    std::string numerals;
    for (int i = 0; i < 2000; ++i) {
        numerals += "一";
    }
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{97}, std::size_t{65536}}) {
        EXPECT_TRUE(outcome(digits + " 12", *findCommand("number-to-chinese"), Encoding::Utf8,
                            pieceSize) == "ok " + digits + " 十二")
            << pieceSize;
        EXPECT_TRUE(outcome(numerals + " 十二", *findCommand("chinese-to-number"), Encoding::Utf8,
                            pieceSize) == "ok " + numerals + " 12")
            << pieceSize;
    }
}

}  // namespace
}  // namespace quorrel::cli
