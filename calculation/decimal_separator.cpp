// SPDX-License-Identifier: MIT
#include "decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

#include "unicode_classes.h"
#include "utf8.h"

namespace funkce {

std::optional<DecimalSeparator> DecimalSeparator::FromUtf8(std::string_view text) {
    const std::optional<CodePoint> codePoint = DecodeUtf8(text);
    if (!codePoint || codePoint->length != text.size()) return std::nullopt;
    DecimalSeparator separator;
    for (std::size_t i = 0; i < text.size(); ++i) separator.bytes_[i] = text[i];
    separator.size_ = static_cast<unsigned char>(text.size());
    return separator;
}

std::optional<std::string_view> UnusableSeparatorReason(const DecimalSeparator& separator) {
    const char32_t c = DecodeUtf8(separator.Utf8())->value;
    if (IsLocaleDecimalSeparator(c)) return std::nullopt;
    // The reasons that tell more than the rule itself: what the character
    // would be read as in a number.
    if (c == '+' || c == '-') return "the separator must not be a sign";
    switch (GeneralCategoryOf(c)) {
        case GeneralCategory::kNd: return "the separator must not be a digit";
        case GeneralCategory::kLu:
        case GeneralCategory::kLl:
        case GeneralCategory::kLt:
        case GeneralCategory::kLm:
        case GeneralCategory::kLo:
            return c == 'E' || c == 'e' ? "the separator must not be the exponent letter"
                                        : "the separator must not be a letter";
        case GeneralCategory::kZs:
        case GeneralCategory::kZl:
        case GeneralCategory::kZp: return "the separator must not be white space";
        default: return "the separator is not a decimal separator of any locale";
    }
}

DecimalSeparator ProcessLocaleDecimalSeparator() {
    // The empty name asks the C library for the locale the environment names,
    // in its own order: LC_ALL, LC_NUMERIC, LANG, an empty variable counting
    // as unset. A locale that is not installed gives none.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return DecimalSeparator::Point();
    const std::string radix = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    // A radix character that is not one UTF-8 code point (a locale in a legacy
    // single-byte encoding with a non-ASCII separator), or one that would
    // clash with the numbers, counts as none.
    const std::optional<DecimalSeparator> separator = DecimalSeparator::FromUtf8(radix);
    if (!separator || UnusableSeparatorReason(*separator)) return DecimalSeparator::Point();
    return *separator;
}

}  // namespace funkce
