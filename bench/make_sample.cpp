// Writes a deterministic sample text for the whole-process comparisons.
//
//   make_sample mixed|prose MEGABYTES > file.txt

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/sample_text.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "mixed") != 0 && std::strcmp(argv[1], "prose") != 0)) {
        std::fputs("usage: make_sample mixed|prose MEGABYTES\n", stderr);
        return 2;
    }
    const std::size_t bytes = std::strtoul(argv[2], nullptr, 10) << 20;
    const std::string text = std::strcmp(argv[1], "mixed") == 0
                                 ? quorrel::bench::mixedChineseText(bytes)
                                 : quorrel::bench::chineseProse(bytes);
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
