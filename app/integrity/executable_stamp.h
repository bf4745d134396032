// The integrity stamp: after linking, the build appends a marker and the SHA-256 of every byte
// before it to the executable; at start-up the program recomputes and compares.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::app {

// content followed by its stamp. A stamp already at the end of content is replaced, so stamping
// again after strip or a rebuild is safe.
std::string withStamp(std::string_view content);

// Whether file ends with a stamp that matches the bytes before it.
bool hasValidStamp(std::string_view file);

}  // namespace quorrel::app
