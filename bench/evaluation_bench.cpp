// SPDX-License-Identifier: MIT
// Evaluations per second through the calculation core, and through the plain
// library way of doing about the same, on the same corpus: all of it, and
// apart the evaluations that succeed and those that fail. The core is measured
// both through its bulk path (failures as values, as funkce-eval --batch uses
// it) and through the window's path, where every failure is a thrown error.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "corpus.h"
#include "errors.h"
#include "evaluation.h"

namespace funkce::bench {

namespace {

enum class Part { kAll, kSucceeding, kFailing };

bool Fails(const Evaluation& evaluation) {
    return TryEvaluate(*OperationAtIndex(evaluation.functionIndex), evaluation.text, DecimalSeparator::Point()).error !=
           ErrorKind::kNone;
}

std::vector<Evaluation> CorpusPart(Part part) {
    std::vector<Evaluation> evaluations;
    for (const auto& evaluation : Corpus()) {
        if (part == Part::kAll || Fails(evaluation) == (part == Part::kFailing)) {
            evaluations.push_back(evaluation);
        }
    }
    return evaluations;
}

void CoreEvaluation(benchmark::State& state, Part part) {
    const std::vector<Evaluation> corpus = CorpusPart(part);
    for (auto _ : state) {
        for (const auto& evaluation : corpus) {
            EvaluationOutcome outcome =
                TryEvaluate(*OperationAtIndex(evaluation.functionIndex), evaluation.text, DecimalSeparator::Point());
            benchmark::DoNotOptimize(outcome);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.size()));
}

void ThrowingCoreEvaluation(benchmark::State& state, Part part) {
    const std::vector<Evaluation> corpus = CorpusPart(part);
    TTextFunction selectedFunction = nullptr;
    for (auto _ : state) {
        for (const auto& evaluation : corpus) {
            try {
                std::string text =
                    Evaluate(selectedFunction, evaluation.functionIndex, evaluation.text, DecimalSeparator::Point());
                benchmark::DoNotOptimize(text);
            } catch (const Exception& error) {
                benchmark::DoNotOptimize(error.Message().data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.size()));
}

// The obvious way: the C library reads the text and writes the result.
std::string BaselineEvaluate(int index, const std::string& text) {
    char* end;
    errno = 0;
    long double x = std::strtold(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) {
        return "'" + text + "' is not a valid floating point value";
    }
    long double y = index == 0 ? x * x : index == 1 ? std::sqrt(x) : std::log(x);
    double result = static_cast<double>(y);
    if (!std::isfinite(result)) return "Floating point error";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(result));
    return buffer;
}

void BaselineEvaluation(benchmark::State& state, Part part) {
    const std::vector<Evaluation> corpus = CorpusPart(part);
    for (auto _ : state) {
        for (const auto& evaluation : corpus) {
            std::string text = BaselineEvaluate(evaluation.functionIndex, evaluation.text);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus.size()));
}

}  // namespace

BENCHMARK_CAPTURE(CoreEvaluation, all, Part::kAll);
BENCHMARK_CAPTURE(ThrowingCoreEvaluation, all, Part::kAll);
BENCHMARK_CAPTURE(BaselineEvaluation, all, Part::kAll);
BENCHMARK_CAPTURE(CoreEvaluation, succeeding, Part::kSucceeding);
BENCHMARK_CAPTURE(BaselineEvaluation, succeeding, Part::kSucceeding);
BENCHMARK_CAPTURE(CoreEvaluation, failing, Part::kFailing);
BENCHMARK_CAPTURE(ThrowingCoreEvaluation, failing, Part::kFailing);
BENCHMARK_CAPTURE(BaselineEvaluation, failing, Part::kFailing);

}  // namespace funkce::bench
