// SPDX-License-Identifier: MIT
// A user's text written so that it stays within its line and cannot steer a
// terminal, in a form a script can undo exactly.
#pragma once

#include <string>
#include <string_view>

namespace funkce::cli {

// `text` with every character that could break a line for some reader, steer
// a terminal or reorder the words around it written as an escape, and
// everything else as it is:
//   \\       the backslash itself
//   \xHH     the C0 controls (TAB, LF, CR, VT, FF, FS, GS, RS ... \x00 to
//            \x1f), DEL (\x7f), and each byte that is not part of UTF-8
//   \uHHHH   the C1 controls (\u0080 to \u009f, NEL among them), the line
//            and paragraph separators (\u2028, \u2029) and the
//            bidirectional controls (\u061c, \u200e, \u200f, \u202a to
//            \u202e, \u2066 to \u2069)
// with lowercase hexadecimal digits. The text is recovered by replacing each
// \\ with a backslash, each \xHH with the byte HH and each \uHHHH with the
// UTF-8 bytes of U+HHHH, in one pass from the left.
std::string EscapedText(std::string_view text);

// The same appended to `escaped`.
void AppendEscaped(std::string& escaped, std::string_view text);

}  // namespace funkce::cli
