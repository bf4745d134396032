// Conversion by words: throughput of s2t and t2s by phrases and of a regional mode on prose, at
// 1 MB and 16 MB, and what making a conversion costs before its first character (its tables are
// constant data; nothing is built at start-up).

#include <benchmark/benchmark.h>

#include "bench/sample_text.h"
#include "convert/phrase_conversion.h"

namespace quorrel {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;

const std::string& simplifiedProse(std::size_t megabytes) {
    static const std::string small = bench::chineseProse(1 * kMegabyte);
    static const std::string large = bench::chineseProse(16 * kMegabyte);
    return megabytes == 1 ? small : large;
}

const std::string& traditionalProse(std::size_t megabytes) {
    static const std::string small = convertWhole(*makePhraseConversion("s2t"), simplifiedProse(1));
    static const std::string large =
        convertWhole(*makePhraseConversion("s2t"), simplifiedProse(16));
    return megabytes == 1 ? small : large;
}

void runPhrases(benchmark::State& state, const char* configuration, const std::string& text) {
    // In pieces as the command line reads them, through one converter.
    constexpr std::size_t kPiece = 256 << 10;
    std::string out;
    for (auto _ : state) {
        const std::unique_ptr<StreamingConverter> converter = makePhraseConversion(configuration);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = std::min(text.size(), at + kPiece);
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
            out.clear();
            converter->convert(std::string_view(text).substr(at, end - at), end == text.size(),
                               out);
            benchmark::DoNotOptimize(out.data());
            at = end;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_PhrasesS2t(benchmark::State& state) {
    runPhrases(state, "s2t", simplifiedProse(static_cast<std::size_t>(state.range(0))));
}
void BM_PhrasesT2s(benchmark::State& state) {
    runPhrases(state, "t2s", traditionalProse(static_cast<std::size_t>(state.range(0))));
}
void BM_PhrasesS2twp(benchmark::State& state) {
    runPhrases(state, "s2twp", simplifiedProse(static_cast<std::size_t>(state.range(0))));
}

// A converter made and run on one short sentence: all that start-up adds for the tables.
void BM_PhrasesStartUp(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<StreamingConverter> converter = makePhraseConversion("s2twp");
        std::string out;
        converter->convert("头发和鼠标", true, out);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_PhrasesS2t)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhrasesT2s)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhrasesS2twp)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhrasesStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrel
