// SPDX-License-Identifier: MIT
// funkce-eval's answers as JSON objects, one a line (JSON Lines): the form
// docs/funkce-eval.schema.json describes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "evaluation.h"
#include "explanation.h"

namespace funkce::cli {

// The object of an evaluation of `text` by `choice`, without its closing
// brace: the caller may add the explanation's fields (AppendJsonExplanation)
// before closing it with "}\n". `line` is the batch's line number, 0 for a
// single evaluation (no "line" field then).
void AppendJsonAnswer(std::string& json, std::uint64_t line, const FunctionChoice& choice, std::string_view text,
                      const EvaluationOutcome& outcome);

// The explanation's fields, each after a comma.
void AppendJsonExplanation(std::string& json, const Explanation& explanation);

// The whole object of a malformed batch line.
void AppendJsonMalformed(std::string& json, std::uint64_t line, std::string_view input, std::string_view reason);

}  // namespace funkce::cli
