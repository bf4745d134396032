#include "convert/chinese_script.h"

#include <cstring>
#include <string>

namespace quorrel {
namespace {

GbkText mapScript(const GbkText& text, std::uint32_t flag, LocaleMapping mapping) {
    const auto n = static_cast<std::int64_t>(text.size());
    // The destination starts as n spaces for the mapping to overwrite.
    std::string destination(text.size(), ' ');
    const std::int64_t written =
        mapping(kLocaleChinesePrc, flag, text.bytes().data(), n, destination.data(), n);
    // The mapping belongs to the platform: a result it reports short, or one with a NUL in it,
    // is not taken.
    if (written != n || std::memchr(destination.data(), '\0', destination.size()) != nullptr) {
        return text;
    }
    return detail::assembledText(std::move(destination));
}

}  // namespace

GbkText traditionalToSimplified(const GbkText& text, LocaleMapping mapping) {
    return mapScript(text, kMapSimplifiedChinese, mapping);
}

GbkText simplifiedToTraditional(const GbkText& text, LocaleMapping mapping) {
    return mapScript(text, kMapTraditionalChinese, mapping);
}

}  // namespace quorrel
