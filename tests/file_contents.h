// Whole files in the tests that look at what a process read and wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace quorrel::testing_support {

// Read in blocks: byte by byte, a sanitizer build takes seconds over a file of 28 MB.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

inline void writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace quorrel::testing_support
