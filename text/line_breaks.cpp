#include "text/line_breaks.h"

#include <cstring>
#include <string>

namespace quorrel {
namespace {

// Calls onLineFeed(position, afterCr) for every LF of bytes, in order.
template <typename OnLineFeed>
void forEachLineFeed(std::string_view bytes, OnLineFeed onLineFeed) {
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (lf == nullptr) {
            return;
        }
        const auto position = static_cast<std::size_t>(lf - begin);
        onLineFeed(position, position > 0 && lf[-1] == '\r');
        p = lf + 1;
    }
}

}  // namespace

GbkText toCrLfLineBreaks(const GbkText& text, LineBreakForms* forms) {
    const std::string_view in = text.bytes();
    std::string out;
    out.reserve(in.size());
    std::size_t copied = 0;
    forEachLineFeed(in, [&](std::size_t lf, bool afterCr) {
        if (forms != nullptr) {
            forms->push_back(!afterCr);
        }
        if (!afterCr) {
            out.append(in.substr(copied, lf - copied)).append("\r");
            copied = lf;
        }
    });
    out.append(in.substr(copied));
    return GbkText::fromBytes(std::move(out));
}

namespace {

// Drops the CR of every CR LF pair for which dropCr(index of the pair) is true.
template <typename DropCr>
GbkText dropCarriageReturns(const GbkText& text, DropCr dropCr) {
    const std::string_view in = text.bytes();
    std::string out;
    out.reserve(in.size());
    std::size_t copied = 0;
    std::size_t pairIndex = 0;
    forEachLineFeed(in, [&](std::size_t lf, bool afterCr) {
        if (afterCr && dropCr(pairIndex++)) {
            out.append(in.substr(copied, lf - 1 - copied));
            copied = lf;
        }
    });
    out.append(in.substr(copied));
    return GbkText::fromBytes(std::move(out));
}

}  // namespace

GbkText toLfLineBreaks(const GbkText& text) {
    return dropCarriageReturns(text, [](std::size_t) { return true; });
}

GbkText restoreLineBreaks(const GbkText& text, const LineBreakForms& forms) {
    return dropCarriageReturns(
        text, [&](std::size_t pair) { return pair < forms.size() && forms[pair]; });
}

}  // namespace quorrel
