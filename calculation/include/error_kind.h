// SPDX-License-Identifier: MIT
// Failures as plain values, for callers that evaluate in bulk: a thrown error
// costs far more than a whole successful evaluation. Each kind turns into the
// same error object that the throwing functions raise.
#pragma once

#include <string>
#include <string_view>

namespace funkce {

enum class ErrorKind : unsigned char { kNone, kConvertError, kInvalidOp, kZeroDivide, kOverflow };

// "EConvertError", "EInvalidOp", ...; empty for kNone.
const char* ClassNameOf(ErrorKind kind);

// The message the error object carries; `text` is the text that failed.
std::string MessageOf(ErrorKind kind, std::string_view text);

// Throws the error object of `kind` (which must not be kNone); where its
// message repeats `text`, the object knows where (Exception::UserText).
[[noreturn]] void Raise(ErrorKind kind, std::string_view text);

}  // namespace funkce
