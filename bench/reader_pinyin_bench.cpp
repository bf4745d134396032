// Throughput of reader pinyin (pinyin --phrases) on Chinese prose, at 1 MB and 16 MB, converted in
// pieces of 64 KiB as the command line feeds it. bench/compare_pinyin.sh sets it beside the peers.

#include <benchmark/benchmark.h>

#include "bench/sample_text.h"
#include "convert/reader_pinyin.h"

namespace quorrel {
namespace {

void BM_ReaderPinyin(benchmark::State& state) {
    const std::string text =
        bench::chineseProse(static_cast<std::size_t>(state.range(0)) << 20);
    const auto style = static_cast<PinyinStyle>(state.range(1));
    std::string out;
    for (auto _ : state) {
        ReaderPinyinConverter converter({style, false});
        constexpr std::size_t kPiece = 1 << 16;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = std::min(text.size(), at + kPiece);
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
            out.clear();
            converter.convert(std::string_view(text).substr(at, end - at), end == text.size(), out);
            benchmark::DoNotOptimize(out.data());
            at = end;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ReaderPinyin)
    ->ArgsProduct({{1, 16}, {static_cast<int>(PinyinStyle::Tone),
                             static_cast<int>(PinyinStyle::Bopomofo)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel

BENCHMARK_MAIN();
