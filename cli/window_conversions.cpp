/*
 * Picks the streaming converter for a window conversion from the input encoding and whether the
 * conversion reads byte pairs.
 */
#include "cli/window_conversions.h"

#include "cli/character_map.h"
#include "cli/gbk_conversion.h"
#include "cli/utf8_pinyin.h"

namespace quorrel::cli {

std::unique_ptr<StreamingConverter> makeWindowConverter(const WindowConversion& conversion,
                                                        Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        if (conversion.pairsBytes) {
            // UTF-8 pinyin is built without the conversion's function pointers; the other three
            // converters are given the conversion.
            return std::make_unique<Utf8Pinyin>();
        }
        return std::make_unique<CharacterMap>(conversion);
    }
    if (conversion.pairsBytes) {
        return std::make_unique<GbkPinyin>(conversion);
    }
    return std::make_unique<GbkUnitConversion>(conversion);
}

}  // namespace quorrel::cli
