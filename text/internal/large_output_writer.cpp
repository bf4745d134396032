#include "text/internal/large_output_writer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quorrel::detail {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Offers the whole huge pages inside [data, data + size) for huge pages; only advice, so a
// kernel that declines changes nothing.
void adviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size < 2 * kHugePage) {
        return;
    }
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHugePage - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#endif
}

template <typename String>
void reserve(String& text, std::size_t capacity) {
    text.reserve(capacity);
    adviseHugePages(text.data(), text.capacity() * sizeof(typename String::value_type));
}

}  // namespace

void reserveLargeOutput(std::string& bytes, std::size_t capacity) { reserve(bytes, capacity); }

void reserveLargeOutput(std::u16string& text, std::size_t capacity) { reserve(text, capacity); }

}  // namespace quorrel::detail
