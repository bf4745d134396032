// Reading the process environment.
#pragma once

#include <cstdlib>
#include <string>

namespace quorrel::app {

// The value of an environment variable; empty when it is not set.
inline std::string environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace quorrel::app
