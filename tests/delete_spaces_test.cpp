#include "convert/delete_spaces.h"

#include <gtest/gtest.h>

#include <random>

#include "test_support.h"
#include "text/gbk_units.h"
#include "text/replace_subtext.h"

namespace quorrel {
namespace {

using testing_support::bytes;

// The literal definition: replace every space with nothing.
GbkText replacingSpaces(const GbkText& text) {
    return replaceSubtext(text, GbkText::fromBytes(" "), GbkText{}, true);
}

TEST(DeleteSpaces, DeletesSpaceUnitsOnly) {
    const struct {
        GbkText input;
        GbkText expected;
    } cases[] = {
        {testing_support::gbk("zhong guo  ren "), testing_support::gbk("zhongguoren")},
        {testing_support::gbk("中\u3000国\t \r\n"), testing_support::gbk("中\u3000国\t\r\n")},
        {bytes({0xD6, 0x20, 0x20}), bytes({0xD6, 0x20})},  // a lead byte takes the first space
        {bytes({0x80, 0x20, 0x41}), bytes({0x80, 0x41})},  // the euro sign leads nothing
        {bytes({0x20, 0xD6}), bytes({})},                  // a lone lead byte at the end goes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deleteSpaces(c.input), c.expected) << testing::PrintToString(c.input);
    }
}

TEST(DeleteSpaces, AgreesWithReplacingSpacesAndWithItsPieces) {
    constexpr unsigned char kBytes[] = {' ', ' ', 'a', 0xD6, 0xD0, 0x80, 0xFF, 0xA1, 0x20, '\n'};
    std::mt19937 random(20);
    for (int round = 0; round < 50000; ++round) {
        const GbkText text = testing_support::randomText(random, kBytes, 16);
        const GbkText expected = replacingSpaces(text);
        ASSERT_EQ(deleteSpaces(text), expected) << testing::PrintToString(text);
        // Cut after a whole unit, the pieces give the same bytes.
        const std::string_view whole = text.bytes();
        const std::size_t cut = gbk::wholeUnitsLength(whole.substr(0, whole.size() / 2));
        std::string pieces;
        appendWithoutSpaces(whole.substr(0, cut), pieces);
        appendWithoutSpaces(whole.substr(cut), pieces);
        ASSERT_EQ(pieces, expected.bytes()) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace quorrel
