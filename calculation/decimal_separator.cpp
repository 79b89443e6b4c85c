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
    // The few characters of punctuation and symbols that have a meaning of
    // their own in a number or in the output.
    if (c == '+') return "the separator must not be a sign";
    if (c == '\\') return "the separator must not be the backslash, which begins an escape in the output";
    switch (GeneralCategoryOf(c)) {
        case GeneralCategory::kPc:
        case GeneralCategory::kPs:
        case GeneralCategory::kPe:
        case GeneralCategory::kPi:
        case GeneralCategory::kPf:
        case GeneralCategory::kPo:
        case GeneralCategory::kSc:
        case GeneralCategory::kSk:
        case GeneralCategory::kSo: break;
        case GeneralCategory::kPd:
            return c == '-' ? "the separator must not be a sign"
                            : "the separator must not be a dash, which reads as a minus sign";
        case GeneralCategory::kSm:
            return "the separator must not be a mathematical symbol, which reads as a sign or an operation";
        case GeneralCategory::kNd: return "the separator must not be a digit";
        case GeneralCategory::kNl:
        case GeneralCategory::kNo: return "the separator must not be a number character";
        case GeneralCategory::kLu:
        case GeneralCategory::kLl:
        case GeneralCategory::kLt:
        case GeneralCategory::kLm:
        case GeneralCategory::kLo:
            return c == 'E' || c == 'e' ? "the separator must not be the exponent letter"
                                        : "the separator must not be a letter";
        case GeneralCategory::kMn:
        case GeneralCategory::kMc:
        case GeneralCategory::kMe: return "the separator must not be a combining mark";
        case GeneralCategory::kZs:
        case GeneralCategory::kZl:
        case GeneralCategory::kZp: return "the separator must not be white space";
        case GeneralCategory::kCc: return "the separator must not be a control character";
        case GeneralCategory::kCf: return "the separator must not be an invisible format character";
        case GeneralCategory::kCs: return "the separator must not be a surrogate";
        case GeneralCategory::kCo: return "the separator must not be a private-use character";
        case GeneralCategory::kCn: return "the separator must not be an unassigned character";
    }
    // Punctuation or a symbol that still reads as something else beside
    // digits, or moves them.
    if (HasProperty(c, CharacterProperty::kNamedPlusOrMinusSign)) return "the separator must not be a sign";
    if (HasProperty(c, CharacterProperty::kDecomposesToLetterDigitSignOrSpace)) {
        return "the separator must not be a form of a letter, a digit, a sign or a space";
    }
    if (HasProperty(c, CharacterProperty::kAlphabeticOrIdStart)) {
        return "the separator must not be a character that counts as a letter";
    }
    if (HasProperty(c, CharacterProperty::kStrongDirection)) {
        return "the separator must not have a writing direction of its own, which reads as a letter or moves the "
               "digits around it";
    }
    return std::nullopt;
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
