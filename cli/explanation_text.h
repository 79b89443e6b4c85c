// SPDX-License-Identifier: MIT
// An evaluation's steps for a person: one step a line (funkce-eval --explain).
#pragma once

#include <string>
#include <string_view>

#include "evaluation.h"
#include "explanation.h"

namespace funkce::cli {

// The lines explaining `explanation` of `text` by `choice`, each ending in a
// new line. The user's text, and any character of it shown, are escaped.
std::string ExplanationText(const FunctionChoice& choice, std::string_view text, const Explanation& explanation);

}  // namespace funkce::cli
