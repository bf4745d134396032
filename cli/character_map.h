// UTF-8 converted in one pass, for the commands that convert character by character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace quorrel::cli {

// Every command but pinyin converts unit by unit, and in text from UTF-8 every character is
// whole units; so such a command's result is each character's own result, one after another.
// CharacterMap learns from the command what each character becomes, the first time the
// character comes, and then maps UTF-8 to UTF-8 in a single pass: no text in code page 936 is
// ever built. It gives the bytes of decoding, converting and encoding, by construction.
class CharacterMap {
  public:
    explicit CharacterMap(const Command& command);

    // Writes the conversion of utf8, whole characters, at out, which has room for
    // 3 * utf8.size() + 1 bytes, and returns where it stopped. Throws EncodingError as toGbkText,
    // with offsets counted from firstOffset.
    char* convert(std::string_view utf8, char* out, std::uint64_t firstOffset);

  private:
    // A character's result in UTF-8: up to three bytes, then their count.
    using Result = std::array<char, 4>;
    static constexpr char kUnknown = 4;  // not learnt yet
    static constexpr char kTooLong = 5;  // longer than three bytes, converted every time

    char* putResult(char* out, char32_t cp);
    // The first time a character comes: its result, and the table's entry for next time.
    [[gnu::noinline]] char* learnResult(char* out, char32_t cp);
    // Converts one character the long way, through code page 936.
    char* convertCharacter(char32_t cp, char* out);

    const Command& command_;
    std::vector<Result> results_;  // by code point, for the BMP
    // ASCII bytes that the command changes: a run of eight others is copied as it is.
    std::array<bool, 128> asciiChanges_{};
    std::string converted_;  // scratch for convertCharacter
};

}  // namespace quorrel::cli
