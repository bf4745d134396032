#include "text/gbk_units.h"

#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

namespace quorrel {
namespace {

// The literal rule: walk the units from the first byte and stop before one that runs past the
// end.
std::size_t wholeUnitsByWalking(std::string_view piece) {
    std::size_t pos = 0;
    while (pos < piece.size() &&
           pos + gbk::unitLength(static_cast<unsigned char>(piece[pos])) <= piece.size()) {
        pos += gbk::unitLength(static_cast<unsigned char>(piece[pos]));
    }
    return pos;
}

TEST(GbkUnits, WholeUnitsEndWhereAWalkFromTheFirstByteEnds) {
    // Lead bytes that pair with lead bytes, with ASCII, with 0x80 and 0xFF, which lead nothing.
    constexpr unsigned char kBytes[] = {0xD6, 0xD0, 0xB0, 0xA1, 0x81, 0xFE, 0x80, 0xFF, 'a', 0x30};
    std::mt19937 random(936);
    for (int round = 0; round < 50000; ++round) {
        const GbkText text = testing_support::randomText(random, kBytes, 12);
        ASSERT_EQ(gbk::wholeUnitsLength(text.bytes()), wholeUnitsByWalking(text.bytes()))
            << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quorrel
