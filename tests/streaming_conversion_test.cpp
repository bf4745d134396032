// The command line's streaming pipeline against the whole-text conversion: any input, cut into
// pieces of any size, gives the same bytes or the same error; and what came before a bad byte is
// written before the error.

#include "cli/streaming_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <span>

#include "reference/convert_bytes.h"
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
    } catch (const ConversionRefused& error) {
        return "refused " + std::string(error.what());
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

std::string inPieces(const std::string& input, const Command& command, Encoding encoding,
                     std::size_t pieceSize) {
    return outcomeOf([&] { return convertInPieces(input, command, {encoding}, pieceSize); });
}

// The window's conversions against their whole-text definition; every command, those that are
// no conversion of the window's included, against itself given the input in one piece.
void expectSameAsWhole(const std::string& input, Encoding encoding, std::size_t pieceSize) {
    for (const Command& command : commands()) {
        const std::string whole =
            command.window != nullptr ? outcomeOf([&] {
                return reference::convertBytes(input, *command.window, encoding);
            })
                                      : inPieces(input, command, encoding, input.size() + 1);
        ASSERT_EQ(inPieces(input, command, encoding, pieceSize), whole)
            << command.name << " in pieces of " << pieceSize << " of "
            << testing::PrintToString(input);
    }
}

TEST(StreamingConversion, GivesTheWholeResultAtAnyPieceSize) {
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

TEST(StreamingConversion, GivesTheWholeResultForLongTexts) {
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

TEST(StreamingConversion, ReportsBadInputAtItsOffsetInTheWholeInput) {
    const Command& command = *findCommand("4");
    // The bad byte arrives in a later piece than the text before it.
    EXPECT_EQ(
        outcomeOf([&] { return convertInPieces("1234\xE4\xB8", command, {Encoding::Utf8}, 3); }),
        "error invalid UTF-8 at 4");
    EXPECT_EQ(outcomeOf([&] {
                  return convertInPieces(std::string("12345\0", 6), command, {Encoding::Gbk}, 2);
              }),
              "NUL at 5");
}

// What a pipe gets: the pieces written before the error, and the error.
std::string writtenBeforeTheError(const std::string& input, const Command& command,
                                  Encoding encoding, std::size_t pieceSize) {
    StreamingConversion conversion(command, {encoding});
    std::string written;
    for (std::size_t at = 0;; at += pieceSize) {
        const std::size_t size = std::min(pieceSize, input.size() - std::min(at, input.size()));
        if (size > 0) {
            std::memcpy(conversion.space(size), input.data() + at, size);
        }
        written.append(conversion.convert(size, size == 0));
        const std::string error = outcomeOf([&] {
            conversion.throwIfBad();
            return std::string();
        });
        if (error != "ok " || size == 0) {
            return written + " then " + error;
        }
    }
}

TEST(StreamingConversion, WritesEverythingBeforeTheBadByte) {
    // Held to the whole conversion of the good text before the bad byte, in pieces of any size.
    std::mt19937 random(77);
    for (int round = 0; round < 1500; ++round) {
        const bool utf8 = round % 2 == 0;
        const std::string good = utf8 ? randomUtf8(random, 20) : randomGbk(random, 30);
        const Encoding encoding = utf8 ? Encoding::Utf8 : Encoding::Gbk;
        const std::string bad = utf8 ? "\xFF" : std::string(1, '\0');
        const std::string input = good + bad + (utf8 ? "漢" : "a");
        if (outcomeOf([&] {
                return convertInPieces(good, *findCommand("1"), {encoding}, 1);
            }).starts_with("ok ") == false) {
            continue;  // the good part was not good
        }
        for (const Command& command : commands()) {
            const std::size_t pieceSize = 1 + random() % 8;
            const std::string expected =
                convertInPieces(good, command, {encoding}, good.size() + 1) + " then " +
                outcomeOf([&] { return convertInPieces(input, command, {encoding}, 1); });
            ASSERT_EQ(writtenBeforeTheError(input, command, encoding, pieceSize), expected)
                << command.name << " in pieces of " << pieceSize << " of "
                << testing::PrintToString(input);
        }
    }
}

}  // namespace
}  // namespace quorrel::cli
