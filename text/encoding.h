// The encoding boundary: Unicode text (a window's box, a UTF-8 file) to GbkText and back.
//
// Every character that code page 936 encodes gets exactly its code page 936 bytes (ICU's
// windows-936-2000 round-trip mappings, the table Windows uses). Every other character gets a
// GB18030 four-byte sequence instead of a lossy '?', so a round trip through GbkText gives back
// every Unicode scalar value but U+0000. Four-byte sequences have digit bytes (0x30-0x39) in
// second and fourth place, which two-byte unit scanning keeps inside units: conversions pass
// them through untouched.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/gbk_text.h"

namespace quorrel {

// How text outside the program is held in bytes: UTF-8, or code page 936 as a GbkText holds it.
enum class Encoding { Utf8, Gbk };

// Unicode input that cannot become a GbkText.
class EncodingError : public std::runtime_error {
  public:
    enum class Kind {
        InvalidUtf8,  // a byte sequence that is not UTF-8
        NulCharacter  // U+0000, which a GbkText cannot hold
    };
    EncodingError(Kind kind, std::size_t offset);
    Kind kind() const noexcept { return kind_; }
    // Zero-based offset of the offending sequence, in bytes for UTF-8 and code units for UTF-16.
    std::size_t offset() const noexcept { return offset_; }

  private:
    Kind kind_;
    std::size_t offset_;
};

// Throws EncodingError for invalid UTF-8 or U+0000.
GbkText toGbkText(std::string_view utf8);

// Throws EncodingError for U+0000. An unpaired surrogate is not a character; it becomes U+FFFD.
GbkText toGbkText(std::u16string_view utf16);

// Decoding reverses toGbkText. Bytes that form no character (only found in malformed input)
// become U+FFFD.
std::string toUtf8(const GbkText& text);
// The same, handing the bytes over without a copy when the text is all ASCII.
std::string toUtf8(GbkText&& text);
std::u16string toUtf16(const GbkText& text);

}  // namespace quorrel
