// SPDX-License-Identifier: MIT
// Runs the benchmarks and ends with the core's throughput as a multiple of the
// baseline's on each part of the corpus, so that one run answers whether the
// core keeps its lead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "floating_point_environment.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark (it comes
        // after the single runs and replaces them).
        for (const Run& run : runs) {
            auto rate = run.counters.find("items_per_second");
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && rate != run.counters.end()) {
                ratesByName_[run.run_name.str()] = rate->second.value;
            }
        }
    }

    void PrintRatio(const std::string& name, const std::string& baseline) const {
        auto a = ratesByName_.find(name), b = ratesByName_.find(baseline);
        if (a == ratesByName_.end() || b == ratesByName_.end() || a->second <= 0 || b->second <= 0) return;
        std::printf("%s / %s throughput: %.2fx (%.0f and %.0f evaluations/s)\n", name.c_str(), baseline.c_str(),
                    a->second / b->second, a->second, b->second);
    }

private:
    std::map<std::string, double> ratesByName_;
};

}  // namespace

int main(int argc, char** argv) {
    funkce::ResetFloatingPointEnvironment();
    benchmark::Initialize(&argc, argv);
    // A usage error, as the project's programs report one.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* part : {"all", "succeeding", "failing"}) {
        for (const char* core : {"CoreEvaluation/", "ThrowingCoreEvaluation/"}) {
            reporter.PrintRatio(core + std::string(part), "BaselineEvaluation/" + std::string(part));
        }
    }
    // The software type's cost: the hardware's throughput as a multiple of it.
    reporter.PrintRatio("HardwareTypeEvaluation", "SoftwareTypeEvaluation");
    benchmark::Shutdown();
    return 0;
}
