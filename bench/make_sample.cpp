// Writes a deterministic sample text for the whole-process comparisons.
//
//   make_sample mixed|prose|every-character|arbitrary-bytes|arabic-numbers|chinese-numbers
//               MEGABYTES > file.txt
//
// every-character is UTF-8 with every character of Unicode's first plane and many of the others;
// arbitrary-bytes is not UTF-8 at all, for --encoding gbk.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/number_samples.h"
#include "bench/sample_text.h"

int main(int argc, char** argv) {
    const struct {
        std::string_view name;
        std::string (*make)(std::size_t bytes);
    } kinds[] = {
        {"mixed", quorrel::bench::mixedChineseText},
        {"prose", quorrel::bench::chineseProse},
        {"every-character", quorrel::bench::everyCharacterText},
        {"arbitrary-bytes", quorrel::bench::arbitraryBytes},
        {"arabic-numbers", quorrel::bench::arabicNumberText},
        {"chinese-numbers", quorrel::bench::chineseNumberText},
    };
    for (const auto& kind : kinds) {
        if (argc == 3 && argv[1] == kind.name) {
            const std::size_t bytes = std::strtoul(argv[2], nullptr, 10) << 20;
            const std::string text = kind.make(bytes);
            return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
        }
    }
    std::fputs(
        "usage: make_sample mixed|prose|every-character|arbitrary-bytes|arabic-numbers|"
        "chinese-numbers MEGABYTES\n",
        stderr);
    return 2;
}
