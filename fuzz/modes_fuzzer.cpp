// Every mode and delete-spaces on arbitrary code page 936 bytes, with characters that code page
// 936 lacks spliced in between units.
//
// Input: the text's bytes. A NUL followed by three bytes stands for a character outside code
// page 936 chosen by those bytes, whose four-byte sequence is spliced in at that point; the text
// before it is cut back to a unit boundary (a lone lead byte there is dropped). Any other NUL is
// dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_mode.h"
#include "convert/delete_spaces.h"
#include "convert/numerals.h"
#include "fuzz/fuzz_support.h"
#include "reference/ten_pass_numerals.h"
#include "text/encoding.h"
#include "text/gbk_units.h"

namespace quorrel::fuzzing {
namespace {

using reference::tenPasses;

// The text as the fuzzer built it: pieces[0], foreign[0], pieces[1], ..., pieces.back().
struct SplicedText {
    std::vector<GbkText> pieces;
    std::vector<GbkText> foreign;

    GbkText whole() const {
        std::string bytes(pieces[0].bytes());
        for (std::size_t i = 0; i < foreign.size(); ++i) {
            bytes.append(foreign[i].bytes()).append(pieces[i + 1].bytes());
        }
        return GbkText::fromBytes(bytes);
    }
};

// A character outside code page 936, by three bytes of the input: any code point that has no
// code page 936 bytes, else one beyond the BMP.
GbkText foreignCharacter(const std::uint8_t* three) {
    const std::uint32_t value =
        std::uint32_t{three[0]} << 16 | std::uint32_t{three[1]} << 8 | three[2];
    const char32_t c = value % 0x110000;
    if (c != 0 && (c < 0xD800 || c > 0xDFFF)) {
        GbkText text = toGbkText(utf16Of(std::u32string(1, c)));
        if (text.size() == 4) {
            return text;
        }
    }
    const GbkText text = toGbkText(utf16Of(std::u32string(1, 0x10000 + value % 0x100000)));
    require(text.size() == 4, "a character beyond the BMP crosses as four bytes");
    return text;
}

SplicedText splice(const std::uint8_t* data, std::size_t size) {
    SplicedText text;
    std::string piece;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            piece.push_back(static_cast<char>(data[i]));
        } else if (i + 3 < size) {
            // Cut back to its last unit boundary.
            text.pieces.push_back(
                GbkText::fromBytes(piece.substr(0, gbk::wholeUnitsLength(piece))));
            text.foreign.push_back(foreignCharacter(data + i + 1));
            piece.clear();
            i += 3;
        }
    }
    text.pieces.push_back(GbkText::fromBytes(piece));
    return text;
}

// Modes 1 and 2 change two-byte characters into two-byte characters and leave every other unit
// as it is, so the units of the result are those of the text.
void checkScriptMode(ConversionMode mode, const GbkText& text) {
    const std::string_view in = text.bytes();
    const GbkText converted = convertText(mode, text);
    const std::string_view out = converted.bytes();
    require(out.size() == in.size(), "modes 1 and 2 keep the byte length");
    for (std::size_t pos = 0; pos < in.size();) {
        if (gbk::beginsTwoByteUnit(static_cast<unsigned char>(in[pos])) && pos + 1 < in.size()) {
            require(gbk::beginsTwoByteUnit(static_cast<unsigned char>(out[pos])),
                    "modes 1 and 2 write a two-byte unit for a two-byte unit");
            pos += 2;
        } else {
            require(out[pos] == in[pos], "modes 1 and 2 keep every one-byte unit");
            pos += 1;
        }
    }
}

void checkPinyin(const GbkText& text) {
    const GbkText pinyin = convertText(ConversionMode::TextToPinyin, text);
    std::size_t spaces = 0;
    for (char c : pinyin.bytes()) {
        require(c == ' ' || (c >= 'a' && c <= 'z'), "pinyin writes only a-z and spaces");
        spaces += c == ' ' ? 1 : 0;
    }
    require(spaces == text.size() / 2, "pinyin writes one space per two bytes");
}

void checkNumerals(const GbkText& text) {
    using enum ConversionMode;
    require(convertText(DigitsToOrdinaryNumerals, text) == tenPasses(text, kOrdinaryNumerals, true),
            "mode 4 equals ten replaceSubtext passes");
    require(
        convertText(OrdinaryNumeralsToDigits, text) == tenPasses(text, kOrdinaryNumerals, false),
        "mode 5 equals ten replaceSubtext passes");
    require(
        convertText(DigitsToFinancialNumerals, text) == tenPasses(text, kFinancialNumerals, true),
        "mode 6 equals ten replaceSubtext passes");
    require(
        convertText(FinancialNumeralsToDigits, text) == tenPasses(text, kFinancialNumerals, false),
        "mode 7 equals ten replaceSubtext passes");
}

// Every conversion but pinyin works unit by unit, and a four-byte sequence is two units that none
// of them changes: converting the whole text gives the converted pieces with every spliced
// character back in its place.
void checkForeignCharactersSurvive(const SplicedText& spliced, const GbkText& text) {
    static constexpr const char* kProperties[] = {
        "delete-spaces keeps characters outside code page 936",
        "mode 1 keeps characters outside code page 936",
        "mode 2 keeps characters outside code page 936",
        nullptr,  // pinyin pairs bytes across them
        "mode 4 keeps characters outside code page 936",
        "mode 5 keeps characters outside code page 936",
        "mode 6 keeps characters outside code page 936",
        "mode 7 keeps characters outside code page 936",
    };
    for (int number = 0; number <= kModeCount; ++number) {
        if (kProperties[number] == nullptr) {
            continue;
        }
        const auto convert = [number](const GbkText& t) {
            return number == 0 ? deleteSpaces(t)
                               : convertText(static_cast<ConversionMode>(number), t);
        };
        SplicedText expected;
        for (const GbkText& piece : spliced.pieces) {
            expected.pieces.push_back(convert(piece));
        }
        expected.foreign = spliced.foreign;
        require(convert(text) == expected.whole(), kProperties[number]);
    }
}

}  // namespace
}  // namespace quorrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorrel;
    using namespace quorrel::fuzzing;
    const SplicedText spliced = splice(data, size);
    const GbkText text = spliced.whole();
    checkScriptMode(ConversionMode::TraditionalToSimplified, text);
    checkScriptMode(ConversionMode::SimplifiedToTraditional, text);
    checkPinyin(text);
    checkNumerals(text);
    checkForeignCharactersSurvive(spliced, text);
    return 0;
}
