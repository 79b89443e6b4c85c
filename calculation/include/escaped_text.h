// SPDX-License-Identifier: MIT
// A text from outside (the user's, a program's name, a variable) written so
// that it stays within its line, cannot steer a terminal and hides nothing,
// in a form a script can undo exactly: the one way every surface shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace funkce {

// `text` with the backslash and every character that is not shown as itself
// written as an escape, and everything else as it is. Escaped are, by their
// general category in the Unicode database, the controls (Cc), the format
// characters (Cf: bidirectional controls, zero-width characters, the
// byte-order mark, tags), private use (Co), unassigned code points (Cn), the
// line and paragraph separators (Zl, Zp) and every space but U+0020 (Zs);
// whatever their category, the characters that show as nothing
// (Default_Ignorable_Code_Point: variation selectors, Hangul fillers, the
// combining grapheme joiner) and those whose name says they are a blank
// (U+2800 BRAILLE PATTERN BLANK); and each byte that is not part of UTF-8
// (surrogates, Cs, among them):
//   \\          the backslash itself
//   \xHH        a character below U+0080 (the C0 controls and DEL), and each
//               byte that is not part of UTF-8
//   \uHHHH      any other character up to U+FFFF (the C1 controls, U+2028)
//   \UHHHHHHHH  a character above U+FFFF (a tag, a private-use character)
// with lowercase hexadecimal digits. The text is recovered by replacing each
// \\ with a backslash, each \xHH with the byte HH and each \uHHHH and
// \UHHHHHHHH with the UTF-8 bytes of that code point, in one pass from the
// left.
std::string EscapedText(std::string_view text);

// The same appended to `escaped`.
void AppendEscaped(std::string& escaped, std::string_view text);

// The bytes of the escape or the character that `escaped` (EscapedText's
// output, not empty) starts with: its units, each shown as one character.
std::size_t EscapedUnitLength(std::string_view escaped);

}  // namespace funkce
