// SPDX-License-Identifier: MIT
// The few Unicode character classes that decide whether a character may act
// as the decimal separator or be shown on a terminal as it is.
//
// The C library cannot answer these: glibc's iswdigit knows only 0-9, its
// iswspace misses the no-break spaces, and it has no class for format
// characters at all (U+200B counts as punctuation). ICU would, but for a few
// dozen ranges it would become a dependency of the core on every target.
#pragma once

namespace funkce {

// General category Nd: the decimal digits of every script (0-9, ٠-٩, ०-९, ０-９ ...).
bool IsUnicodeDecimalDigit(char32_t c);

// The White_Space property: spaces of every width (no-break ones included),
// tabs, line and paragraph separators.
bool IsUnicodeWhiteSpace(char32_t c);

// General category Cc: C0 controls, DEL and the C1 controls.
bool IsUnicodeControl(char32_t c);

// General category Cf: invisible characters that steer layout, such as
// U+200B ZERO WIDTH SPACE, U+202E RIGHT-TO-LEFT OVERRIDE and U+FEFF.
bool IsUnicodeFormat(char32_t c);

// The Bidi_Control property: the marks, embeddings, overrides and isolates
// that reorder the text around them (a subset of Cf).
bool IsUnicodeBidiControl(char32_t c);

}  // namespace funkce
