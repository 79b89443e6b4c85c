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

// Why `separator` cannot serve, or nothing when it can. A separator must be
// one visible character that can be nothing else in a number or in the
// output: Unicode punctuation or a symbol (general categories Pc, Ps, Pe, Pi,
// Pf, Po, Sc, Sk, So), but not the backslash, which begins an escape in the
// output. Dashes (Pd) and mathematical symbols (Sm) read as signs, so they
// are refused with + and -; so is every other character (letters, marks,
// digits and other numbers, spaces, controls, format characters, private-use
// and unassigned code points), each class with its reason.
std::optional<std::string_view> UnusableSeparatorReason(const DecimalSeparator& separator);

// The separator of the process locale: the locale named by LC_ALL, else
// LC_NUMERIC, else LANG (the first that is set and not empty); its radix
// character when that is one code point and usable, otherwise ".". Read anew
// each call.
DecimalSeparator ProcessLocaleDecimalSeparator();

}  // namespace funkce
