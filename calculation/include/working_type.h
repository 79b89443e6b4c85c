// SPDX-License-Identifier: MIT
// What the reading and the three functions need of a working type: its number
// with the arithmetic the reading does, the three operations, the one
// narrowing to double, the exception flags and the scopes each calculation
// and each reading run in. HardwareExtended and SoftwareExtended both are one.
#pragma once

#include <concepts>
#include <cstdint>

namespace funkce {

// The number: copied, made empty and made from a whole number by the reading.
template <class N>
concept WorkingTypeNumber =
    std::copyable<N> && std::default_initializable<N> && std::constructible_from<N, std::int64_t>;

// The scopes each calculation and each reading run in.
template <class T>
concept WorkingScopes =
    std::default_initializable<typename T::CalculationScope> && std::default_initializable<typename T::ReadingScope>;

template <class T>
concept WorkingOperations = requires(const typename T::Number& x, std::uint64_t significand, int binaryExponent) {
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
    // The reading's steps, each rounded to the working precision. The
    // product is in brackets, which every formatter reads as an expression,
    // never as a declaration of a pointer.
    { x + x } -> std::same_as<typename T::Number>;
    { (x * x) } -> std::same_as<typename T::Number>;
    { x * 10 } -> std::same_as<typename T::Number>;
    { x / x } -> std::same_as<typename T::Number>;
    { -x } -> std::same_as<typename T::Number>;
    { x < x } -> std::same_as<bool>;
};

template <class T>
concept WorkingType = WorkingTypeNumber<typename T::Number> && WorkingScopes<T> && WorkingOperations<T>;

}  // namespace funkce
