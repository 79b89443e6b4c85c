// SPDX-License-Identifier: MIT
// The fixed mix of evaluations that every benchmark runs: short and long
// numbers, every function, and texts that fail in each way.
#pragma once

#include <string>
#include <vector>

namespace funkce::bench {

struct Evaluation {
    int functionIndex;
    std::string text;  // with "." as the decimal separator
};

const std::vector<Evaluation>& Corpus();

}  // namespace funkce::bench
