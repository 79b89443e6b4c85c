// SPDX-License-Identifier: MIT
#include "random_texts.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace funkce::differential {
namespace {

// How often each shape comes, out of the sum of the weights.
constexpr std::array<int, static_cast<int>(Shape::kCount)> kWeights = {30, 15, 15, 12, 10, 6, 10, 2};

// Indexed by a Shape's value, so its order must follow the enumeration's, as kWeights's does.
constexpr const char* kNames[] = {"short decimal", "long digits", "extreme exponent", "double boundary",
                                  "near one",      "special",     "damaged",          "huge"};

// Concatenation in one buffer (GCC 12 warns falsely on chains of +).
std::string Join(std::initializer_list<std::string_view> parts) {
    // Appends the parts in order; an empty list gives an empty string.
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

}  // namespace

// Looks the name up by the shape's position in kNames.
const char* NameOf(Shape shape) { return kNames[static_cast<int>(shape)]; }

// Each character is drawn uniformly from '0' to '9'; a count of zero gives an empty string.
std::string RandomTexts::Digits(std::size_t count) {
    std::string digits;
    digits.reserve(count);
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Uniform(0, 9));
    return digits;
}

std::string RandomTexts::Mantissa(std::size_t integerDigits, std::size_t fractionDigits, const std::string& separator) {
    std::string text = Digits(integerDigits);
    // In one case of eight the separator comes even with no fraction digits, giving texts such as
    // "12," or, with no integer digits either, a lone separator.
    if (fractionDigits > 0 || OneIn(8)) {
        text += separator;
        text += Digits(fractionDigits);
    }
    // With both counts zero and no separator the text would be empty; a single 0 keeps the
    // mantissa from vanishing.
    if (text.empty()) text.push_back('0');
    return text;
}

// The sign is written once, before the magnitude, so a value of -5 can come out as "e-5", "E-005"
// and the like, while '+' is only ever added to values of zero or more.
std::string RandomTexts::Exponent(int value) {
    std::string text = OneIn(2) ? "E" : "e";
    if (value < 0) {
        text += '-';
    } else if (OneIn(4)) {
        text += '+';
    }
    if (OneIn(10)) text += "00";
    text += std::to_string(std::abs(value));
    return text;
}

