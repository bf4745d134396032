#include "convert/text_to_pinyin.h"

#include <array>
#include <cstring>
#include <string>

#include "convert/pinyin_dictionary.h"
#include "text/internal/large_output_writer.h"

namespace quorrel {
namespace {

constexpr std::size_t kHanziPositions = kHanziRows * kHanziColumns;

// Reading 1 of every GB2312 hanzi position, read once from the dictionary; the entry after the
// last is a lone space, for every unit that is no hanzi.
const std::array<UnitPinyin, kHanziPositions + 1>& unitReadings() {
    static const auto readings = [] {
        std::array<UnitPinyin, kHanziPositions + 1> table{};
        for (std::size_t position = 0; position <= kHanziPositions; ++position) {
            const PinyinReading reading =
                position < kHanziPositions
                    ? pinyinReading(
                          static_cast<unsigned char>(kFirstHanziLead + position / kHanziColumns),
                          static_cast<unsigned char>(kFirstHanziTrail + position % kHanziColumns),
                          1)
                    : PinyinReading{};
            table[position] =
                UnitPinyin(std::string(reading.first) + std::string(reading.second) + " ");
        }
        return table;
    }();
    return readings;
}

std::size_t readingIndex(unsigned char lead, unsigned char trail) {
    const unsigned row = lead - unsigned{kFirstHanziLead};
    const unsigned column = trail - unsigned{kFirstHanziTrail};
    return row < kHanziRows && column < kHanziColumns ? row * kHanziColumns + column
                                                      : kHanziPositions;
}

}  // namespace

GbkText textToPinyin(const GbkText& text, const PendingEventsHook& processPendingEvents) {
    const auto& readings = unitReadings();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t units = text.size() / 2;  // an odd last byte is never looked at
    detail::LargeOutputWriter<std::string> writer(units * 7);
    std::size_t unit = 0;
    writer.write(
        [&] { return unit < units; },
        [&](char* out) {
            const UnitPinyin& reading =
                readings[readingIndex(bytes[2 * unit], bytes[2 * unit + 1])];
            ++unit;
            out = reading.putTo(out);
            if (processPendingEvents) {
                processPendingEvents();  // may run other handlers, even this conversion again
            }
            return out;
        });
    return detail::assembledText(std::move(writer).finish());
}

void appendPinyin(std::string_view pairs, std::string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pairs.data());
    const std::size_t units = pairs.size() / 2;
    // Written in place: the room that the eight-byte stores need, then cut to what they wrote.
    const std::size_t start = out.size();
    out.resize(start + units * 7 + 1);
    char* end = out.data() + start;
    const auto& readings = unitReadings();
    for (std::size_t unit = 0; unit < units; ++unit) {
        end = readings[readingIndex(bytes[2 * unit], bytes[2 * unit + 1])].putTo(end);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::span<const UnitPinyin> unitPinyinTable() { return unitReadings(); }

std::size_t unitPinyinIndex(unsigned char first, unsigned char second) {
    return readingIndex(first, second);
}

}  // namespace quorrel
