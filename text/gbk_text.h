// GbkText: a text in code page 936 (GBK), and the plain byte operations on it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorrel {

// Raised when bytes meant for a GbkText contain a NUL byte: a text ends at NUL wherever texts are
// stored, so a NUL inside one would silently cut it.
class EmbeddedNulError : public std::invalid_argument {
  public:
    explicit EmbeddedNulError(std::size_t offset);
    // Zero-based byte offset of the first NUL.
    std::size_t offset() const noexcept { return offset_; }

  private:
    std::size_t offset_;
};

class GbkText;

namespace detail {
// For the library's own operations, which assemble a text only from the bytes of other texts and
// from constants without NUL: skips the scan that fromBytes makes (debug builds still check).
GbkText assembledText(std::string bytes);
}  // namespace detail

// A sequence of code page 936 bytes that never contains NUL. Lengths and positions count bytes.
// A type of its own so that GBK bytes are never mixed up with UTF-8 by accident: the only ways in
// are fromBytes (checked) and the encoding boundary.
class GbkText {
  public:
    GbkText() = default;

    // Takes the bytes as they are; throws EmbeddedNulError if any of them is NUL.
    static GbkText fromBytes(std::string bytes);

    std::string_view bytes() const noexcept { return bytes_; }
    std::size_t size() const noexcept { return bytes_.size(); }
    bool empty() const noexcept { return bytes_.empty(); }

    // Gives up the bytes without a copy; the text is left empty.
    std::string takeBytes() && { return std::move(bytes_); }

    friend bool operator==(const GbkText&, const GbkText&) = default;

  private:
    explicit GbkText(std::string bytes) : bytes_(std::move(bytes)) {}
    friend GbkText detail::assembledText(std::string bytes);

    std::string bytes_;
};

// The text model's plain byte operations. The converters work on the bytes directly, which is
// faster than building texts piece by piece; these stay as the model's vocabulary, which the
// tests hold to its contract and against which a converter can be written out literally.
//
// Byte counts and positions are 64-bit so that no text is too long to count; every 32-bit value
// behaves as it would with a 32-bit integer.
std::int64_t textLength(const GbkText& text);

// The first (last) min(count, length) bytes; empty when count <= 0. Cuts bytes, not characters.
GbkText textLeft(const GbkText& text, std::int64_t count);
GbkText textRight(const GbkText& text, std::int64_t count);

// count spaces (0x20); empty when count <= 0.
GbkText blankText(std::int64_t count);

namespace detail {
// Joins byte ranges taken from existing texts; not a way in for outside bytes.
GbkText concatBytes(std::initializer_list<std::string_view> parts);
}  // namespace detail

// The parts' bytes one after another, made with a single allocation.
template <typename... Rest>
requires(std::same_as<Rest, GbkText>&&...) GbkText
    textConcat(const GbkText& first, const Rest&... rest) {
    return detail::concatBytes({first.bytes(), rest.bytes()...});
}

}  // namespace quorrel
