// SPDX-License-Identifier: MIT
#include "escaped_text.h"

#include <cstdio>

#include "unicode_classes.h"
#include "utf8.h"

namespace funkce::cli {

namespace {

bool NeedsEscape(char32_t c) {
    const GeneralCategory category = GeneralCategoryOf(c);
    return category == GeneralCategory::kCc || category == GeneralCategory::kZl || category == GeneralCategory::kZp ||
           IsUnicodeBidiControl(c);
}

}  // namespace

std::string EscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

void AppendEscaped(std::string& escaped, std::string_view text) {
    char escape[11];
    while (!text.empty()) {
        const unsigned char byte = static_cast<unsigned char>(text[0]);
        // Printable ASCII, nearly all of a typical text, stays as it is.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            escaped += text[0];
            text.remove_prefix(1);
            continue;
        }
        if (byte == '\\') {
            escaped += "\\\\";
            text.remove_prefix(1);
            continue;
        }
        const std::optional<CodePoint> codePoint = DecodeUtf8(text);
        if (!codePoint || codePoint->value < 0x80) {
            // A C0 control, DEL, or a stray byte (such as 0x9b, a control
            // sequence introducer to a terminal that does not read UTF-8).
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            escaped += escape;
            text.remove_prefix(1);
            continue;
        }
        if (NeedsEscape(codePoint->value)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(codePoint->value));
            escaped += escape;
        } else {
            escaped += text.substr(0, codePoint->length);
        }
        text.remove_prefix(codePoint->length);
    }
}

}  // namespace funkce::cli
