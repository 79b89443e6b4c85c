// SPDX-License-Identifier: MIT
// The process's floating-point environment.
#pragma once

namespace funkce {

// Puts the arithmetic in the state every calculation expects: on x87 targets
// extended precision, rounding to nearest and no flags; the SSE and software
// flags cleared. At start-up and after every caught error.
void ResetFloatingPointEnvironment();

}  // namespace funkce
