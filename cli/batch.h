// The batch mode of funkce-eval: one evaluation per input line.
#pragma once

#include "decimal_separator.h"

namespace funkce::cli {

// Answers each line INDEX<TAB>TEXT of `input` with one line on `output` (file
// descriptors). Every line names its function: unlike the window, the batch
// keeps no selection from one line to the next. Returns the exit status: 0,
// 2 when a line was malformed, 3 when reading or writing failed.
int RunBatch(int input, int output, DecimalSeparator separator);

}  // namespace funkce::cli
