// SPDX-License-Identifier: MIT
// Every corpus line against its committed answer, with both separators and on
// each working type of the build. Unlike the comparison of the two types, this
// catches a fault in what they share: the reading's and the formatting's
// templates.
#include <gtest/gtest.h>

#include <algorithm>

#include "all_working_types.h"
#include "corpus_answers.h"

namespace funkce::corpus {
namespace {

// After parsing, `expected` holds no comment lines, so entry i answers corpus line i.
struct GoldenFiles {
    std::vector<std::string> corpus;
    std::vector<ExpectedAnswer> expected;
};

// Both files are read and parsed once, on the first call. A missing file or a malformed answers
// file leaves its vector empty, and the test's assertions then report it.
const GoldenFiles& Files() {
    static const GoldenFiles files = [] {
        GoldenFiles read;
        const auto corpus = ReadLines(FUNKCE_CORPUS_DIR "/evaluations.tsv");
        const auto expected = ReadLines(FUNKCE_CORPUS_DIR "/expected_answers.tsv");
        if (corpus) read.corpus = *corpus;
        if (expected) read.expected = ParseExpectedAnswers(*expected).value_or(std::vector<ExpectedAnswer>{});
        return read;
    }();
    return files;
}

// The fixture is empty; TYPED_TEST_SUITE instantiates the test once for each working type.
template <class Extended>
class GoldenAnswers : public ::testing::Test {};

#if FUNKCE_HAS_HARDWARE_EXTENDED
using WorkingTypes = ::testing::Types<HardwareExtended, SoftwareExtended>;
#else
using WorkingTypes = ::testing::Types<SoftwareExtended>;
#endif
TYPED_TEST_SUITE(GoldenAnswers, WorkingTypes);

TYPED_TEST(GoldenAnswers, EveryCorpusLineWithEitherSeparator) {
    const GoldenFiles& files = Files();
    ASSERT_FALSE(files.corpus.empty()) << "no corpus";
    ASSERT_EQ(files.expected.size(), files.corpus.size())
        << "expected_answers.tsv does not match evaluations.tsv: regenerate it with make-expected-answers";
    int failures = 0;
    // Stops after about 20 mismatches. The limit is checked only before each line, and both
    // separators of that line are still compared.
    for (std::size_t i = 0; i < files.corpus.size() && failures < 20; ++i) {
        const std::optional<Evaluation> evaluation = ParseLine(files.corpus[i]);
        const ExpectedAnswer& expected = files.expected[i];
        for (const DecimalSeparator separator : {DecimalSeparator::Point(), DecimalSeparator::Comma()}) {
            const bool point = separator == DecimalSeparator::Point();
            const std::string& answer = point ? expected.point : expected.comma;
            const std::vector<std::string>& neighbours = point ? expected.pointNeighbours : expected.commaNeighbours;
            // A malformed line is answered "error" without evaluating, just as the generator wrote
            // it.
            const std::string actual =
                evaluation ? AnswerOf(TryEvaluateWith<TypeParam>(evaluation->operation, evaluation->text, separator))
                           : "error";
            // Lines without neighbour columns have empty lists, so for them only the exact answer
            // passes.
            const bool neighbour = std::find(neighbours.begin(), neighbours.end(), actual) != neighbours.end();
            if (actual != answer && !neighbour) {
                ++failures;
                // Reports a 1-based line number and at most the first 80 bytes of the corpus line.
                ADD_FAILURE() << "line " << i + 1 << " with '" << separator.Utf8()
                              << "': " << files.corpus[i].substr(0, 80) << "\n  expected " << answer
                              << (neighbours.empty() ? "" : " or a neighbour") << ", got " << actual;
            }
        }
    }
}

}  // namespace
}  // namespace funkce::corpus
