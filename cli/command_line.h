// SPDX-License-Identifier: MIT
// What an invocation of funkce-eval asks for, read from its arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "decimal_separator.h"
#include "evaluation.h"

namespace funkce::cli {

// The two forms of the command; kHelp adds what each option means.
extern const char* const kSynopsis;
extern const char* const kHelp;

struct Help {};
struct Version {};

// How the answers are written.
struct Output {
    bool explain = false;  // every step of each evaluation
    bool json = false;     // JSON objects, one a line
};

struct SingleEvaluation {
    const FunctionChoice* choice;
    std::string_view text;
    std::optional<DecimalSeparator> separator;  // none: the process locale's
    Output output;
};

struct Batch {
    std::optional<DecimalSeparator> separator;
    Output output;
};

struct UsageError {
    std::string reason;
};

using Invocation = std::variant<Help, Version, SingleEvaluation, Batch, UsageError>;

// `arguments` excludes the program name. The views in the result point into
// `arguments`.
Invocation ParseCommandLine(std::span<const char* const> arguments);

}  // namespace funkce::cli
