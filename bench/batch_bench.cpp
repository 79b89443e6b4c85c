// SPDX-License-Identifier: MIT
// funkce-eval --batch as a script runs it: a whole process fed through a
// pipe. Besides the time, the memory: the process's peak resident set, which
// must stay near the longest line (its answer, which repeats it, is streamed)
// plus a small working set, whatever follows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "child_process.h"
#include "corpus.h"

namespace funkce::bench {

namespace {

using testing::ChildProcess;
using testing::StandardOutput;

constexpr std::chrono::minutes kPatience{20};

// `lines` lines cycling through the corpus.
std::string CorpusLines(int lines) {
    std::string contents;
    const auto& corpus = Corpus();
    for (int line = 0; line < lines; ++line) {
        const Evaluation& evaluation = corpus[static_cast<std::size_t>(line) % corpus.size()];
        contents += static_cast<char>('0' + evaluation.functionIndex);
        contents += '\t';
        contents += evaluation.text;
        contents += '\n';
    }
    return contents;
}

// Runs funkce-eval --batch (with `options` besides) with its output
// discarded, feeding it `feed` (called with the process to write to), and
// reports its peak memory.
template <class Feed>
void RunBatchProcess(benchmark::State& state, long long lines, Feed feed, std::vector<std::string> options = {}) {
    try {
        long peakKiB = 0, lastKiB = 0;
        std::vector<std::string> arguments = {"--batch", "--separator", "."};
        arguments.insert(arguments.end(), options.begin(), options.end());
        for (auto _ : state) {
            ChildProcess batch(FUNKCE_EVAL_PATH, arguments, StandardOutput::kDiscarded);
            feed(batch);
            // All but the last pipeful has been answered: the peak is known.
            peakKiB = std::max(peakKiB, batch.MemoryKiB("VmHWM").value_or(0));
            lastKiB = batch.MemoryKiB("VmRSS").value_or(0);
            const testing::Outcome outcome = batch.Finish("", kPatience);
            if (outcome.exitStatus < 0 || outcome.exitStatus > 2) {
                return state.SkipWithError(("funkce-eval --batch failed: " + outcome.err).c_str());
            }
        }
        state.SetItemsProcessed(state.iterations() * lines);
        state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
        state.counters["final_rss_MiB"] = static_cast<double>(lastKiB) / 1024.0;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void BatchProcess(benchmark::State& state) {
    constexpr int kLines = 200'000;
    static const std::string input = CorpusLines(kLines);
    RunBatchProcess(state, kLines, [](ChildProcess& batch) { batch.Write(input); });
}

// The same answers as JSON Lines: within twice the time of the plain answers.
void BatchProcessJson(benchmark::State& state) {
    constexpr int kLines = 200'000;
    static const std::string input = CorpusLines(kLines);
    RunBatchProcess(state, kLines, [](ChildProcess& batch) { batch.Write(input); }, {"--json"});
}

// Many short lines: the memory must not grow with the input.
void BatchMemoryShortLines(benchmark::State& state) {
    constexpr int kBlockLines = 100'000;
    const long long blocks = state.range(0) / kBlockLines;
    static const std::string block = CorpusLines(kBlockLines);
    RunBatchProcess(state, blocks * kBlockLines, [&](ChildProcess& batch) {
        for (long long i = 0; i < blocks; ++i) batch.Write(block);
    });
}

// One long line that does not convert (its answer repeats it), then empty
// lines, each answered with a malformed-line error: the memory of the long
// line must be given back, and the answers must not gather.
void BatchMemoryLongLineThenEmptyLines(benchmark::State& state) {
    const long long lineMegabytes = state.range(0), emptyLines = state.range(1);
    static const std::string digits(1 << 20, '1'), newlines(1 << 20, '\n');
    RunBatchProcess(state, 1 + emptyLines, [&](ChildProcess& batch) {
        batch.Write("0\t");
        for (long long i = 0; i < lineMegabytes; ++i) batch.Write(digits);
        batch.Write("\n");
        for (auto left = static_cast<std::size_t>(emptyLines); left > 0;) {
            const std::size_t chunk = std::min(left, newlines.size());
            batch.Write(std::string_view(newlines).substr(0, chunk));
            left -= chunk;
        }
    });
    state.counters["longest_line_MiB"] = static_cast<double>(lineMegabytes);
}

}  // namespace

BENCHMARK(BatchProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BatchProcessJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BatchMemoryShortLines)->Arg(30'000'000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BatchMemoryLongLineThenEmptyLines)
    ->Args({100, 100'000'000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace funkce::bench
