// The locale mapping behind modes 1 and 2, in the shape of Windows' LCMapStringA so that a
// Windows build can put the real call in its place.
#pragma once

#include <cstdint>

namespace quorrel {

inline constexpr std::uint32_t kLocaleChinesePrc = 2052;
inline constexpr std::uint32_t kMapSimplifiedChinese = 0x02000000;
inline constexpr std::uint32_t kMapTraditionalChinese = 0x04000000;

// locale, flags, source, source length, destination, destination size. Returns the number of
// bytes written, or 0 on failure. Lengths are 64-bit so that no text is too long to pass; a
// wrapper around LCMapStringA would split longer texts at unit boundaries.
using LocaleMapping = std::int64_t (*)(std::uint32_t locale, std::uint32_t flags,
                                       const char* source, std::int64_t sourceLength,
                                       char* destination, std::int64_t destinationSize);

// Our own mapping for locale 2052 with one of the two flags above: code page 936 text is read in
// the units replaceSubtext uses, each two-byte character is written as its counterpart in the
// other script, and every other unit (single bytes, characters without a counterpart, the
// four-byte sequences of the encoding boundary) is copied as it is; the length never changes.
// With destinationSize 0 it returns the size needed and writes nothing. It fails, writing
// nothing, for another locale or flag, a negative length, or a destination that is too small.
std::int64_t mapChineseScript(std::uint32_t locale, std::uint32_t flags, const char* source,
                              std::int64_t sourceLength, char* destination,
                              std::int64_t destinationSize);

}  // namespace quorrel
