// SPDX-License-Identifier: MIT
// Failures as plain values, for callers that evaluate in bulk: a thrown error
// costs far more than a whole successful evaluation. Each kind turns into the
// same error object that the throwing functions raise.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace funkce {

enum class ErrorKind : unsigned char { kNone, kConvertError, kInvalidOp, kZeroDivide, kOverflow };

// Where a message repeats the text the user gave: its first byte and its
// length in bytes.
struct UserTextPlace {
    std::size_t start;
    std::size_t length;
};

// A kind's message about a text, in the parts it is made of. The parts point
// into the kind's table and into the text, so that a message about a long
// text is written out without a second copy of the text, and the user's text
// is found without searching the message for it.
struct ErrorMessage {
    std::string_view before;                   // the whole message where it repeats no text
    std::optional<std::string_view> userText;  // the text, where the message repeats it
    std::string_view after;

    std::string Whole() const;
    // The place of the user's text in Whole(); none where it repeats none.
    std::optional<UserTextPlace> Place() const;
};

// "EConvertError", "EInvalidOp", ...; empty for kNone.
const char* ClassNameOf(ErrorKind kind);

// The message the error object of `kind` carries; `text` is the text that
// failed. Empty for kNone.
ErrorMessage MessageOf(ErrorKind kind, std::string_view text);

// The text an error box shows: `message`, with a final "." appended when it
// is not empty and its last character sorts after ".". Only ever appended:
// the user's text keeps its place.
std::string DisplayText(std::string message);

// Throws the error object of `kind` (which must not be kNone), knowing where
// its message repeats `text` (Exception::UserText).
[[noreturn]] void Raise(ErrorKind kind, std::string_view text);

}  // namespace funkce
