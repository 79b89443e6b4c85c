// SPDX-License-Identifier: MIT
// What the reading and the three functions need of a working type: its number
// with the arithmetic the reading does, the three operations, the one
// narrowing to double, the exception flags and the scopes each calculation
// and each reading run in. HardwareExtended and SoftwareExtended both are one.
#pragma once

#include <concepts>
#include <cstdint>

namespace funkce {

template <class T>
concept WorkingType = std::copyable<typename T::Number> && std::default_initializable<typename T::Number> &&
    std::constructible_from<typename T::Number, std::int64_t> &&
    std::default_initializable<typename T::CalculationScope> && std::default_initializable<typename T::ReadingScope> &&
    requires(const typename T::Number& x, std::uint64_t significand, int binaryExponent) {
    { T::FromScaledInteger(significand, binaryExponent) } -> std::same_as<typename T::Number>;
    { T::Fenced(x) } -> std::same_as<typename T::Number>;
    { T::IsInfinite(x) } -> std::same_as<bool>;
    { T::Square(x) } -> std::same_as<typename T::Number>;
    { T::SquareRoot(x) } -> std::same_as<typename T::Number>;
    { T::NaturalLogarithm(x) } -> std::same_as<typename T::Number>;
    { T::NarrowToDouble(x) } -> std::same_as<double>;
    { T::ToLongDouble(x) } -> std::same_as<long double>;
    { T::RaisedFlags() } -> std::same_as<std::uint16_t>;
    { T::ClearFlags() } -> std::same_as<void>;
    { T::ResetAfterFailure() } -> std::same_as<void>;
    // The reading's steps, each rounded to the working precision.
    { x + x } -> std::same_as<typename T::Number>;
    { x* x } -> std::same_as<typename T::Number>;
    { x * 10 } -> std::same_as<typename T::Number>;
    { x / x } -> std::same_as<typename T::Number>;
    { -x } -> std::same_as<typename T::Number>;
    { x < x } -> std::same_as<bool>;
};

}  // namespace funkce
