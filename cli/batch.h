// SPDX-License-Identifier: MIT
// The batch mode of funkce-eval: one evaluation per input line.
#pragma once

#include "command_line.h"
#include "decimal_separator.h"

namespace funkce::cli {

// Answers each line INDEX<TAB>TEXT of `input` with one line on `output` (file
// descriptors), as it reads them: memory holds the longest line and a small
// working set, whatever the input. A line ending in CR LF is read without the
// CR. Every line names its function, so the batch keeps no selection of its
// own. When `output` is a terminal, the user's text in a message is shown
// escaped. Failures to read or write are reported on `error`.
// Returns the exit status: 0 when every line had a result, 1 when at least
// one had a calculation error and none was malformed, 2 when a line was
// malformed, 3 when reading or writing failed. With `form.json` each answer
// is a JSON object (json_answer.h), with `form.explain` also every step.
int RunBatch(int input, int output, int error, DecimalSeparator separator, Output form = {});

}  // namespace funkce::cli
