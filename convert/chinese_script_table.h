// Constant-time lookup of a two-byte character's counterpart in the other Chinese script.
#pragma once

#include <array>
#include <cstdint>

namespace quorrel::detail {

// Two-byte code page 936 codes, lead byte high.
struct CodePair {
    std::uint16_t from;
    std::uint16_t to;
};

// A flat table over every two-byte code (lead 0x81-0xFE, trail 0x40-0xFE), built at compile time
// from the generated pairs.
class ScriptTable {
  public:
    template <std::size_t N>
    constexpr explicit ScriptTable(const std::array<CodePair, N>& pairs) {
        for (const CodePair& pair : pairs) {
            counterparts_[indexOf(pair.from >> 8, pair.from & 0xFF)] = pair.to;
        }
    }

    // The counterpart's code, or 0 when the unit has none.
    constexpr std::uint16_t counterpart(unsigned lead, unsigned trail) const {
        if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) {
            return 0;
        }
        return counterparts_[indexOf(lead, trail)];
    }

  private:
    static constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
    static constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
    static constexpr unsigned kTrailCount = kLastTrail - kFirstTrail + 1;

    static constexpr std::size_t indexOf(unsigned lead, unsigned trail) {
        return (lead - kFirstLead) * kTrailCount + (trail - kFirstTrail);
    }

    std::array<std::uint16_t, (kLastLead - kFirstLead + 1) * kTrailCount> counterparts_{};
};

}  // namespace quorrel::detail
