// SPDX-License-Identifier: MIT
// What an invocation of funkce-eval asks for, read from its arguments.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "decimal_separator.h"
#include "text_functions.h"

namespace funkce::cli {

// The two forms of the command; kHelp adds what each option means.
extern const char* const kSynopsis;
extern const char* const kHelp;

struct Help {};
struct Version {};

struct SingleEvaluation {
    Operation operation;
    std::string_view text;
    std::optional<DecimalSeparator> separator;  // none: the process locale's
};

struct Batch {
    std::optional<DecimalSeparator> separator;
};

struct UsageError {
    std::string reason;
};

using Invocation = std::variant<Help, Version, SingleEvaluation, Batch, UsageError>;

// `arguments` excludes the program name. The views in the result point into
// `arguments`.
Invocation ParseCommandLine(std::span<const char* const> arguments);

}  // namespace funkce::cli
