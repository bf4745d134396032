// replaceSubtext with arbitrary arguments against a reference written out from its contract, one
// unit at a time, with no shortcuts.
//
// Input: a flags byte, a start byte, a count byte, then source, target and replacement separated
// by NUL (which no text can hold; later NULs are dropped). Flags: 1 case-sensitive, 2 a count is
// given, 4 the start and 8 the count are taken near the ends of the 64-bit range.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "text/gbk_units.h"
#include "text/replace_subtext.h"

namespace quorrel::fuzzing {
namespace {

char folded(char byte, bool caseSensitive) {
    return !caseSensitive && byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                                        : byte;
}

bool matchesAt(std::string_view source, std::size_t pos, std::string_view target,
               bool caseSensitive) {
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (folded(source[pos + i], caseSensitive) != folded(target[i], caseSensitive)) {
            return false;
        }
    }
    return true;
}

// The bytes before the start are copied. From there the scan walks unit by unit while matches
// are left to replace and the target still fits: at each unit it replaces a match, or copies the
// unit. A lead byte is a unit with the byte after it; a lead byte with nothing after it is
// dropped. Whatever the scan did not reach is copied.
std::string reference(std::string_view source, std::string_view target,
                      std::string_view replacement, bool caseSensitive, std::int64_t start,
                      std::optional<std::int64_t> count) {
    if (target.empty()) {
        return std::string(source);
    }
    std::size_t pos = start > 1 ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                      static_cast<std::uint64_t>(start) - 1, source.size()))
                                : 0;
    std::int64_t left = count && *count >= 0 ? *count : -1;  // -1: no limit
    std::string out(source.substr(0, pos));
    while (pos < source.size()) {
        if (left == 0 || source.size() - pos < target.size()) {
            out += source.substr(pos);
            break;
        }
        if (matchesAt(source, pos, target, caseSensitive)) {
            out += replacement;
            pos += target.size();
            if (left > 0) {
                --left;
            }
        } else if (!gbk::beginsTwoByteUnit(static_cast<unsigned char>(source[pos]))) {
            out += source[pos];
            pos += 1;
        } else if (pos + 1 < source.size()) {
            out += source.substr(pos, 2);
            pos += 2;
        } else {
            break;  // the lone lead byte at the end
        }
    }
    return out;
}

// A small value, or with far set one as far from zero as the range allows, on the same side.
std::int64_t numberFrom(unsigned char byte, bool far) {
    const auto small = static_cast<std::int64_t>(static_cast<std::int8_t>(byte));
    if (!far) {
        return small;
    }
    return small >= 0 ? std::numeric_limits<std::int64_t>::max() - (127 - small)
                      : std::numeric_limits<std::int64_t>::min() + (small + 128);
}

// The next NUL-separated part of rest, its NULs removed if it is the last.
std::string takePart(std::string_view& rest, bool last) {
    std::string part;
    if (last) {
        part = rest;
        std::erase(part, '\0');
        rest = {};
    } else {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return part;
}

}  // namespace
}  // namespace quorrel::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorrel;
    using namespace quorrel::fuzzing;
    if (size < 3) {
        return 0;
    }
    const unsigned flags = data[0];
    const bool caseSensitive = (flags & 1) != 0;
    const std::int64_t start = numberFrom(data[1], (flags & 4) != 0);
    std::optional<std::int64_t> count;
    if ((flags & 2) != 0) {
        count = numberFrom(data[2], (flags & 8) != 0);
    }
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string source = takePart(rest, false);
    const std::string target = takePart(rest, false);
    const std::string replacement = takePart(rest, true);

    const GbkText result =
        replaceSubtext(GbkText::fromBytes(source), GbkText::fromBytes(target),
                       GbkText::fromBytes(replacement), caseSensitive, ScanRange{start, count});
    require(result.bytes() == reference(source, target, replacement, caseSensitive, start, count),
            "replaceSubtext equals the unit-by-unit reference");
    return 0;
}
