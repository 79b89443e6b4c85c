// SPDX-License-Identifier: MIT
// Runs every evaluation of a deterministic random corpus through the x87
// unit and through the software type, and reports each case where the two
// give different outcomes: another error kind, or another double (compared
// bit for bit, so that a sign of zero or a last bit hidden by the 15-digit
// text still counts).
//
// The one difference tolerated is the unit's logarithm: fyl2x is not
// correctly rounded (some results in a hundred are one unit off in their
// last extended bit, how many depends on the processor: see --ln-extended), and after the narrowing a few such
// results in a million land on the neighbouring double. Those cases are
// listed, and they fail the run unless they are a logarithm's result one
// double apart.
//
//   extended_types_agree [CASES [SEED]]    exit status 0 when all agree
//   extended_types_agree --ln-extended [CASES [SEED]]
//       compares the two logarithms on random extended values, before any
//       narrowing, and reports how often and how far they differ
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "all_working_types.h"
#include "error_kind.h"
#include "evaluation.h"
#include "floating_point_environment.h"
#include "ln_extended.h"
#include "number_to_text.h"
#include "outcome_comparison.h"
#include "random_texts.h"
#include "text_functions.h"

namespace funkce::differential {
namespace {

constexpr const char* kOperationNames[] = {"square", "sqrt", "ln"};

std::string Describe(const Calculated& outcome, DecimalSeparator separator) {
    if (outcome.error != ErrorKind::kNone) return ClassNameOf(outcome.error);
    char bits[32];
    std::snprintf(bits, sizeof bits, " (%016llx)",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(outcome.value)));
    std::string description = NumberToText(outcome.value, separator);
    description += bits;
    return description;
}

std::string Excerpt(const std::string& text) {
    if (text.size() <= 120) return text;
    std::string excerpt = text.substr(0, 60);
    excerpt += "…(";
    excerpt += std::to_string(text.size());
    excerpt += " bytes)…";
    excerpt += text.substr(text.size() - 40);
    return excerpt;
}

}  // namespace
}  // namespace funkce::differential

int main(int argc, char** argv) {
    using namespace funkce;
    using namespace funkce::differential;
    const bool lnExtended = argc > 1 && std::string_view(argv[1]) == "--ln-extended";
    if (lnExtended) {
        --argc;
        ++argv;
    }
    const long cases = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261215;
    ResetFloatingPointEnvironment();
    if (lnExtended) return CompareExtendedLogarithms(cases, seed);

    constexpr std::size_t kShapes = static_cast<std::size_t>(Shape::kCount);
    std::array<long, kShapes> perShape{}, failedPerShape{}, differentPerShape{};
    long differences = 0, neighbouringLogarithms = 0;
    RandomTexts texts(seed);
    for (long i = 0; i < cases; ++i) {
        const Case c = texts.Next();
        const Calculated hardware = CalculateWith<HardwareExtended>(c.operation, c.text, c.separator);
        const Calculated software = CalculateWith<SoftwareExtended>(c.operation, c.text, c.separator);
        const auto shape = static_cast<std::size_t>(c.shape);
        ++perShape[shape];
        if (hardware.error != ErrorKind::kNone) ++failedPerShape[shape];
        const Comparison comparison = Compare(c.operation, hardware, software);
        if (comparison == Comparison::kSame) continue;
        ++differentPerShape[shape];
        const bool tolerated = comparison == Comparison::kNeighbouringLogarithm;
        if (tolerated ? ++neighbouringLogarithms <= 50 : ++differences <= 20) {
            std::printf("%s #%ld (%s, %s, separator '%.*s'): \"%s\"\n  hardware %s\n  software %s\n",
                        tolerated ? "neighbouring logarithm" : "DIFFERENT", i, NameOf(c.shape),
                        kOperationNames[static_cast<int>(c.operation)], static_cast<int>(c.separator.Utf8().size()),
                        c.separator.Utf8().data(), Excerpt(c.text).c_str(), Describe(hardware, c.separator).c_str(),
                        Describe(software, c.separator).c_str());
        }
    }

    std::printf("%-18s %10s %10s %10s\n", "shape", "cases", "errors", "different");
    for (std::size_t s = 0; s < kShapes; ++s) {
        std::printf("%-18s %10ld %10ld %10ld\n", NameOf(static_cast<Shape>(s)), perShape[s], failedPerShape[s],
                    differentPerShape[s]);
    }
    std::printf("%ld cases (seed %llu): %ld different, %ld logarithms one double apart\n", cases,
                static_cast<unsigned long long>(seed), differences, neighbouringLogarithms);
    return differences == 0 ? 0 : 1;
}
