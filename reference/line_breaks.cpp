#include "reference/line_breaks.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quorrel::reference {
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

// Drops the CR of every CR LF pair for which dropCr(index of the pair) is true. Works in the
// text's own buffer, moving each stretch left over the CRs dropped before it.
template <typename DropCr>
GbkText dropCarriageReturns(GbkText text, DropCr dropCr) {
    if (std::memchr(text.bytes().data(), '\r', text.size()) == nullptr) {
        return text;
    }
    std::string bytes = std::move(text).takeBytes();
    char* data = bytes.data();
    std::size_t kept = 0;    // bytes before this are final
    std::size_t copied = 0;  // bytes before this have been moved
    std::size_t pairIndex = 0;
    forEachLineFeed(bytes, [&](std::size_t lf, bool afterCr) {
        if (afterCr && dropCr(pairIndex++)) {
            std::memmove(data + kept, data + copied, lf - 1 - copied);
            kept += lf - 1 - copied;
            copied = lf;
        }
    });
    std::memmove(data + kept, data + copied, bytes.size() - copied);
    bytes.resize(kept + bytes.size() - copied);
    return GbkText::fromBytes(std::move(bytes));
}

}  // namespace

GbkText toCrLfLineBreaks(GbkText text, LineBreakForms* forms) {
    std::vector<std::size_t> bareLineFeeds;
    forEachLineFeed(text.bytes(), [&](std::size_t lf, bool afterCr) {
        if (forms != nullptr) {
            forms->push_back(!afterCr);
        }
        if (!afterCr) {
            bareLineFeeds.push_back(lf);
        }
    });
    if (bareLineFeeds.empty()) {
        return text;
    }
    // In the text's own buffer: from the end backwards, each stretch moves right by the CRs
    // still to be inserted before it.
    std::string bytes = std::move(text).takeBytes();
    std::size_t end = bytes.size();
    bytes.resize(end + bareLineFeeds.size());
    char* data = bytes.data();
    std::size_t shift = bareLineFeeds.size();
    for (auto lf = bareLineFeeds.rbegin(); lf != bareLineFeeds.rend(); ++lf) {
        std::memmove(data + *lf + shift, data + *lf, end - *lf);
        data[*lf + --shift] = '\r';
        end = *lf;
    }
    return GbkText::fromBytes(std::move(bytes));
}

GbkText toLfLineBreaks(GbkText text) {
    return dropCarriageReturns(std::move(text), [](std::size_t) { return true; });
}

GbkText restoreLineBreaks(GbkText text, const LineBreakForms& forms) {
    if (std::find(forms.begin(), forms.end(), true) == forms.end()) {
        return text;
    }
    return dropCarriageReturns(
        std::move(text), [&](std::size_t pair) { return pair < forms.size() && forms[pair]; });
}

}  // namespace quorrel::reference
