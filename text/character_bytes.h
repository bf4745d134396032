// One character's bytes as the encoding boundary writes it, for loops that encode a character
// at a time: its code page 936 bytes, or its GB18030 four-byte sequence.
#pragma once

#include <array>

namespace quorrel {

// A character's bytes in output order, the unused tail zero: hot loops store all four and move on
// by the length, without branching on it. No character but U+0000 has a zero first byte, a
// two-byte code never has a zero second byte, nor a four-byte sequence a zero fourth; so, unlike
// ShortBytes, the length needs no slot of its own, and a four-byte sequence fits.
struct EncodedChar {
    std::array<unsigned char, 4> bytes{};
    int length() const { return bytes[3] != 0 ? 4 : bytes[1] != 0 ? 2 : 1; }
};

// Every BMP character's bytes, indexed by code point; an unpaired surrogate has those of U+FFFD.
// Built on first use; lives for the whole run.
const EncodedChar* bmpCharacterBytes();

// Any scalar value's bytes.
EncodedChar encodedCharacter(char32_t cp);

}  // namespace quorrel
