// SPDX-License-Identifier: MIT
// Writes expected_answers.tsv from evaluations.tsv:
//   make-expected-answers evaluations.tsv > expected_answers.tsv
// The answers are the software type's, whose every step is correctly
// rounded, and the unit of the machine that runs this must give the same
// ones (else it stops: the working types disagree). A logarithm is rounded
// correctly by the software type only; an x87 unit may be one unit off in the
// last extended bit, so where that changes the text, the texts of both
// neighbours are written too and either is accepted.
#include <cstdio>
#include <string>
#include <vector>

#include "all_working_types.h"
#include "corpus_answers.h"
#include "number_reading.h"
#include "number_to_text.h"

namespace funkce::corpus {
namespace {

// The texts of the extended neighbours of the correctly rounded ln of the
// text, where they differ from its own.
std::vector<std::string> LogarithmNeighbours(std::string_view text, DecimalSeparator separator,
                                             const std::string& answer) {
    std::vector<std::string> neighbours;
    const SoftwareExtended::ExtendedRange range;
    SoftwareNumber x;
    if (!ReadNumber<SoftwareExtended>(text, separator, x)) return neighbours;
    const SoftwareNumber ln = SoftwareExtended::NaturalLogarithm(x);
    for (const bool above : {false, true}) {
        SoftwareNumber neighbour = ln;
        if (above) {
            mpfr_nextabove(neighbour.get());
        } else {
            mpfr_nextbelow(neighbour.get());
        }
        const std::string shown = NumberToText(SoftwareExtended::NarrowToDouble(neighbour), separator);
        if (shown != answer) neighbours.push_back(shown);
    }
    SoftwareExtended::ClearFlags();
    return neighbours;
}

struct Answers {
    std::string answer;
    std::vector<std::string> neighbours;
};

Answers AnswersOf(const std::string& line, DecimalSeparator separator, [[maybe_unused]] std::size_t lineNumber) {
    const std::optional<Evaluation> evaluation = ParseLine(line);
    if (!evaluation) return {"error", {}};
    Answers answers{AnswerOf(TryEvaluateWith<SoftwareExtended>(evaluation->operation, evaluation->text, separator)),
                    {}};
    if (evaluation->operation == Operation::kLn && answers.answer != ClassNameOf(ErrorKind::kZeroDivide) &&
        answers.answer != ClassNameOf(ErrorKind::kInvalidOp) &&
        answers.answer != ClassNameOf(ErrorKind::kConvertError)) {
        answers.neighbours = LogarithmNeighbours(evaluation->text, separator, answers.answer);
    }
#if FUNKCE_HAS_HARDWARE_EXTENDED
    const std::string unit =
        AnswerOf(TryEvaluateWith<HardwareExtended>(evaluation->operation, evaluation->text, separator));
    bool known = unit == answers.answer;
    for (const std::string& neighbour : answers.neighbours) known = known || unit == neighbour;
    if (!known) {
        std::fprintf(stderr, "line %zu: the unit answers %s, the software type %s\n", lineNumber, unit.c_str(),
                     answers.answer.c_str());
        std::exit(1);
    }
#endif
    return answers;
}

}  // namespace
}  // namespace funkce::corpus

int main(int argc, char** argv) {
    using namespace funkce::corpus;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-expected-answers evaluations.tsv > expected_answers.tsv\n");
        return 2;
    }
    const auto lines = ReadLines(argv[1]);
    if (!lines) {
        std::fprintf(stderr, "make-expected-answers: cannot read %s\n", argv[1]);
        return 3;
    }
    std::printf(
        "# The answer to each line of evaluations.tsv, line for line, written by make-expected-answers:\n"
        "# with the separator \".\", then with \",\". An answer is the new text of the field, the error\n"
        "# kind's class name, or \"error\" for a malformed line. Both answers are the correctly rounded\n"
        "# ones. A logarithm line has two more columns when an x87 unit one unit off in the last\n"
        "# extended bit shows another text: that text with \".\", then with \",\" (\"-\" for none);\n"
        "# the unit may give either.\n");
    std::size_t lineNumber = 0;
    for (const std::string& line : *lines) {
        ++lineNumber;
        const Answers point = AnswersOf(line, funkce::DecimalSeparator::Point(), lineNumber);
        const Answers comma = AnswersOf(line, funkce::DecimalSeparator::Comma(), lineNumber);
        std::printf("%s\n",
                    FormatExpectedAnswer({point.answer, comma.answer, point.neighbours, comma.neighbours}).c_str());
    }
    return 0;
}
