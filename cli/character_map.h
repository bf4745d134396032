// The window's conversions but pinyin on UTF-8 input, in one pass from UTF-8 to UTF-8.
//
// Used for every such mode when the input is UTF-8, the default. Held to the window's whole-text
// conversion (decode, convert, encode) by tests/streaming_conversion_test.cpp and the
// convert_bytes fuzzer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/window_conversions.h"
#include "text/short_bytes.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// These conversions go unit by unit, and in text from UTF-8 every character is whole units; so
// the result is each character's own result, one after another. CharacterMap learns from the
// conversion what each character becomes, the first time the character comes, and then maps
// UTF-8 to UTF-8 in a single pass: no text in code page 936 is ever built.
class CharacterMap final : public StreamingConverter {
  public:
    explicit CharacterMap(const WindowConversion& conversion);

    void convert(std::string_view piece, bool last, std::string& out) override;

  private:
    // A character's result in UTF-8, up to three bytes; or one of the two marks below.
    using Result = ShortBytes<4>;
    static constexpr std::size_t kUnknown = 4;  // not learnt yet
    static constexpr std::size_t kTooLong = 5;  // longer than three bytes, converted every time

    char* write(std::string_view utf8, char* out);
    char* putResult(char* out, char32_t cp);
    // The first time a character comes: its result, and the table's entry for next time.
    [[gnu::noinline]] char* learnResult(char* out, char32_t cp);
    // Converts one character the long way, through code page 936.
    char* convertCharacter(char32_t cp, char* out);

    const WindowConversion& conversion_;
    std::vector<Result> results_;  // by code point, for the BMP
    // ASCII bytes that the conversion changes: a run of eight others is copied as it is.
    std::array<bool, 128> asciiChanges_{};
    std::string converted_;  // scratch for convertCharacter
};

}  // namespace quorrel::cli
