// SPDX-License-Identifier: MIT
#include "escaped_text.h"

#include <algorithm>
#include <cstdio>

#include "unicode_classes.h"
#include "utf8.h"

namespace funkce {

namespace {

bool IsShownAsItself(char32_t c) {
    // Whatever their category: those that show as nothing (a variation
    // selector, a Hangul filler) or as a blank.
    if (HasProperty(c, CharacterProperty::kDefaultIgnorable) || HasProperty(c, CharacterProperty::kNamedBlank)) {
        return false;
    }
    switch (GeneralCategoryOf(c)) {
        case GeneralCategory::kCc:
        case GeneralCategory::kCf:
        case GeneralCategory::kCs:
        case GeneralCategory::kCo:
        case GeneralCategory::kCn:
        case GeneralCategory::kZl:
        case GeneralCategory::kZp: return false;
        case GeneralCategory::kZs: return c == U' ';
        default: return true;
    }
}

void AppendHex(std::string& escaped, const char* format, unsigned value) {
    char escape[11];
    std::snprintf(escape, sizeof escape, format, value);
    escaped += escape;
}

}  // namespace

std::string EscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendEscaped(escaped, text);
    return escaped;
}

void AppendEscaped(std::string& escaped, std::string_view text) {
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
        if (!codePoint) {
            // A stray byte (such as 0x9b, a control sequence introducer to a
            // terminal that does not read UTF-8).
            AppendHex(escaped, "\\x%02x", byte);
            text.remove_prefix(1);
            continue;
        }
        const char32_t c = codePoint->value;
        if (IsShownAsItself(c)) {
            escaped += text.substr(0, codePoint->length);
        } else {
            AppendHex(escaped, c < 0x80 ? "\\x%02x" : c <= 0xFFFF ? "\\u%04x" : "\\U%08x", static_cast<unsigned>(c));
        }
        text.remove_prefix(codePoint->length);
    }
}

std::size_t EscapedUnitLength(std::string_view escaped) {
    std::size_t length = 1;
    if (escaped[0] == '\\' && escaped.size() >= 2) {
        length = escaped[1] == 'x' ? 4 : escaped[1] == 'u' ? 6 : escaped[1] == 'U' ? 10 : 2;
    } else if (const std::optional<CodePoint> codePoint = DecodeUtf8(escaped)) {
        length = codePoint->length;
    }
    return std::min(length, escaped.size());
}

}  // namespace funkce
