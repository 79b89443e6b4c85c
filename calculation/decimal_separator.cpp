#include "decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace funkce {
namespace {

// Length of the well-formed UTF-8 sequence that `text` starts with, or 0.
std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t codePoint;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

// The locale that decides numeric formats, named as the C library's own
// look-up order has it.
const char* NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return nullptr;
}

}  // namespace

std::optional<DecimalSeparator> DecimalSeparator::FromUtf8(std::string_view text) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    DecimalSeparator separator;
    for (std::size_t i = 0; i < length; ++i) separator.bytes_[i] = text[i];
    separator.size_ = static_cast<unsigned char>(length);
    return separator;
}

DecimalSeparator ProcessLocaleDecimalSeparator() {
    const char* name = NumericLocaleName();
    if (name == nullptr) return DecimalSeparator::Point();
    // A radix character that is not one UTF-8 code point (a locale in a legacy
    // single-byte encoding with a non-ASCII separator) counts as none.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return DecimalSeparator::Point();
    const std::string radix = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    return DecimalSeparator::FromUtf8(radix).value_or(DecimalSeparator::Point());
}

}  // namespace funkce
