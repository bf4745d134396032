// The reference for the command line's streaming of the window's conversions: the whole input
// converted at once, by the window's own steps. The streaming pipeline (cli/streaming_conversion.h)
// is held to this by tests/streaming_conversion_test.cpp and the convert_bytes fuzzer.
#pragma once

#include <string>

#include "cli/window_conversions.h"
#include "text/encoding.h"

namespace quorrel::reference {

// Decodes bytes (UTF-8, or code page 936 taken as it is), for a conversion that pairs bytes turns
// every line break into CR LF, converts, gives each line break its old form back and encodes the
// result the way the input came. Throws EncodingError or EmbeddedNulError for input it cannot
// take.
std::string convertBytes(std::string bytes, const cli::WindowConversion& conversion,
                         Encoding encoding);

}  // namespace quorrel::reference
