// SPDX-License-Identifier: MIT
// Answers on a terminal kept to one screen row each, so that no text of the
// user's can wrap onto a row of its own that looks like an answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace funkce::cli {

// The width of the terminal on `fd` in columns, or 80 when it does not say.
std::size_t TerminalColumns(int fd);

// The columns `text` takes at most on any terminal, starting at column
// `start`: an ASCII character one, a tab up to the next multiple of 8, any
// other character two (the widest a character is shown).
std::size_t ColumnsAtMost(std::string_view text, std::size_t start = 0);

// `escaped` (text as EscapedText writes it, so one row of printable
// characters) as it is when it takes at most `columns` columns, else its
// beginning and end with "[N characters left out]" in between: an escape
// counts as one character and is kept or left out whole. Where that note does
// not fit, it is "[characters left out]"; where neither fits, only that note
// remains.
std::string ShortenedToColumns(std::string_view escaped, std::size_t columns);

// ShortenedToColumns(EscapedText(text), columns), escaping no more of a long
// text than its head and tail the row can show: a long line takes about its
// own size.
std::string EscapedAndShortenedToColumns(std::string_view text, std::size_t columns);

}  // namespace funkce::cli
