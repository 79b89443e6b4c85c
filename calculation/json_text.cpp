// SPDX-License-Identifier: MIT
#include "json_text.h"

#include <optional>

#include "utf8.h"

namespace funkce {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& json, unsigned value) {
    json += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) json += kHexDigits[(value >> shift) & 0xF];
}

}  // namespace

bool AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    const bool utf8 = AppendJsonEscaped(json, text);
    json += '"';
    return utf8;
}

// Alternates between copying a run of plain ASCII in one piece and handling one escaped unit after
// it, until the text is used up.
bool AppendJsonEscaped(std::string& json, std::string_view text) {
    bool utf8 = true;
    while (!text.empty()) {
        // Runs of printable ASCII, nearly all of a typical text, go in one piece.
        std::size_t run = 0;
        while (run < text.size()) {
            const auto byte = static_cast<unsigned char>(text[run]);
            // DEL (0x7F) stays in the run, since JSON only requires escaping controls below 0x20.
            if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') break;
            ++run;
        }
        json.append(text.data(), run);
        text.remove_prefix(run);
        // Without this check, text[0] below would read past the end when the text ended in a run.
        if (text.empty()) break;
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += text[0];
            text.remove_prefix(1);
        } else if (byte < 0x20) {
            switch (byte) {
                case '\n': json += "\\n"; break;
                case '\r': json += "\\r"; break;
                case '\t': json += "\\t"; break;
                default: AppendUnicodeEscape(json, byte);
            }
            text.remove_prefix(1);
        } else if (const std::optional<CodePoint> codePoint = DecodeUtf8(text)) {
            json.append(text.data(), codePoint->length);
            text.remove_prefix(codePoint->length);
        } else {
            // Here the byte is 0x80 or above and starts no well-formed sequence. Only that one
            // byte is consumed, so the bytes after it are tried again as the start of a sequence.
            AppendUnicodeEscape(json, 0xDC00 + byte);
            text.remove_prefix(1);
            utf8 = false;
        }
    }
    return utf8;
}

}  // namespace funkce
