// Throughput of the core operations on large texts. Each runs at 1 MB and 16 MB so that the two
// times show whether the cost grows linearly.

#include <benchmark/benchmark.h>

#include "bench/sample_text.h"
#include "convert/chinese_script.h"
#include "convert/delete_spaces.h"
#include "convert/numerals.h"
#include "convert/text_to_pinyin.h"
#include "text/encoding.h"
#include "text/replace_subtext.h"

namespace quorrel {
namespace {

// One mebibyte, 1,048,576 bytes; the benchmark arguments 1 and 16 are multiples of it.
constexpr std::size_t kMegabyte = 1 << 20;

// Both texts are converted to GBK once, on the first call, so that conversion stays out of every
// timed loop; any argument other than 1 gets the 16 MiB text.
const GbkText& mixedText(std::size_t megabytes) {
    static const GbkText small = toGbkText(bench::mixedChineseText(1 * kMegabyte));
    static const GbkText large = toGbkText(bench::mixedChineseText(16 * kMegabyte));
    return megabytes == 1 ? small : large;
}

// Times only convert on the shared text; DoNotOptimize keeps the unused result from being dropped,
// and throughput is counted in GBK input bytes per iteration.
template <typename Convert>
void runConversion(benchmark::State& state, Convert convert) {
    const GbkText& text = mixedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto result = convert(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Removes each single-byte space, the replacement being a default-constructed text.
void BM_ReplaceSubtext(benchmark::State& state) {
    const GbkText space = GbkText::fromBytes(" ");
    runConversion(state, [&](const GbkText& t) { return replaceSubtext(t, space, {}, true); });
}
// The target is two double-byte GBK characters, four bytes, against the single byte of the space
// case above.
void BM_ReplaceSubtextTwoByteTarget(benchmark::State& state) {
    const GbkText target = toGbkText("行长");
    const GbkText replacement = toGbkText("x");
    runConversion(state,
                  [&](const GbkText& t) { return replaceSubtext(t, target, replacement, true); });
}
void BM_DigitsToOrdinaryNumerals(benchmark::State& state) {
    runConversion(state, digitsToOrdinaryNumerals);
}
void BM_OrdinaryNumeralsToDigits(benchmark::State& state) {
    runConversion(state, ordinaryNumeralsToDigits);
}
void BM_DigitsToFinancialNumerals(benchmark::State& state) {
    runConversion(state, digitsToFinancialNumerals);
}
void BM_FinancialNumeralsToDigits(benchmark::State& state) {
    runConversion(state, financialNumeralsToDigits);
}
void BM_TextToPinyin(benchmark::State& state) {
    runConversion(state, [](const GbkText& t) { return textToPinyin(t); });
}
void BM_TraditionalToSimplified(benchmark::State& state) {
    runConversion(state, [](const GbkText& t) { return traditionalToSimplified(t); });
}
void BM_SimplifiedToTraditional(benchmark::State& state) {
    runConversion(state, [](const GbkText& t) { return simplifiedToTraditional(t); });
}
void BM_DeleteSpaces(benchmark::State& state) { runConversion(state, deleteSpaces); }

// The UTF-8 sample is made once outside the loop, sized in MiB by state.range(0), so 16 asks for
// 16,777,216 bytes; throughput counts UTF-8 bytes, three per common Chinese character against two
// in GBK, so it does not compare directly with runConversion's figures.
void runEncoding(benchmark::State& state, std::string (*sample)(std::size_t)) {
    const std::string utf8 = sample(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    for (auto _ : state) {
        GbkText text = toGbkText(utf8);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(utf8.size()));
}
void BM_EncodeUtf8(benchmark::State& state) { runEncoding(state, bench::mixedChineseText); }
void BM_EncodeUtf8Prose(benchmark::State& state) { runEncoding(state, bench::chineseProse); }
// Decodes the shared GBK texts back to UTF-8, so its throughput is in GBK bytes.
void BM_DecodeUtf8(benchmark::State& state) {
    runConversion(state, [](const GbkText& t) { return toUtf8(t); });
}

// Each benchmark runs once at 1 and once at 16, timed in milliseconds.
#define QUORREL_SIZES ->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReplaceSubtext) QUORREL_SIZES;
BENCHMARK(BM_ReplaceSubtextTwoByteTarget) QUORREL_SIZES;
BENCHMARK(BM_DeleteSpaces) QUORREL_SIZES;
BENCHMARK(BM_DigitsToOrdinaryNumerals) QUORREL_SIZES;
BENCHMARK(BM_OrdinaryNumeralsToDigits) QUORREL_SIZES;
BENCHMARK(BM_DigitsToFinancialNumerals) QUORREL_SIZES;
BENCHMARK(BM_FinancialNumeralsToDigits) QUORREL_SIZES;
BENCHMARK(BM_TextToPinyin) QUORREL_SIZES;
BENCHMARK(BM_TraditionalToSimplified) QUORREL_SIZES;
BENCHMARK(BM_SimplifiedToTraditional) QUORREL_SIZES;
BENCHMARK(BM_EncodeUtf8) QUORREL_SIZES;
BENCHMARK(BM_EncodeUtf8Prose) QUORREL_SIZES;
BENCHMARK(BM_DecodeUtf8) QUORREL_SIZES;

}  // namespace
}  // namespace quorrel

// Supplies main, which parses Google Benchmark's command-line flags and runs every registered
// benchmark.
BENCHMARK_MAIN();
