// The encoding boundary piece by piece, held to the whole-text functions of text/encoding.h.

#include "text/encoding_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "test_support.h"

namespace quorrel {
namespace {

// Bytes that make UTF-8 interesting: every kind of lead byte, the edges of the continuation
// ranges that rule out overlong forms and surrogates, NUL, ASCII, and whole characters.
constexpr unsigned char kUtf8Bytes[] = {'a',  ' ',  0x00, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                        0xC1, 0xC2, 0xDF, 0xE0, 0xE4, 0xB8, 0xAD, 0xED, 0xEF, 0xF0,
                                        0xF4, 0xF5, 0xFF, 0x9F, 0x98, 0x80, 0xE2, 0x82, 0xAC};

// Whole characters only, so that most texts are valid: ASCII, hanzi, the euro sign, U+F8F5,
// an emoji, a Latin letter that code page 936 lacks.
constexpr std::string_view kCharacters[] = {"a", " ", "\n", "中", "國", "€", "\uF8F5", "😀", "é"};

std::string randomUtf8(std::mt19937& random) {
    std::string text;
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kCharacters) - 1);
    for (std::size_t i = length(random); i > 0; --i) {
        text += kCharacters[pick(random)];
    }
    return text;
}

std::string randomBytes(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kUtf8Bytes) - 1);
    std::string text(length(random), ' ');
    for (char& byte : text) {
        byte = static_cast<char>(kUtf8Bytes[pick(random)]);
    }
    return text;
}

// What toGbkText says of utf8: its bytes, or the error as kind and offset.
struct Encoded {
    std::string bytes;
    std::optional<std::pair<EncodingError::Kind, std::size_t>> error;
    bool operator==(const Encoded&) const = default;
};

template <typename Encode>
Encoded encodedBy(Encode encode) {
    try {
        return {encode(), std::nullopt};
    } catch (const EncodingError& error) {
        return {"", std::pair(error.kind(), error.offset())};
    }
}

void PrintTo(const Encoded& encoded, std::ostream* out) {
    *out << testing::PrintToString(encoded.bytes);
    if (encoded.error) {
        *out << " error " << static_cast<int>(encoded.error->first) << " at "
             << encoded.error->second;
    }
}

TEST(EncodingStream, PiecesEndOnlyAfterWholeCharacters) {
    const struct {
        std::string utf8;
        std::size_t whole;
    } cases[] = {
        {"", 0},
        {"ab", 2},
        {"a\xE4", 1},             // a hanzi's lead byte waits for the rest
        {"a\xE4\xB8", 1},         // so do its first two bytes
        {"a\xE4\xB8\xAD", 4},     // the whole hanzi goes
        {"\xF0\x9F\x98", 0},      // three bytes of an emoji
        {"\xF0\x9F\x98\x80", 4},  // the whole emoji
        {"a\xC3", 1},             // a two-byte lead
        {"a\x80", 2},             // a stray continuation byte fails where it is
        {"\xE4\x41", 2},          // a lead byte cut short by ASCII fails where it is
        {"\x80\x80\x80\x80", 4},  // no lead byte within reach
        {"\xE4\xB8\xAD\xAD", 4},  // a continuation byte too many
        {"\xFF", 1},              // never a lead byte
        {"a\xC1", 2},             // nor is C1, whose sequences would be overlong
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeUtf8Length(c.utf8), c.whole) << testing::PrintToString(c.utf8);
    }
}

TEST(EncodingStream, ChecksAndEncodesAsToGbkText) {
    std::mt19937 random(12);
    for (int round = 0; round < 50000; ++round) {
        const std::string utf8 = round % 2 == 0 ? randomUtf8(random) : randomBytes(random);
        const Encoded whole = encodedBy([&] { return std::string(toGbkText(utf8).bytes()); });
        const Encoded checked = encodedBy([&] {
            checkUtf8(utf8);
            return whole.bytes;
        });
        ASSERT_EQ(checked, whole) << testing::PrintToString(utf8);
        // Appended after what the buffer held, with offsets from where the piece began.
        const Encoded appended = encodedBy([&] {
            std::string gbk = "xy";
            appendGbkBytes(utf8, gbk, 100);
            EXPECT_EQ(gbk.substr(0, 2), "xy");
            return gbk.substr(2);
        });
        Encoded shifted = whole;
        if (shifted.error) {
            shifted.error->second += 100;
        }
        ASSERT_EQ(appended, shifted) << testing::PrintToString(utf8);
    }
}

TEST(EncodingStream, DecodesAsToUtf8) {
    // Any bytes at all, malformed ones included: lone lead bytes, halves of four-byte sequences.
    constexpr unsigned char kGbkBytes[] = {'a',  0x7F, 0x80, 0xFF, 0xD6, 0xD0, 0x81, 0x30,
                                           0x84, 0x32, 0xA4, 0x39, 0xFE, 0x40, 0xA1, 0x90};
    std::mt19937 random(13);
    for (int round = 0; round < 50000; ++round) {
        const GbkText text = testing_support::randomText(random, kGbkBytes, 16);
        std::string utf8 = "xy";
        appendUtf8(text.bytes(), utf8);
        ASSERT_EQ(utf8, "xy" + toUtf8(text)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quorrel