std::string RandomTexts::Text(Shape shape, const std::string& separator) {
    // "-" in one case of six; of the rest, "+" in one of ten (one in twelve overall); otherwise no
    // sign.
    const std::string sign = OneIn(6) ? "-" : (OneIn(10) ? "+" : "");
    switch (shape) {
        case Shape::kShortDecimal: {
            std::string text = Join({sign, Mantissa(Length(0, 20), Length(0, 20), separator)});
            if (OneIn(2)) text += Exponent(Uniform(-400, 400));
            return text;
        }
        case Shape::kLongDigits: {
            std::string text = Join({sign, Mantissa(Length(0, 300), Length(0, 300), separator)});
            if (OneIn(2)) text += Exponent(Uniform(-700, 700));
            return text;
        }
        case Shape::kExtremeExponent: {
            const int exponent = OneIn(2) ? Uniform(4880, 4999) : -Uniform(4880, 4999);
            std::string text = Join({sign, Mantissa(Length(1, 3), Length(0, 25), separator)});
            if (OneIn(8))
                text = Join({sign, Mantissa(Length(0, 60), Length(40, 200), separator)});        // shifts the exponent
            // Two draws give every value from 0 to 9999; for example 723 and 4 give 7234.
            if (OneIn(20)) return Join({text, Exponent(Uniform(0, 999) * 10 + Uniform(0, 9))});  // past the 500 limit
            return Join({text, Exponent(exponent)});
        }
        case Shape::kDoubleBoundary: {
            // 1E154 and 1E-162 bound the square's double range, 3E616 the root's.
            static constexpr int kExponents[] = {153, 154, 155, -154, -155, -160, -161, -162, -163,
                                                 615, 616, 617, 307,  308,  -308, -323, -324};
            const int exponent = kExponents[Uniform(0, std::size(kExponents) - 1)];
            // One integer digit keeps the text's decimal exponent at the listed value, just around
            // the bound it tests.
            return Join({sign, Mantissa(1, Length(0, 22), separator), Exponent(exponent)});
        }
        case Shape::kNearOne: {
            // Texts just above 1, such as "1,0003", or just below 1, such as "0,9998"; this shape
            // ignores the drawn sign.
            const std::size_t zeros = Length(0, 22);
            if (OneIn(2)) return Join({"1", separator, std::string(zeros, '0'), Digits(Length(1, 25))});
            return Join({"0", separator, std::string(zeros, '9'), Digits(Length(1, 25))});
        }
        case Shape::kSpecial: {
            const std::string texts[] = {"0",
                                         "-0",
                                         separator,
                                         Join({"+", separator}),
                                         Join({"-", separator}),
                                         "1E",
                                         "",
                                         "  3  ",
                                         "1",
                                         "-1",
                                         "4",
                                         "-4",
                                         "0E4999",
                                         "-0E-4999",
                                         "1e-0",
                                         Join({"11897", separator, "3E4928"}),
                                         Join({"11897", separator, "4E4928"})};
            // Every listed text is equally likely; the drawn sign is not used.
            return texts[Uniform(0, std::size(texts) - 1)];
        }
        case Shape::kDamaged: {
            std::string text = Text(Shape::kShortDecimal, separator);
            static constexpr char kCharacters[] = " \t+-eE,.0123456789x\xC3";
            // sizeof counts the terminating null, so the last index drawn is sizeof - 2.
            const char c = kCharacters[Uniform(0, sizeof kCharacters - 2)];
            // On an empty text only an insertion at position 0 changes anything; replacing and
            // removing are skipped.
            const std::size_t at = text.empty() ? 0 : Length(0, text.size() - 1);
            switch (Uniform(0, 2)) {
                case 0: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                case 1:
                    if (!text.empty()) text[at] = c;
                    break;
                default:
                    if (!text.empty()) text.erase(text.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
            }
            return text;
        }
        case Shape::kHuge:
        // Both fall through to the huge form below: up to 6000 digits on each side and exponents
        // to ±4999.
        case Shape::kCount: break;
    }
    std::string text = Join({sign, Mantissa(Length(0, 6000), Length(0, 6000), separator)});
    if (OneIn(2)) text += Exponent(Uniform(-4999, 4999));
    return text;
}

// The weights sum to 100, so pick runs from 1 to 100 and the loop subtracts weights until pick
// fits. Pick 50 becomes 20 after shape 0 and 5 after shape 1, and 5 fits shape 2, giving
// kExtremeExponent. Pick 100 leaves 2 after the first seven weights, which fits kHuge, so kCount
// is never reached.
Case RandomTexts::Next() {
    int pick = Uniform(1, [] {
        int sum = 0;
        for (int w : kWeights) sum += w;
        return sum;
    }());
    std::size_t shape = 0;
    while (pick > kWeights[shape]) pick -= kWeights[shape++];

    // separator is what the reading is told to expect; written is what goes into the text.
    const DecimalSeparator separator = OneIn(2) ? DecimalSeparator::Comma() : DecimalSeparator::Point();
    // Now and then the other separator, which the reading must refuse.
    const DecimalSeparator written =
        OneIn(30) ? (separator == DecimalSeparator::Comma() ? DecimalSeparator::Point() : DecimalSeparator::Comma())
                  : separator;
    // One of the three operation values, each equally likely.
    const auto operation = static_cast<Operation>(Uniform(0, 2));
    std::string text = Text(static_cast<Shape>(shape), std::string(written.Utf8()));
    // Leading and trailing spaces come independently, each in one case of twelve, from one to
    // three at a time.
    if (OneIn(12)) text.insert(0, std::string(Length(1, 3), ' '));
    if (OneIn(12)) text += std::string(Length(1, 3), ' ');
    // The case carries the expected separator, not the one written, so a refused text can be
    // checked against it.
    return {static_cast<Shape>(shape), operation, separator, std::move(text)};
}

}  // namespace funkce::differential
