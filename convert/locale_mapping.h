// The seam behind modes 1 and 2: a locale mapping in the shape of Windows' LCMapStringA, so that
// a build can put the platform's own call in the place of the project's tables.
#pragma once

#include <cstdint>

namespace quorrel {

// The locale identifier of Chinese as used in the PRC, whose code page is 936.
inline constexpr std::uint32_t kLocaleChinesePrc = 2052;
// The mapping flags that ask for simplified or for traditional characters.
inline constexpr std::uint32_t kMapSimplifiedChinese = 0x02000000;
inline constexpr std::uint32_t kMapTraditionalChinese = 0x04000000;

// locale, flags, source, source length, destination, destination size. Returns the number of
// bytes written, or 0 on failure. Lengths are 64-bit so that no text is too long to pass; a
// wrapper around LCMapStringA would split longer texts at unit boundaries.
using LocaleMapping = std::int64_t (*)(std::uint32_t locale, std::uint32_t flags,
                                       const char* source, std::int64_t sourceLength,
                                       char* destination, std::int64_t destinationSize);

}  // namespace quorrel
