#include "convert/pinyin_dictionary.h"

namespace quorrel {

PinyinReading pinyinReading(unsigned char lead, unsigned char trail, std::int32_t readingIndex) {
    if (lead < kFirstHanziLead || lead >= kFirstHanziLead + kHanziRows ||
        trail < kFirstHanziTrail || trail == 0xFF) {
        return {};
    }
    const std::size_t slot = readingIndex > 1 ? static_cast<std::size_t>(readingIndex) - 1 : 0;
    SyllableCode code =
        hanziCodeTable()[static_cast<std::size_t>(lead - kFirstHanziLead) * kHanziColumns +
                         (trail - kFirstHanziTrail)];
    if ((code & kPolyphoneBit) != 0) {
        if (slot > 2) {
            return {};
        }
        code = polyphoneTable()[code & 0x7FFFu][slot];  // the entry number
    } else if (slot != 0) {
        return {};  // one reading only
    }
    // Code 0 is no reading; a key outside the part table adds nothing.
    const auto part = [](unsigned key) {
        return key < kSyllablePartTable.size() ? kSyllablePartTable[key] : std::string_view{};
    };
    return {part(code & 0xFFu), part(code >> 8)};
}

}  // namespace quorrel
