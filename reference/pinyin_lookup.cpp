/*
 * Looks up a reading by handing the first two bytes, as unsigned values, to pinyinReading and
 * joining the two parts of its answer into one text.
 */
#include "reference/pinyin_lookup.h"

#include <string>

#include "convert/pinyin_dictionary.h"

namespace quorrel::reference {

GbkText lookupPinyin(const GbkText& text, std::int32_t readingIndex) {
    const std::string_view bytes = text.bytes();
    // Fewer than two bytes give the empty text before bytes[1] is read.
    if (bytes.size() < 2) {
        return {};
    }
    const PinyinReading reading = pinyinReading(static_cast<unsigned char>(bytes[0]),
                                                static_cast<unsigned char>(bytes[1]), readingIndex);
    return GbkText::fromBytes(std::string(reading.first) + std::string(reading.second));
}

}  // namespace quorrel::reference
