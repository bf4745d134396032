// The command line's conversion of a whole input at once: the definition that the streaming
// pipeline (chunked_conversion.h), which quorrel-convert runs, is held to by tests and fuzzing.
#pragma once

#include <string>

#include "cli/command_line.h"

namespace quorrel::cli {

// Decodes bytes (UTF-8, or code page 936 taken as it is), turns every line break into CR LF,
// runs the command, gives each line break its old form back and encodes the result the way the
// input came. Throws EncodingError or EmbeddedNulError for input it cannot take.
std::string convertBytes(std::string bytes, const Command& command, Encoding encoding);

}  // namespace quorrel::cli
