// Throughput of the conversions of numbers as the command line runs them: UTF-8 prose with a
// number every few characters, in pieces of 256 KiB, at 1 MB and 16 MB.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/number_samples.h"
#include "convert/arabic_numbers.h"
#include "convert/chinese_numbers.h"

namespace quorrel {
namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kPiece = 256 << 10;

// The sample is built once, outside the timed loop. Each iteration makes a fresh converter, so no
// state from the last iteration carries over.
template <typename Make>
void runStreaming(benchmark::State& state, std::string (*sample)(std::size_t), Make make) {
    const std::string text = sample(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    std::string out;
    for (auto _ : state) {
        const std::unique_ptr<StreamingConverter> converter = make();
        // Slices are cut at fixed 256 KiB offsets, whatever the UTF-8 boundaries, and all are fed
        // with last false.
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            // Only one slice's output is held at a time, and the buffer's capacity is reused
            // across slices.
            out.clear();
            converter->convert(std::string_view(text).substr(at, kPiece), false, out);
            benchmark::DoNotOptimize(out.data());
        }
        // The empty final call with last true flushes whatever the converter still holds.
        converter->convert({}, true, out);
    }
    // Throughput counts input bytes, not output bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_NumberToChinese(benchmark::State& state) {
    runStreaming(state, bench::arabicNumberText,
                 [] { return std::make_unique<ArabicNumbers>(ArabicNumberTarget::Numerals); });
}
void BM_NumberToAmount(benchmark::State& state) {
    runStreaming(state, bench::arabicNumberText,
                 [] { return std::make_unique<ArabicNumbers>(ArabicNumberTarget::Amounts); });
}
void BM_ChineseToNumber(benchmark::State& state) {
    runStreaming(state, bench::chineseNumberText,
                 [] { return std::make_unique<ChineseNumbers>(); });
}

// The argument is the sample size in megabytes, passed to the sample function times kMegabyte.
#define QUORREL_SIZES ->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_NumberToChinese) QUORREL_SIZES;
BENCHMARK(BM_NumberToAmount) QUORREL_SIZES;
BENCHMARK(BM_ChineseToNumber) QUORREL_SIZES;

}  // namespace
}  // namespace quorrel

BENCHMARK_MAIN();
