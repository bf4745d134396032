#include "convert/text_to_pinyin.h"

#include <string>

#include "convert/pinyin_dictionary.h"

namespace quorrel {

GbkText textToPinyin(const GbkText& text, const PendingEventsHook& processPendingEvents) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t units = text.size() / 2;
    std::string pinyin;
    pinyin.reserve(units * 4);
    for (std::size_t unit = 0; unit < units; ++unit) {
        const PinyinReading reading = pinyinReading(bytes[2 * unit], bytes[2 * unit + 1], 1);
        pinyin.append(reading.first).append(reading.second).push_back(' ');
        if (processPendingEvents) {
            processPendingEvents();
        }
    }
    return GbkText::fromBytes(std::move(pinyin));
}

}  // namespace quorrel
