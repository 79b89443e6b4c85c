// SPDX-License-Identifier: MIT
// Deterministic random field texts of every shape the reading knows, each
// with the operation to apply to it.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "decimal_separator.h"
#include "text_functions.h"

namespace funkce::differential {

// The kinds of input the generator mixes; each has its own weight.
enum class Shape : unsigned char {
    kShortDecimal,     // up to 20 digits each side, exponents to ±400
    kLongDigits,       // hundreds of digits, rounding at every step
    kExtremeExponent,  // near the extended range's ends, denormals, the 500 limit
    kDoubleBoundary,   // squares and roots around the double's overflow and denormals
    kNearOne,          // logarithms of values close to 1
    kSpecial,          // zeros, signs, lone separators, spaces, empty texts
    kDamaged,          // a valid text with one character changed, added or removed
    kHuge,             // thousands of digits
    kCount,
};

const char* NameOf(Shape shape);

struct Case {
    Shape shape;
    Operation operation;
    DecimalSeparator separator;
    std::string text;
};

class RandomTexts {
public:
    explicit RandomTexts(std::uint64_t seed) : random_(seed) {}
    Case Next();

private:
    std::string Digits(std::size_t count);
    std::string Mantissa(std::size_t integerDigits, std::size_t fractionDigits, const std::string& separator);
    std::string Exponent(int value);
    std::string Text(Shape shape, const std::string& separator);
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A random count or position.
    std::size_t Length(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }
    bool OneIn(int n) { return Uniform(1, n) == 1; }

    std::mt19937_64 random_;
};

}  // namespace funkce::differential
