// SPDX-License-Identifier: MIT
#include "terminal_text.h"

#include <cstdio>

#include "unicode_classes.h"
#include "utf8.h"

namespace funkce::cli {

// Reads one UTF-8 character at a time. The reserve fits the usual case where most characters are
// kept as they are; each escape makes the result longer.
std::string EscapedForTerminal(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    char escape[11];
    while (!text.empty()) {
        const std::optional<CodePoint> codePoint = DecodeUtf8(text);
        if (!codePoint) {
            // A stray byte such as 0x9b is a control sequence introducer to a
            // terminal that does not read UTF-8.
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[0]));
            escaped += escape;
            text.remove_prefix(1);
            continue;
        }
        const char32_t c = codePoint->value;
        // The C0 controls, tab and new line among them, and DEL; for example ESC becomes \x1b.
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
            escaped += escape;
        } else if (IsUnicodeControl(c) || IsUnicodeBidiControl(c)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            escaped += escape;
        } else {
            // Kept as the bytes it came in.
            escaped += text.substr(0, codePoint->length);
        }
        text.remove_prefix(codePoint->length);
    }
    return escaped;
}

}  // namespace funkce::cli
