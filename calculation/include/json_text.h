// SPDX-License-Identifier: MIT
// A text from outside as a JSON string, losing nothing: for funkce-eval's
// JSON Lines.
#pragma once

#include <string>
#include <string_view>

namespace funkce {

// Appends `text` to `json` as a JSON string, quotes included. Well-formed
// UTF-8 is kept as it is, with ", \ and the controls below U+0020 escaped. A
// byte that is not part of well-formed UTF-8 (always 0x80 to 0xFF) is written
// as the lone surrogate \udcXX, XX being the byte: no text has such a code
// point, and a reader gives the bytes back by encoding the string to UTF-8
// with lone surrogates mapped back to bytes (Python's
// .encode("utf-8", "surrogateescape")). Returns whether `text` was
// well-formed UTF-8 throughout.
bool AppendJsonString(std::string& json, std::string_view text);

// The same without the quotes: for a string made of several pieces.
bool AppendJsonEscaped(std::string& json, std::string_view text);

}  // namespace funkce
