// SPDX-License-Identifier: MIT
// Why the reading of a text stopped.
#pragma once

namespace funkce {

enum class ReadingStop : unsigned char {
    kEnd,                  // the whole text was read
    kNoDigits,             // no digit before or after the separator
    kUnexpectedCharacter,  // a character that cannot come there
    kExponentTooLong,      // a digit after the exponent reached its reading limit
    kOutOfRange,           // the value overflows the extended range
};

}  // namespace funkce
