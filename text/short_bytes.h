// ShortBytes: a few bytes kept with their count in the last slot.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace quorrel {

// Up to N - 1 bytes and their count in the last of N slots. Tables of them let a hot loop store
// all N slots and move on by the count, without branching on the length: a character's bytes in
// another encoding, a unit's reading.
template <std::size_t N>
class ShortBytes {
    static_assert(N >= 2 && N <= 128);

  public:
    static constexpr std::size_t kCapacity = N - 1;

    constexpr ShortBytes() = default;
    constexpr explicit ShortBytes(std::string_view bytes) {
        assert(bytes.size() <= kCapacity);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            slots_[i] = bytes[i];
        }
        slots_[kCapacity] = static_cast<char>(bytes.size());
    }
    // No bytes, and a count above kCapacity: a mark for a table entry that holds none.
    static constexpr ShortBytes mark(std::size_t value) {
        assert(value > kCapacity && value < 128);
        ShortBytes marked;
        marked.slots_[kCapacity] = static_cast<char>(value);
        return marked;
    }

    // The count, or the mark.
    constexpr std::size_t size() const { return static_cast<unsigned char>(slots_[kCapacity]); }
    constexpr std::string_view view() const { return {slots_.data(), size()}; }

    // Stores all N slots at out, which needs room for N bytes, and returns the end of the bytes.
    char* putTo(char* out) const {
        std::memcpy(out, slots_.data(), N);
        return out + size();
    }

  private:
    std::array<char, N> slots_{};
};

}  // namespace quorrel
