// quorrel-convert as a whole process on large files: its time, and its peak resident memory,
// which must stay the same whatever the size of the input (counter peak_rss_mib).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/sample_text.h"

extern char** environ;

namespace quorrel {
namespace {

// A file of mixed Chinese text of the given size in MiB under /tmp, made on first use and
// removed at exit.
const std::string& sampleFile(std::size_t mebibytes) {
    static std::map<std::size_t, std::string> paths;
    std::string& path = paths[mebibytes];
    if (path.empty()) {
        if (paths.size() == 1) {
            std::atexit([] {
                for (const auto& [size, made] : paths) {
                    std::remove(made.c_str());
                }
            });
        }
        path = "/tmp/quorrel-cli-bench-" + std::to_string(::getpid()) + "-" +
               std::to_string(mebibytes);
        // Sixteen MiB at a time, so that the generator never holds the whole file.
        const std::string block = bench::mixedChineseText(std::size_t{16} << 20);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) {
            throw std::runtime_error("cannot write " + path);
        }
        std::size_t left = mebibytes << 20;
        for (; left >= block.size(); left -= block.size()) {
            std::fwrite(block.data(), 1, block.size(), file);
        }
        // The rest of the size, ending after a whole character.
        while (left > 0 && (static_cast<unsigned char>(block[left]) & 0xC0) == 0x80) {
            --left;
        }
        std::fwrite(block.data(), 1, left, file);
        std::fclose(file);
    }
    return path;
}

// Runs quorrel-convert MODE FILE with its output thrown away; returns its peak resident
// memory in KiB. It runs under /usr/bin/time, a small process that forks it: a child spawned
// straight from this large one would report this one's peak as its own.
long runProcess(const char* mode, const std::string& file) {
    const std::string report = file + ".rss";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"/usr/bin/time",      "-f", "%M",         "-o",   report.c_str(),
                          QUORREL_CONVERT_PATH, mode, file.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
        throw std::runtime_error("cannot start /usr/bin/time");
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("quorrel-convert failed");
    }
    long peak = 0;
    std::FILE* in = std::fopen(report.c_str(), "r");
    const bool read = in != nullptr && std::fscanf(in, "%ld", &peak) == 1;
    if (in != nullptr) {
        std::fclose(in);
    }
    if (!read) {
        throw std::runtime_error("no peak memory from /usr/bin/time");
    }
    std::remove(report.c_str());
    return peak;
}

void runConvert(benchmark::State& state, const char* mode) {
    const auto mebibytes = static_cast<std::size_t>(state.range(0));
    const std::string& file = sampleFile(mebibytes);
    long peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, runProcess(mode, file));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(mebibytes << 20));
    state.counters["peak_rss_mib"] = static_cast<double>(peak) / 1024;
}

void BM_ConvertFileS2t(benchmark::State& state) { runConvert(state, "s2t"); }
void BM_ConvertFilePinyin(benchmark::State& state) { runConvert(state, "pinyin"); }
void BM_ConvertFileDigitsToFinancial(benchmark::State& state) {
    runConvert(state, "digits-to-financial");
}

#define QUORREL_FILE_SIZES \
    ->Arg(20)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)
BENCHMARK(BM_ConvertFileS2t) QUORREL_FILE_SIZES;
BENCHMARK(BM_ConvertFilePinyin) QUORREL_FILE_SIZES;
BENCHMARK(BM_ConvertFileDigitsToFinancial) QUORREL_FILE_SIZES;

}  // namespace
}  // namespace quorrel

BENCHMARK_MAIN();
