// LargeOutputWriter: builds a long string without touching memory it does not use.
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
// address space only: a page of the result is touched only when bytes are written to it.
// Used by the whole-text conversions, whose results may run to many megabytes.
template <typename String>
class LargeOutputWriter {
  public:
    using Char = typename String::value_type;
    // Room that one step may write: the longest character or piece of any caller.
    static constexpr std::size_t kStepRoom = 8;

    explicit LargeOutputWriter(std::size_t capacity) { reserveLargeOutput(result_, capacity); }

    // While more() holds, calls step(out), which writes at most kStepRoom units at out and
    // returns where it stopped.
    template <typename More, typename Step>
    void write(More more, Step step) {
        while (more()) {
            Char* out = buffer_;
            while (out < buffer_ + kBufferSize && more()) {
                out = step(out);
            }
            result_.append(buffer_, static_cast<std::size_t>(out - buffer_));
        }
    }
    // Appends a long run straight to the result.
    void append(const Char* run, std::size_t length) { result_.append(run, length); }
    String finish() && { return std::move(result_); }

  private:
    static constexpr std::size_t kBufferSize = 4096;

    Char buffer_[kBufferSize + kStepRoom];
    String result_;
};

}  // namespace quorrel::detail
