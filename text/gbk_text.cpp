/*
 * Builds GbkText values: fromBytes throws EmbeddedNulError for any NUL, while assembledText takes
 * bytes already known to be NUL-free and checks them only through assert.
 */
#include "text/gbk_text.h"

#include <cassert>
#include <cstring>

namespace quorrel {

EmbeddedNulError::EmbeddedNulError(std::size_t offset)
    : std::invalid_argument("text contains a NUL byte at offset " + std::to_string(offset)),
      offset_(offset) {}

GbkText GbkText::fromBytes(std::string bytes) {
    // memchr stops at the first NUL, so the reported offset is the lowest one.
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

}  // namespace quorrel
