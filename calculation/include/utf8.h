// SPDX-License-Identifier: MIT
// Decoding of single UTF-8 sequences, for the few places that must look at
// code points rather than bytes (the decimal separator, text shown on a
// terminal).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace funkce {

struct CodePoint {
    char32_t value;
    std::size_t length;  // bytes of its UTF-8 sequence, 1 to 4
};

// The code point whose well-formed UTF-8 sequence `text` starts with, or
// nothing (an empty text, a stray or missing continuation byte, an overlong
// form, a surrogate or a value above U+10FFFF).
std::optional<CodePoint> DecodeUtf8(std::string_view text);

}  // namespace funkce
