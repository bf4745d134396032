#include "text/gbk_text.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "text/chunked_writer.h"

namespace quorrel {

EmbeddedNulError::EmbeddedNulError(std::size_t offset)
    : std::invalid_argument("text contains a NUL byte at offset " + std::to_string(offset)),
      offset_(offset) {}

GbkText GbkText::fromBytes(std::string bytes) {
    if (const void* nul = std::memchr(bytes.data(), 0, bytes.size())) {
        throw EmbeddedNulError(
            static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    }
    return GbkText(std::move(bytes));
}

GbkText detail::assembledText(std::string bytes) {
    assert(std::memchr(bytes.data(), 0, bytes.size()) == nullptr);
    return GbkText(std::move(bytes));
}

std::int64_t textLength(const GbkText& text) { return static_cast<std::int64_t>(text.size()); }

namespace {
std::size_t clippedCount(const GbkText& text, std::int64_t count) {
    if (count <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::min(count, textLength(text)));
}
}  // namespace

GbkText textLeft(const GbkText& text, std::int64_t count) {
    return detail::concatBytes({text.bytes().substr(0, clippedCount(text, count))});
}

GbkText textRight(const GbkText& text, std::int64_t count) {
    const std::size_t n = clippedCount(text, count);
    return detail::concatBytes({text.bytes().substr(text.size() - n)});
}

GbkText blankText(std::int64_t count) {
    return detail::assembledText(std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' '));
}

GbkText detail::concatBytes(std::initializer_list<std::string_view> parts) {
    std::size_t total = 0;
    for (std::string_view part : parts) {
        total += part.size();
    }
    std::string bytes;
    reserveLargeOutput(bytes, total);
    for (std::string_view part : parts) {
        bytes.append(part);
    }
    return assembledText(std::move(bytes));
}

}  // namespace quorrel
