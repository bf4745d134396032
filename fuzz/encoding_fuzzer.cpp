// The encoding boundary on arbitrary input: its bytes taken as UTF-8, as code page 936 bytes and
// as UTF-16 code units, each held to the plain codecs of fuzz_support.h.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "text/encoding.h"

namespace quorrel::fuzzing {
namespace {

// Valid UTF-8 without NUL round-trips exactly; anything else is refused, naming the first
// offending sequence.
void checkAsUtf8(std::string_view bytes) {
    const Utf8Scan scan = scanUtf8(bytes);
    GbkText text;
    try {
        text = toGbkText(bytes);
    } catch (const EncodingError& error) {
        require(scan.problem.has_value(), "UTF-8: only invalid UTF-8 or U+0000 is refused");
        require(error.kind() == (scan.problem->isNul ? EncodingError::Kind::NulCharacter
                                                     : EncodingError::Kind::InvalidUtf8),
                "UTF-8: the error names the first problem");
        require(error.offset() == scan.problem->offset,
                "UTF-8: the error gives the first problem's offset");
        return;
    }
    require(!scan.problem, "UTF-8: invalid UTF-8 and U+0000 are refused");
    require(toUtf8(text) == bytes, "UTF-8: valid UTF-8 round-trips exactly");
    GbkText moved = text;
    require(toUtf8(std::move(moved)) == bytes, "UTF-8: the moving decoder gives the same bytes");
    require(toUtf16(text) == utf16Of(scan.characters), "UTF-8: decoding to UTF-16 agrees");
    require(toGbkText(utf16Of(scan.characters)) == text, "UTF-8: the same text as UTF-16 agrees");
}

// Any bytes but NUL make a GbkText; decoding gives valid UTF-8, whatever the bytes, and that UTF-8
// crosses the boundary both ways unchanged.
void checkAsGbk(std::string_view bytes) {
    std::string withoutNul(bytes);
    std::erase(withoutNul, '\0');
    const GbkText text = GbkText::fromBytes(withoutNul);
    const std::string utf8 = toUtf8(text);
    const Utf8Scan scan = scanUtf8(utf8);
    require(!scan.problem, "GBK: decoding gives valid UTF-8 without U+0000");
    if (std::all_of(withoutNul.begin(), withoutNul.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        require(utf8 == withoutNul, "GBK: ASCII decodes to itself");
    }
    GbkText moved = text;
    require(toUtf8(std::move(moved)) == utf8, "GBK: the moving decoder gives the same bytes");
    require(toUtf16(text) == utf16Of(scan.characters), "GBK: decoding to UTF-16 agrees");
    require(toUtf8(toGbkText(utf8)) == utf8, "GBK: decoded text encodes and decodes to itself");
}

// Any code units but U+0000 make a GbkText; an unpaired surrogate comes back as U+FFFD and every
// other unit as it was.
void checkAsUtf16(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    const std::size_t nul = units.find(u'\0');
    GbkText text;
    try {
        text = toGbkText(units);
    } catch (const EncodingError& error) {
        require(nul != std::u16string::npos, "UTF-16: only U+0000 is refused");
        require(error.kind() == EncodingError::Kind::NulCharacter && error.offset() == nul,
                "UTF-16: the error gives the first U+0000 and its offset");
        return;
    }
    require(nul == std::u16string::npos, "UTF-16: U+0000 is refused");
    const std::u32string characters = charactersOfUtf16(units);
    require(toUtf16(text) == utf16Of(characters), "UTF-16: round-trips, lone surrogates as FFFD");
    require(toGbkText(utf8Of(characters)) == text, "UTF-16: the same text as UTF-8 agrees");
}

// GB18030's four bytes for a character beyond the BMP: its offset from U+10000 written in the
// mixed radix 10, 126, 10 after the lead byte 0x90.
std::string fourByteSequence(char32_t c) {
    const std::uint32_t offset = c - 0x10000;
    return {static_cast<char>(0x90 + offset / 12600), static_cast<char>(0x30 + offset / 1260 % 10),
            static_cast<char>(0x81 + offset / 10 % 126), static_cast<char>(0x30 + offset % 10)};
}

void checkSupplementaryCharacter(std::string_view bytes) {
    if (bytes.size() < 3) {
        return;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    const char32_t c = 0x10000 + value % 0x100000;
    const std::string utf8 = utf8Of(std::u32string(1, c));
    require(toGbkText(utf8).bytes() == fourByteSequence(c),
            "a character beyond the BMP gets its GB18030 four bytes");
    require(toUtf8(GbkText::fromBytes(fourByteSequence(c))) == utf8,
            "GB18030 four bytes decode to their character");
}

}  // namespace
}  // namespace quorrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorrel::fuzzing;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkAsUtf8(bytes);
    checkAsGbk(bytes);
    checkAsUtf16(bytes);
    checkSupplementaryCharacter(bytes);
    return 0;
}
