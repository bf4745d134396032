// The command line's streaming pipeline against the whole-text conversion: any input, cut into
// pieces of any size, gives the same bytes or the same error.

#include "cli/chunked_conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <span>

#include "cli/convert_bytes.h"
#include "test_support.h"
#include "text/encoding.h"

namespace quorrel::cli {
namespace {

// The result of a conversion, or what stopped it.
std::string outcomeOf(const auto& convert) {
    try {
        return "ok " + convert();
    } catch (const EncodingError& error) {
        return "error " + std::string(error.what()) + " at " + std::to_string(error.offset());
    } catch (const EmbeddedNulError& error) {
        return "NUL at " + std::to_string(error.offset());
    }
}

// Pieces of UTF-8 text: line breaks of both forms and a lone CR, hanzi, numerals, digits,
// spaces, the euro sign and U+F8F5 (0x80 and 0xFF in code page 936), characters outside code
// page 936, and now and then a bad byte or a NUL.
constexpr std::string_view kUtf8Pieces[] = {
    "\n", "\r\n", "\r", "中",     "国", "漢", "字",     "一", "壹",       "百",   "1",      "9",
    " ",  "a",    "€",  "\uF8F5", "😀",  "é",  "\u3000", "。", "\xE4\xB8", "\xFF", {"\0", 1}};

// Bytes of code page 936 text: the same, and lead bytes that can swallow a CR, an LF or a
// digit.
constexpr unsigned char kGbkBytes[] = {'\n', '\r', '\n', ' ',  '1',  '5',  'a',  0x80,
                                       0xFF, 0xD6, 0xD0, 0xD2, 0xBB, 0xBC, 0x9D, 0x68,
                                       0xBA, 0xC1, 0xE3, 0x81, 0x30, 0x40, 0xB0, 0xA1};

std::string randomUtf8(std::mt19937& random, std::size_t maxPieces) {
    // Most texts are valid, so that most rounds compare whole results, not only errors.
    const bool valid = random() % 4 != 0;
    return testing_support::randomPieces(
        random, std::span(kUtf8Pieces).first(std::size(kUtf8Pieces) - (valid ? 3 : 0)), maxPieces);
}

std::string randomGbk(std::mt19937& random, std::size_t maxLength) {
    std::string text = testing_support::randomBytes(random, kGbkBytes, maxLength);
    if (random() % 8 == 0 && !text.empty()) {
        text[random() % text.size()] = '\0';
    }
    return text;
}

void expectSameAsWhole(const std::string& input, Encoding encoding, std::size_t pieceSize) {
    for (const Command& command : commands()) {
        const std::string whole = outcomeOf([&] { return convertBytes(input, command, encoding); });
        const std::string pieces =
            outcomeOf([&] { return convertInPieces(input, command, encoding, pieceSize); });
        ASSERT_EQ(pieces, whole) << command.name << " in pieces of " << pieceSize << " of "
                                 << testing::PrintToString(input);
    }
}

TEST(ChunkedConversion, GivesTheWholeResultAtAnyPieceSize) {
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        const std::string utf8 = randomUtf8(random, 24);
        const std::string gbk = randomGbk(random, 40);
        for (const std::size_t pieceSize :
             {std::size_t{1}, std::size_t{2}, std::size_t{1 + random() % 16}}) {
            expectSameAsWhole(utf8, Encoding::Utf8, pieceSize);
            expectSameAsWhole(gbk, Encoding::Gbk, pieceSize);
        }
    }
}

TEST(ChunkedConversion, GivesTheWholeResultForLongTexts) {
    // Long enough that the buffers grow and are reused, in pieces of the sizes that reads give.
    std::mt19937 random(936);
    for (int round = 0; round < 6; ++round) {
        const std::string utf8 = randomUtf8(random, 40000);
        const std::string gbk = randomGbk(random, 100000);
        for (const std::size_t pieceSize : {std::size_t{4093}, std::size_t{65536}}) {
            expectSameAsWhole(utf8, Encoding::Utf8, pieceSize);
            expectSameAsWhole(gbk, Encoding::Gbk, pieceSize);
        }
    }
}

TEST(ChunkedConversion, ReportsBadInputAtItsOffsetInTheWholeInput) {
    const Command& command = *findCommand("4");
    // The bad byte arrives in a later piece than the text before it.
    EXPECT_EQ(
        outcomeOf([&] { return convertInPieces("1234\xE4\xB8", command, Encoding::Utf8, 3); }),
        "error invalid UTF-8 at 4");
    EXPECT_EQ(outcomeOf([&] {
                  return convertInPieces(std::string("12345\0", 6), command, Encoding::Gbk, 2);
              }),
              "NUL at 5");
}

}  // namespace
}  // namespace quorrel::cli
