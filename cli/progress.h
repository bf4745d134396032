// The progress line of a long run, on a terminal's standard error.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel::cli {

// Shows bytes done of the total and files done of the total, on one line that it rewrites in
// place. Nothing shows in the first second, so that short runs stay quiet, and the line is
// rewritten at most ten times a second. erase() takes it away, before a message and at the end;
// the next advance() brings it back.
class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    // write puts text on the terminal as it is; now tells the time. totalBytes is unknown when
    // some input is a pipe.
    ProgressLine(std::function<void(std::string_view)> write,
                 std::function<Clock::time_point()> now, std::optional<std::uint64_t> totalBytes,
                 std::size_t totalFiles);

    // bytes more of the input are done.
    void advance(std::uint64_t bytes);
    // A file is done, converted or not.
    void finishFile();
    void erase();

  private:
    std::string text() const;

    std::function<void(std::string_view)> write_;
    std::function<Clock::time_point()> now_;
    std::optional<std::uint64_t> totalBytes_;
    std::size_t totalFiles_;
    std::uint64_t bytesDone_ = 0;
    std::size_t filesDone_ = 0;
    Clock::time_point started_;
    Clock::time_point shown_{};
    std::size_t shownLength_ = 0;  // 0 while no line shows
};

}  // namespace quorrel::cli
