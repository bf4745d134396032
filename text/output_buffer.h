// Building long strings without touching memory they do not use.
#pragma once

#include <cstddef>
#include <string>

namespace quorrel::detail {

// Reserves capacity for a string that may grow long. Capacity that is never written costs address
// space only; large reservations are also offered to the kernel for huge pages, so that a
// conversion of many megabytes takes a handful of page faults instead of thousands.
void reserveLargeOutput(std::string& bytes, std::size_t capacity);
void reserveLargeOutput(std::u16string& text, std::size_t capacity);

// Builds a string through a small buffer, so that a generous capacity reserved up front costs
// address space only: a page of the result is touched only when bytes are written to it. Loops
// write into the span from begin() to end(), which leaves kSlack units of room past end() for
// the last character or piece, and hand back where they stopped.
template <typename String>
class ChunkedWriter {
  public:
    using Char = typename String::value_type;
    static constexpr std::size_t kSlack = 8;

    explicit ChunkedWriter(std::size_t capacity) { reserveLargeOutput(result_, capacity); }

    Char* begin() { return chunk_; }
    Char* end() { return chunk_ + kChunkSize; }
    void flush(const Char* stop) {
        result_.append(chunk_, static_cast<std::size_t>(stop - chunk_));
    }
    // Appends a long run straight to the result.
    void append(const Char* run, std::size_t length) { result_.append(run, length); }
    String finish() && { return std::move(result_); }

  private:
    static constexpr std::size_t kChunkSize = 4096;

    Char chunk_[kChunkSize + kSlack];
    String result_;
};

}  // namespace quorrel::detail
