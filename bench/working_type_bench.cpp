// SPDX-License-Identifier: MIT
// Evaluations per second with each working type on the same corpus: the x87
// unit (where the target has it) and the software type, which other targets
// compute with. Also the slowest single evaluation of the corpus in software,
// which bounds the wait after a press of the button there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "all_working_types.h"
#include "corpus.h"
#include "evaluation.h"

namespace funkce::bench {
namespace {

template <class Extended>
void EvaluationWith(benchmark::State& state) {
    const std::vector<Evaluation>& corpus = Corpus();
    for (auto _ : state) {
        for (const auto& evaluation : corpus) {
            EvaluationOutcome outcome = TryEvaluateWith<Extended>(*OperationAtIndex(evaluation.functionIndex),
                                                                  evaluation.text, DecimalSeparator::Point());
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.size()));
}

// Each evaluation is timed alone, its fastest of several runs counting; the
// slowest evaluation's time is reported in microseconds.
void SlowestSingleSoftwareEvaluation(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& evaluation : Corpus()) {
            auto fastest = Clock::duration::max();
            for (int run = 0; run < 20; ++run) {
                const auto start = Clock::now();
                EvaluationOutcome outcome = TryEvaluateWith<SoftwareExtended>(
                    *OperationAtIndex(evaluation.functionIndex), evaluation.text, DecimalSeparator::Point());
                benchmark::DoNotOptimize(outcome);
                fastest = std::min(fastest, Clock::now() - start);
            }
            slowest = std::max(slowest, std::chrono::duration<double, std::micro>(fastest).count());
        }
    }
    state.counters["slowest_us"] = slowest;
}

}  // namespace

#if FUNKCE_HAS_HARDWARE_EXTENDED
BENCHMARK(EvaluationWith<HardwareExtended>)->Name("HardwareTypeEvaluation");
#endif
BENCHMARK(EvaluationWith<SoftwareExtended>)->Name("SoftwareTypeEvaluation");
BENCHMARK(SlowestSingleSoftwareEvaluation)->Iterations(3);

}  // namespace funkce::bench
