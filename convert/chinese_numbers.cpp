#include "convert/chinese_numbers.h"

#include <optional>

#include "convert/number_reading.h"
#include "convert/numeral_characters.h"
#include "convert/word_segmentation.h"

namespace quorrel {
namespace {

// A character where a number may begin, or that runs numbers together: a digit, a unit, 负.
bool beginsNumeral(std::string_view text) {
    const NumeralKind kind = numeralAt(text).numeral.kind;
    return isNumeralCore(kind) || kind == NumeralKind::Minus;
}

// The length of the characters of numbers (digits, units, 点, 元 …) that text begins with.
std::size_t numeralStretchLength(std::string_view text) {
    std::size_t length = 0;
    while (numeralAt(text.substr(length)).length != 0) {
        length += 3;
    }
    return length;
}

std::size_t nextCharacter(std::string_view text, std::size_t at) {
    return at + characterLength(text.substr(at));
}

// One pass over the text that a call holds: what it writes and where it stops.
class Pass {
  public:
    Pass(std::string_view text, bool last, bool& inLongRun, std::string& out)
        : text_(text), last_(last), inLongRun_(inLongRun), out_(out) {}

    // Converts as much of the text as is decided; returns where the held tail begins.
    std::size_t run() {
        while (at_ < text_.size()) {
            if (inLongRun_ && !passLongRun()) {
                return at_;
            }
            // No word of the list reaches a numeral from further back than its longest word:
            // the text before that is written as it is. Without a numeral, the next piece may
            // bring one.
            const std::size_t numeral = findNumeral(at_);
            if (numeral == text_.size() && last_) {
                out_.append(text_, at_);
                return at_ = text_.size();
            }
            if (numeral < text_.size() &&
                numeralRunLength(text_.substr(numeral)) > ChineseNumbers::kMaxRunBytes) {
                out_.append(text_, at_, numeral - at_);  // no number, and no word's numeral
                at_ = numeral;
                inLongRun_ = true;
                continue;
            }
            const std::size_t start = wordReach(numeral);
            out_.append(text_, at_, start - at_);
            at_ = start;
            if (numeral == text_.size() || !handleWordsAround(numeral)) {
                return at_;
            }
        }
        return at_;
    }

  private:
    // The first character from which a word of the list may reach the place at: no further
    // back than its longest word, and after any character that is no hanzi (every word is all
    // hanzi; 〇 and CJK punctuation share their lead byte, which only makes the reach longer).
    std::size_t wordReach(std::size_t at) const {
        const std::size_t longest = numberWords().longestWordBytes();
        std::size_t start = at;
        while (start > at_ && at - start < longest) {
            const std::size_t previous = start >= 3 ? start - 3 : 0;
            const auto lead = static_cast<unsigned char>(text_[previous]);
            if (previous < at_ || lead < 0xE3 || lead > 0xE9 || at - previous > longest) {
                break;
            }
            start = previous;
        }
        return start;
    }

    std::size_t findNumeral(std::size_t from) const {
        for (std::size_t at = from; at < text_.size();) {
            const auto lead = static_cast<unsigned char>(text_[at]);
            if (lead >= 0xE0 && lead < 0xF0 && beginsNumeral(text_.substr(at))) {
                return at;
            }
            at = nextCharacter(text_, at);
        }
        return text_.size();
    }

    // Cuts the text from at_ into words as far as the segment that holds numeral, and handles
    // that segment. Returns false where the text ends before that is decided.
    bool handleWordsAround(std::size_t numeral) {
        const std::size_t longest = numberWords().longestWordBytes();
        const std::size_t sliceEnd = std::min(text_.size(), numeral + longest + 3);
        const bool sliceIsLast = last_ && sliceEnd == text_.size();
        std::optional<Segment> holder;
        const std::string_view slice = text_.substr(at_, sliceEnd - at_);
        segmentWords(slice, sliceIsLast, numberWords(), [&](const Segment& segment) {
            if (!holder && at_ + segment.begin + segment.length > numeral) {
                holder = Segment{at_ + segment.begin, segment.length, segment.isWord, segment.word};
            }
        });
        if (!holder) {
            return false;
        }
        out_.append(text_, at_, holder->begin - at_);
        at_ = holder->begin;
        return holder->isWord ? handleWord(*holder) : readAt(at_);
    }

    // A word of the list stays, unless numerals at its end begin a number that reaches past it.
    bool handleWord(const Segment& word) {
        const std::size_t end = word.begin + word.length;
        for (std::size_t at = word.begin; at < end; at = nextCharacter(text_, at)) {
            if (numeralStretchLength(text_.substr(at)) < end - at ||
                !beginsNumeral(text_.substr(at))) {
                continue;
            }
            std::optional<NumberReading> number = readNumber(at);
            if (!number) {
                return false;
            }
            if (at + number->length > end) {
                out_.append(text_, word.begin, at - word.begin);
                out_ += number->digits;
                at_ = at + number->length;
                return true;
            }
        }
        out_.append(text_, word.begin, word.length);
        at_ = end;
        return true;
    }

    // Reads the number at at, or passes its digits and units as text; false where the text
    // ends before that is decided.
    bool readAt(std::size_t at) {
        const std::optional<NumberReading> number = readNumber(at);
        if (!number) {
            return false;
        }
        if (number->length != 0) {
            out_ += number->digits;
            at_ = at + number->length;
            return true;
        }
        const std::size_t run = numeralRunLength(text_.substr(at));
        const std::size_t length = run != 0 ? run : 3;
        out_.append(text_, at, length);
        at_ = at + length;
        return true;
    }

    // The number at at; nullopt while the characters of numbers that the reading looked at reach
    // the end of a piece that is not the last (it looks at no more than kMaxNumeralBytes).
    std::optional<NumberReading> readNumber(std::size_t at) const {
        NumberReading number = readChineseNumber(text_.substr(at));
        if (!last_ && at + number.looked == text_.size()) {
            return std::nullopt;
        }
        return number;
    }

    // Writes the digits and units of a run too long to be a number as they are; false where
    // the text ends inside it.
    bool passLongRun() {
        const std::size_t run = numeralRunLength(text_.substr(at_));
        out_.append(text_, at_, run);
        at_ += run;
        if (at_ == text_.size() && !last_) {
            return false;
        }
        inLongRun_ = false;
        return true;
    }

    std::string_view text_;
    bool last_;
    bool& inLongRun_;
    std::string& out_;
    std::size_t at_ = 0;
};

}  // namespace

void ChineseNumbers::convert(std::string_view piece, bool last, std::string& out) {
    const std::string_view text = tail_.join(piece);
    const std::size_t held = Pass(text, last, inLongRun_, out).run();
    tail_.hold(text.substr(held));
}

}  // namespace quorrel
