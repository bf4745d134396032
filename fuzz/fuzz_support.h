// What the fuzz targets share: a check that reports and aborts, and the reference room's plain
// Unicode codecs.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "reference/plain_unicode.h"

namespace quorrel::fuzzing {

using reference::charactersOfUtf16;
using reference::isValidUtf8WithoutNul;
using reference::scanUtf8;
using reference::utf16Of;
using reference::utf8Of;
using reference::Utf8Scan;

// A broken property is a finding: say which one, then abort so that libFuzzer keeps the input.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace quorrel::fuzzing
