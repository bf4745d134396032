// GbkText: a text in code page 936 (GBK), the value every conversion of the window takes and
// gives.
#pragma once

#include <cstddef>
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

}  // namespace quorrel
