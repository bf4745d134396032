/*
 * Draws a self-overwriting progress line through the write callback, timed by the now callback.
 * advance() adds bytes and redraws once a second has passed since construction and, while a line
 * shows, 100 ms since the last draw. finishFile() only counts, and the count appears at the next
 * redraw.
 */
#include "cli/progress.h"

#include <cstdio>

namespace quorrel::cli {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

std::string mebibytes(std::uint64_t bytes) {
    char text[32];
    // Mebibytes to one decimal: 1572864 bytes give 1.5.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace

ProgressLine::ProgressLine(std::function<void(std::string_view)> write,
                           std::function<Clock::time_point()> now,
                           std::optional<std::uint64_t> totalBytes, std::size_t totalFiles)
    : write_(std::move(write)),
      now_(std::move(now)),
      totalBytes_(totalBytes),
      totalFiles_(totalFiles),
      started_(now_()) {}

void ProgressLine::advance(std::uint64_t bytes) {
    bytesDone_ += bytes;
    const Clock::time_point now = now_();
    // The first line after the quiet second is drawn at once, whatever shown_ holds.
    if (now - started_ < kQuietStart || (shownLength_ != 0 && now - shown_ < kRedrawInterval)) {
        return;
    }
    // The counts only grow, so each line covers the one before it.
    const std::string line = text();
    write_("\r" + line);
    shown_ = now;
    shownLength_ = line.size();
}

void ProgressLine::finishFile() { ++filesDone_; }

void ProgressLine::erase() {
    if (shownLength_ != 0) {
        // Spaces over the whole last line, then a carriage return, leave the cursor at the line's
        // start for the next message.
        write_("\r" + std::string(shownLength_, ' ') + "\r");
        shownLength_ = 0;
    }
}

std::string ProgressLine::text() const {
    std::string line = "quorrel-convert: " + mebibytes(bytesDone_);
    if (totalBytes_) {
        line += " of " + mebibytes(*totalBytes_);
    }
    line += " MiB";
    if (totalFiles_ > 1) {
        line += ", " + std::to_string(filesDone_) + " of " + std::to_string(totalFiles_) + " files";
    }
    return line;
}

}  // namespace quorrel::cli
