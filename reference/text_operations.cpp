/*
 * Byte-level text operations over GbkText's bytes; clippedCount clamps a requested count into 0 to
 * the length, for both textLeft and textRight.
 */
#include "reference/text_operations.h"

#include <algorithm>
#include <string>

namespace quorrel::reference {
namespace {

// Example: count 10 on a 4-byte text gives 4, count -2 gives 0.
std::size_t clippedCount(const GbkText& text, std::int64_t count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::min(count, textLength(text)));
}

}  // namespace

std::int64_t textLength(const GbkText& text) { return static_cast<std::int64_t>(text.size()); }

GbkText textLeft(const GbkText& text, std::int64_t count) {
    return GbkText::fromBytes(std::string(text.bytes().substr(0, clippedCount(text, count))));
}

GbkText textRight(const GbkText& text, std::int64_t count) {
    // n never exceeds the size, so the subtraction cannot wrap; 5 bytes with count 2 keep bytes
    // from offset 3.
    const std::size_t n = clippedCount(text, count);
    return GbkText::fromBytes(std::string(text.bytes().substr(text.size() - n)));
}

GbkText blankText(std::int64_t count) {
    return GbkText::fromBytes(std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' '));
}

// Appends each part in order into one buffer and wraps it once.
GbkText concatBytes(std::initializer_list<std::string_view> parts) {
    std::string bytes;
    for (std::string_view part : parts) {
        bytes.append(part);
    }
    return GbkText::fromBytes(std::move(bytes));
}

}  // namespace quorrel::reference
