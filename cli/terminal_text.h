// SPDX-License-Identifier: MIT
// A user's text made safe to show on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace funkce::cli {

// `text` with every character that could steer a terminal written out as an
// escape: control characters and DEL as \x1b, the C1 controls and the
// bidirectional controls as \u202e, and bytes that are not UTF-8 as \xff.
// So no text can move the cursor, clear the screen, forge a line or reorder
// the program's own words; everything else stays as it is.
std::string EscapedForTerminal(std::string_view text);

}  // namespace funkce::cli
