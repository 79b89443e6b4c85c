// SPDX-License-Identifier: MIT
// The corpus and its expected answers as the golden test and the generator
// of the answers read them. An answer is the field's new text after a
// success, the error kind's class name after a failure, or "error" for a
// line that is no INDEX<TAB>TEXT.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_separator.h"
#include "evaluation.h"

namespace funkce::corpus {

// The operation and text of a corpus line, or nothing for a malformed line
// (funkce-eval --batch answers it with "error").
struct Evaluation {
    Operation operation;
    std::string_view text;
};
std::optional<Evaluation> ParseLine(std::string_view line);

// The answer column of an outcome.
std::string AnswerOf(const EvaluationOutcome& outcome);

// One line of expected_answers.tsv: the correctly rounded answer with each
// separator and, for a logarithm one unit in its last extended bit from a
// different text, the answers such a neighbour gives (empty elsewhere).
struct ExpectedAnswer {
    std::string point;
    std::string comma;
    std::vector<std::string> pointNeighbours;
    std::vector<std::string> commaNeighbours;
};

// The lines of a file (without their newlines; a last line without one
// counts), or nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::string& path);

// The expected answers, in the order of the corpus: comment lines ("#") are
// skipped. Nothing when a line is not of the form the generator writes.
std::optional<std::vector<ExpectedAnswer>> ParseExpectedAnswers(const std::vector<std::string>& lines);

// The line of expected_answers.tsv for an answer.
std::string FormatExpectedAnswer(const ExpectedAnswer& answer);

}  // namespace funkce::corpus
