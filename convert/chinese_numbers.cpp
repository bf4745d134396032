#include "convert/chinese_numbers.h"

#include "convert/number_reading.h"
#include "convert/numeral_characters.h"
#include "convert/word_segmentation.h"

namespace quorrel {
namespace {

// Whether every character of the segment can be part of a number.
bool isNumeralSegment(std::string_view segment) {
    for (std::size_t at = 0; at < segment.size(); at += 3) {
        if (numeralAt(segment.substr(at)).length == 0) {
            return false;
        }
    }
    return true;
}

// Appends the run with each number in it read, and the rest as it is.
void appendReadRun(std::string_view run, std::string& out) {
    for (std::size_t at = 0; at < run.size();) {
        const std::string_view rest = run.substr(at);
        const NumberReading number = readChineseNumber(rest);
        if (number.length != 0) {
            out += number.digits;
            at += number.length;
            continue;
        }
        // Digits and units that make no number stay together; a sign, point or 元 on its own.
        const std::size_t length = numeralRunLength(rest);
        out.append(rest.substr(0, length != 0 ? length : 3));
        at += length != 0 ? length : 3;
    }
}

}  // namespace

void ChineseNumbers::convert(std::string_view piece, bool last, std::string& out) {
    const std::string_view text = tail_.join(piece);
    std::size_t copied = 0;  // text before this is written or in the run
    bool inRun = false;
    std::size_t runBegin = 0;
    std::size_t runEnd = 0;
    const auto endRun = [&] {
        appendReadRun(text.substr(runBegin, runEnd - runBegin), out);
        copied = runEnd;
        inRun = false;
    };
    const std::size_t decided =
        segmentWords(text, last, numberWords(), [&](const Segment& segment) {
            const std::string_view characters = text.substr(segment.begin, segment.length);
            if (static_cast<unsigned char>(characters[0]) < 0xE0 || !isNumeralSegment(characters)) {
                if (inRun) {
                    endRun();
                }
                return;
            }
            if (!inRun) {
                out.append(text, copied, segment.begin - copied);
                copied = runBegin = segment.begin;
                inRun = true;
            }
            runEnd = segment.begin + segment.length;
            if (runEnd - runBegin >= kMaxRunBytes) {
                endRun();
            }
        });
    if (inRun && last) {
        endRun();
    }
    const std::size_t held = inRun ? runBegin : decided;
    out.append(text, copied, held - copied);
    tail_.hold(text.substr(held));
}

}  // namespace quorrel
