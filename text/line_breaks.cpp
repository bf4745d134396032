#include "text/line_breaks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "text/output_buffer.h"

namespace quorrel {
namespace {

// Calls onLineFeed(position, afterCr) for every LF of bytes, in order.
template <typename OnLineFeed>
void forEachLineFeed(std::string_view bytes, OnLineFeed onLineFeed) {
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        const auto* lf =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lf == nullptr) {
            return;
        }
        const auto position = static_cast<std::size_t>(lf - begin);
        onLineFeed(position, position > 0 && lf[-1] == '\r');
        p = lf + 1;
    }
}

// Drops the CR of every CR LF pair for which dropCr(index of the pair) is true.
template <typename DropCr>
GbkText dropCarriageReturns(GbkText text, DropCr dropCr) {
    const std::string_view in = text.bytes();
    if (std::memchr(in.data(), '\r', in.size()) == nullptr) {
        return text;
    }
    std::string out;
    detail::reserveLargeOutput(out, in.size());
    std::size_t copied = 0;
    std::size_t pairIndex = 0;
    forEachLineFeed(in, [&](std::size_t lf, bool afterCr) {
        if (afterCr && dropCr(pairIndex++)) {
            out.append(in.substr(copied, lf - 1 - copied));
            copied = lf;
        }
    });
    out.append(in.substr(copied));
    return detail::assembledText(std::move(out));
}

}  // namespace

GbkText toCrLfLineBreaks(GbkText text, LineBreakForms* forms) {
    const std::string_view in = text.bytes();
    std::string out;
    // Room for a CR before every byte costs address space only, and saves a counting pass.
    detail::reserveLargeOutput(out, 2 * in.size());
    std::size_t copied = 0;
    forEachLineFeed(in, [&](std::size_t lf, bool afterCr) {
        if (forms != nullptr) {
            forms->push_back(!afterCr);
        }
        if (!afterCr) {
            out.append(in.substr(copied, lf - copied)).push_back('\r');
            copied = lf;
        }
    });
    if (copied == 0) {
        return text;  // no bare LF: nothing changes
    }
    out.append(in.substr(copied));
    return detail::assembledText(std::move(out));
}

GbkText toLfLineBreaks(const GbkText& text) {
    return dropCarriageReturns(text, [](std::size_t) { return true; });
}

GbkText restoreLineBreaks(GbkText text, const LineBreakForms& forms) {
    if (std::find(forms.begin(), forms.end(), true) == forms.end()) {
        return text;
    }
    return dropCarriageReturns(
        std::move(text), [&](std::size_t pair) { return pair < forms.size() && forms[pair]; });
}

}  // namespace quorrel
