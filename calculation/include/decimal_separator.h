// SPDX-License-Identifier: MIT
// The decimal separator used to read and write numbers: one character (one
// Unicode code point), kept as its UTF-8 bytes so that texts are matched and
// written without decoding them.
#pragma once

#include <optional>
#include <string_view>

namespace funkce {

class DecimalSeparator {
public:
    // The point.
    constexpr DecimalSeparator() = default;

    // The separator made of exactly one UTF-8 encoded code point, or nothing
    // when the text is empty, holds more than one code point or is not UTF-8.
    static std::optional<DecimalSeparator> FromUtf8(std::string_view text);

    static DecimalSeparator Comma() { return FromAscii(','); }
    static DecimalSeparator Point() { return DecimalSeparator(); }

    std::string_view Utf8() const { return {bytes_, size_}; }

    friend bool operator==(const DecimalSeparator& a, const DecimalSeparator& b) { return a.Utf8() == b.Utf8(); }

private:
    static DecimalSeparator FromAscii(char c) {
        DecimalSeparator separator;
        separator.bytes_[0] = c;
        return separator;
    }

    char bytes_[4] = {'.', 0, 0, 0};
    unsigned char size_ = 1;
};

// Why `separator` cannot serve, or nothing when it can. A separator is one
// that some locale of Unicode's CLDR or of the C library's locale sources
// writes as its decimal separator (the point, the comma and U+066B ARABIC
// DECIMAL SEPARATOR, as the build machine's locale data says); any other
// character is refused, with a reason of its own where it would read as a
// sign, a digit, a letter or a space.
std::optional<std::string_view> UnusableSeparatorReason(const DecimalSeparator& separator);

// The separator of the process locale: the locale named by LC_ALL, else
// LC_NUMERIC, else LANG (the first that is set and not empty); its radix
// character when that is one code point and usable, otherwise ".". Read anew
// each call.
DecimalSeparator ProcessLocaleDecimalSeparator();

}  // namespace funkce
