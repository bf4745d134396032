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

std::string randomUtf8(std::mt19937& random, std::size_t maxCharacters) {
    return testing_support::randomPieces(random, kCharacters, maxCharacters);
}

std::string randomBytes(std::mt19937& random, std::size_t maxLength) {
    return testing_support::randomBytes(random, kUtf8Bytes, maxLength);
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

// Holds checkUtf8 and writeGbkBytes to toGbkText on utf8.
void expectSameAsToGbkText(const std::string& utf8) {
    const Encoded whole = encodedBy([&] { return std::string(toGbkText(utf8).bytes()); });
    const Encoded checked = encodedBy([&] {
        checkUtf8(utf8);
        return whole.bytes;
    });
    ASSERT_EQ(checked, whole) << testing::PrintToString(utf8);
    // Written into a buffer with just the room promised, offsets from where the piece began.
    const Encoded written = encodedBy([&] {
        std::string gbk(2 * utf8.size(), '\0');
        const char* end = writeGbkBytes(utf8, gbk.data(), 100);
        return gbk.substr(0, static_cast<std::size_t>(end - gbk.data()));
    });
    Encoded shifted = whole;
    if (shifted.error) {
        shifted.error->second += 100;
    }
    ASSERT_EQ(written, shifted) << testing::PrintToString(utf8);
}

TEST(EncodingStream, ChecksAndEncodesAsToGbkText) {
    std::mt19937 random(12);
    for (int round = 0; round < 50000; ++round) {
        // Short texts for the plain scan, long ones for the sixteen-byte blocks and their tails.
        const std::size_t size = round % 4 < 2 ? 12 : 60;
        expectSameAsToGbkText(round % 2 == 0 ? randomUtf8(random, size / 2)
                                             : randomBytes(random, size));
    }
}

TEST(EncodingStream, FindsEveryBadByteInValidText) {
    // Each byte of valid text in turn replaced by each byte that matters, so that every error
    // lands at every place of a sixteen-byte block and next to every kind of character.
    std::mt19937 random(16);
    for (int round = 0; round < 40; ++round) {
        const std::string valid = randomUtf8(random, 20);
        for (std::size_t at = 0; at < valid.size(); ++at) {
            for (const unsigned char byte : kUtf8Bytes) {
                std::string text = valid;
                text[at] = static_cast<char>(byte);
                expectSameAsToGbkText(text);
            }
        }
    }
}

TEST(EncodingStream, DecodesAsToUtf8) {
    // Any bytes at all, malformed ones included: lone lead bytes, halves of four-byte sequences.
    constexpr unsigned char kGbkBytes[] = {'a',  0x7F, 0x80, 0xFF, 0xD6, 0xD0, 0x81, 0x30,
                                           0x84, 0x32, 0xA4, 0x39, 0xFE, 0x40, 0xA1, 0x90};
    std::mt19937 random(13);
    for (int round = 0; round < 50000; ++round) {
        const GbkText text = testing_support::randomText(random, kGbkBytes, 16);
        std::string utf8(3 * text.size(), '\0');
        utf8.resize(static_cast<std::size_t>(writeUtf8(text.bytes(), utf8.data()) - utf8.data()));
        ASSERT_EQ(utf8, toUtf8(text)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quorrel
