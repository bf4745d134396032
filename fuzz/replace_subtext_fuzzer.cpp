// replaceSubtext with arbitrary arguments against the reference written out from its contract,
// one unit at a time, with no shortcuts (reference/replace_subtext.h).
//
// Input: a flags byte, a start byte, then source, target and replacement separated by NUL (which
// no text can hold; later NULs are dropped). Flags: 1 case-sensitive, 4 the start is taken near
// the ends of the 64-bit range. The count is the reference's alone; its table tests hold it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "reference/replace_subtext.h"
#include "text/replace_subtext.h"

namespace quorrel::fuzzing {
namespace {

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
    if (size < 2) {
        return 0;
    }
    const unsigned flags = data[0];
    const bool caseSensitive = (flags & 1) != 0;
    const std::int64_t start = numberFrom(data[1], (flags & 4) != 0);
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::string source = takePart(rest, false);
    const std::string target = takePart(rest, false);
    const std::string replacement = takePart(rest, true);

    const GbkText s = GbkText::fromBytes(source);
    const GbkText t = GbkText::fromBytes(target);
    const GbkText r = GbkText::fromBytes(replacement);
    require(
        replaceSubtext(s, t, r, caseSensitive) == reference::replaceSubtext(s, t, r, caseSensitive),
        "replaceSubtext equals the unit-by-unit reference");
    // A scan from a start walks the units from there as a scan of the text after it would: so
    // the reference's start is held to the program's scan of the rest.
    const std::size_t before = start > 1
                                   ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                         static_cast<std::uint64_t>(start) - 1, source.size()))
                                   : 0;
    const GbkText after = GbkText::fromBytes(source.substr(before));
    require(reference::replaceSubtext(s, t, r, caseSensitive, {start, std::nullopt}).bytes() ==
                source.substr(0, before) +
                    std::string(replaceSubtext(after, t, r, caseSensitive).bytes()),
            "a scan from a start keeps what is before it and scans the rest as a whole text");
    return 0;
}
